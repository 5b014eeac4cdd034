#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/Dbase.h"
#include "platform/InstallFolder.h"
#include "widgets/Ruoli_Dati.h"

// The supplier's news: NEWS.DBF with its memo file in the NEWS folder of the installation
// folder, and the pictures it names. The program only reads them.
namespace velmora {

// One news item of NEWS.DBF.
struct Notizia {
    QDate data;        // DATA; invalid when blank
    QString nota;      // NOTA, the memo text as stored (line breaks CR LF)
    QString immagine;  // IMMAGINE without blanks at either end
    // The picture's full path in the news folder, the name found without regard to case; empty
    // when IMMAGINE is blank or is not a plain file name (a folder part, "." or "..") and so
    // cannot name a file inside the news folder.
    QString Path_Immagine;
};

// The fields of NEWS.DBF as the supplier writes it: DATA D, NOTA M, IMMAGINE C 254, PROGR N 9,
// LINGUA N 9.
QList<dbase::Field> Campi_News();

// The news folder and the news table, names found without regard to case.
QString Cartella_News(const InstallFolder& cartella);
QString Tabella_News(const InstallFolder& cartella);

// Path_Immagine of a row: the news folder, "/", IMMAGINE trimmed at both ends.
QString Path_Immagine_News(const QString& cartellaNews, const QString& immagine);

// The rows of NEWS.DBF whose LINGUA equals `lingua`, in the order they are stored in the file
// (PROGR plays no part). The table is opened read-only and closed again before this returns, so
// nothing holds the news folder afterwards. A missing table raises dbase::DbaseError of kind
// NotFound; a damaged one, or one without the fields DATA, NOTA, IMMAGINE and LINGUA, kind
// Damaged.
std::vector<Notizia> Leggi_News(const InstallFolder& cartella, int lingua);

// Svuota_News: deletes every file of the news folder ("*.*"; sub-folders stay). A file that
// cannot be deleted is skipped without a message; their paths are returned. A missing or empty
// folder does nothing.
QStringList Svuota_News(const InstallFolder& cartella);

// The news grid's rows: DATA and NOTA. Display text in DisplayRole (the date as dd/mm/yyyy, the
// note with its line breaks), the raw value in Ruolo_Valore; both column titles are one blank.
class Modello_News final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Modello_News)

public:
    enum class Colonna { Data = 0, Nota = 1 };
    static constexpr int kColonne = 2;

    explicit Modello_News(QObject* parent = nullptr);

    void Imposta(std::vector<Notizia> righe);
    void Svuota();
    const std::vector<Notizia>& righe() const { return m_righe; }
    // The row's item; nullptr outside the rows.
    const Notizia* notizia(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Notizia> m_righe;
};

}  // namespace velmora
