#pragma once

#include <vector>
#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include "platform/files/Dbase.h"
#include "platform/files/InstallFolder.h"
#include "widgets/Ruoli_Dati.h"

#include "extras/Notizie.h"

namespace velmora {

// The news grid's rows: DATA and NOTA. Display text in DisplayRole (the date as dd/mm/yyyy, the
// note with its line breaks), the raw value in Ruolo_Valore; both column titles are one blank.
class Modello_News final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Modello_News)

public:
    enum class Colonna { Data = 0, Nota = 1 };
    static constexpr int kColonne = 2;

    explicit Modello_News(QObject* parent = nullptr);

    void Imposta(std::vector<velmora::Notizia> righe);
    void Svuota();
    const std::vector<velmora::Notizia>& Righe() const { return m_righe; }
    // The row's item; nullptr outside the rows.
    const velmora::Notizia* Notizia(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<velmora::Notizia> m_righe;
};

}  // namespace velmora
