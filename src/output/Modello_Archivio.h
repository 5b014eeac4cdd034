#pragma once

#include <vector>
#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>
#include "widgets/Ruoli_Dati.h"

#include "output/Archivio.h"

namespace velmora {

// The archive list: the columns Date, Hour and FileName, and whether the order reached the
// supplier (its remote names). Values only; the page adds the icon.
// It sorts by any column (sort()); a refresh keeps the order last chosen.
class Modello_Archivio final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Modello_Archivio)

public:
    using Colonna = Colonna_Archivio;
    static constexpr int kColonne = 4;
    // Ruolo_Percorso gives the row's file; Ruolo_Valore the date and time for Date, the time of
    // day for Hour (null when the name does not follow the pattern), the name for FileName.

    explicit Modello_Archivio(QObject* parent = nullptr);

    const QString& Cartella() const { return m_cartella; }
    // The title of the sent column, in the user's language (the other titles are fixed texts).
    void Set_Titolo_Inviato(const QString& titolo);
    // Points the list at a folder and reads it again.
    void Aggiorna(const QString& cartella);
    const std::vector<Riga_Archivio>& Righe() const { return m_righe; }
    // What the system's "open" is handed for a row's file.
    QString Percorso(int row) const;
    Colonna Colonna_Ordine() const { return m_colonna; }
    Qt::SortOrder Verso_Ordine() const { return m_verso; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QString m_cartella;
    QString m_titoloInviato = QStringLiteral("Sent to the supplier");
    std::vector<Riga_Archivio> m_righe;
    Colonna m_colonna = Colonna::Data;
    Qt::SortOrder m_verso = Qt::DescendingOrder;
};

}  // namespace velmora
