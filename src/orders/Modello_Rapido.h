#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QList>

#include "orders/Rapido.h"
#include "widgets/Ruoli_Dati.h"

namespace velmora {

// The columns of the quick order's preview.
enum class Colonna_Rapida { Linea, Stato, Codice, Quantita, Descrizione, Um, Prezzo, Importo, Nota };

// What the preview's lines come to.
struct Conteggio_Rapido {
    int aggiungibili = 0;  // lines that Add stores
    int scartate = 0;      // lines that cannot be added
    int inOrdine = 0;      // of those to add: already in the order
    int ripetute = 0;      // of those to add: the article on more than one line
};

// The quick order's preview: one row per line read, with the article found, the quantity and the
// state. Code, quantity and note are editable: an edited line is looked up and worked out again,
// and the marks of every line follow. Values only; the dialog colours the states.
class Modello_Rapido final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Modello_Rapido)

public:
    static constexpr int kColonne = 9;
    // Ruolo_Valore gives the line number, the state (Stato_Rapido as int), the code, the
    // quantity (a number; null when it is not a good one), the price and amount (numbers);
    // Ruolo_Stato the row's state in every column.

    Modello_Rapido(Sessione& sessione, Rapido& rapido, QObject* parent = nullptr);

    const std::vector<Riga_Rapida>& Righe() const { return m_righe; }
    Conteggio_Rapido Conta() const;

    // Appends lines read; their marks are set by Segna_Stati.
    void Accoda(std::vector<Riga_Rapida>&& righe);
    // Sets the marks of every line again (the order read again, lines changed).
    void Segna_Stati();
    // Removes the rows (in any order, duplicates allowed).
    void Rimuovi(QList<int> rows);
    void Svuota();
    // The rows whose lines can be added.
    QList<int> Aggiungibili() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The lines or their states changed: the counts follow.
    void Cambiato();
    // Looking a line up failed (a database error).
    void Errore(const QString& testo);

private:
    QString Testo_Stato(const Riga_Rapida& riga) const;
    QString Testo_Quantita(const Riga_Rapida& riga) const;

    Sessione& m_sessione;
    Rapido& m_rapido;
    std::vector<Riga_Rapida> m_righe;
};

}  // namespace velmora
