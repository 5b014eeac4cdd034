#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QString>

namespace velmora {

// One row of the order archive: a PDF of the orders folder, with the date and the time read
// from fixed positions of its name (the positions of Nome_File_Ordine).
struct Riga_Archivio {
    QString data;  // characters 13-14, "/", 11-12, "/", 7-10 of the name
    QString ora;   // characters 16-17, ":", 18-19, ":", 20-21
    QString nome;  // the file name with its extension
};

// The row of one file name. A name that does not follow the pattern gives whatever characters
// stand at those positions; a short one gives shorter or empty parts.
Riga_Archivio Riga_Da_Nome(const QString& nome);

// The rows of every "*.pdf" file (any case of the extension) in a folder, sorted by the text of
// the date column compared character by character: by day of the month, then month, then year.
// Rows with the same date text follow by time, then by name. An empty or missing folder gives
// no rows.
std::vector<Riga_Archivio> Leggi_Archivio(const QString& cartella);

// The archive list: the columns Date, Hour and FileName. Values only; the page adds the icon.
class Modello_Archivio final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Modello_Archivio)

public:
    enum class Colonna { Data = 0, Ora = 1, Nome = 2 };
    static constexpr int kColonne = 3;
    // The file's full path, whatever the column.
    static constexpr int kRuoloPercorso = Qt::UserRole + 1;

    explicit Modello_Archivio(QObject* parent = nullptr);

    const QString& cartella() const { return m_cartella; }
    // Points the list at a folder and reads it again.
    void Aggiorna(const QString& cartella);
    const std::vector<Riga_Archivio>& righe() const { return m_righe; }
    // The full path of a row's file: the folder, "/", the name.
    QString percorso(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString m_cartella;
    std::vector<Riga_Archivio> m_righe;
};

}  // namespace velmora
