#pragma once

#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QHash>

#include "orders/Ordine.h"
#include "session/Formati.h"
#include "widgets/Colonne.h"
#include "widgets/Ruoli_Dati.h"

namespace velmora {

// The fields an order-grid column can show: the columns of ORDINI.
enum class Campo_Ordine {
    Cliente,
    Progr,
    Codice,
    Descrizione,
    Memo,
    Um,
    Iva,
    Prezzo,
    Sc1,
    Sc2,
    Qta,
    Importo,
    Note_Riga,
    Peso,
    Mc,
};

std::optional<Campo_Ordine> Campo_Ordine_Da_Nome(const QString& nome);
// Every field name an order-grid column may show, as a saved layout may name them.
QStringList Campi_Ordine();
// The order grid's own column list, titles still as "campoNNN" markers.
Colonne Colonne_Ordine();
// The texts a column shows for the largest values, positive and negative, that an order line can
// hold (what the tables carrying the order across a database update take), in the display
// formats of `maschere`: a column as wide as the widest of them shows every value of its field
// whole. Empty for the fields that are not numbers shown by a format.
QStringList Testi_Estremi(Campo_Ordine campo, const Maschere& maschere);

// The order grid's model over ORDINI in the order of its unique index (CLIENTE, PROGR). Rows
// arrive in batches as the view asks for them. Quantity and line note are editable: an edit is
// stored through the order's line store (worked out and durable) before the grid shows it; a
// quantity that does not read as a number, or a store the database refuses, leaves the line as
// it was and is told through a signal.
class Modello_Ordine final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Modello_Ordine)

public:
    static constexpr int kPrimoLotto = 50;
    static constexpr int kLotto = 100;
    // Ruolo_Valore gives the cell's raw value, a number or a text; Ruolo_Segno the line against
    // the price list, and the tooltip says how it differs.

    Modello_Ordine(Sessione& sessione, Ordine& ordine, QObject* parent = nullptr);

    void Set_Colonne(const Colonne& colonne);
    const velmora::Colonne& Colonne() const { return m_colonne; }
    int Colonna_Di(const QString& campo) const;
    std::optional<Campo_Ordine> Campo(int colonna) const;
    // By column, Testi_Estremi in the signed-in customer's display formats.
    QList<QStringList> Testi_Estremi() const;

    const Riga_Ordine* Riga(int row) const;
    // How the line of a row stands against the price list.
    Confronto_Listino Confronto(int row) const;
    // The row of a line, when it has been fetched; -1 otherwise.
    int Riga_Di(int cliente, int progr) const;

    // Opens the lines again from the database, first batch only.
    void Ricarica();
    // Fetches until the line is there (or the end); its row, -1 when it is not in the order.
    int Carica_Fino_A(int cliente, int progr);
    // A line just added to the order: shown at its place when the rows there have been fetched.
    void Aggiunta(const Riga_Ordine& riga);
    // Deletes the line of a row from the order.
    void Elimina(int row);
    // Closes the cursor and lets go of the statement.
    void Rilascia();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A line was stored or deleted: the totals follow.
    void Ordine_Cambiato();
    // The typed quantity is not a number (A29).
    void Quantita_Non_Valida();
    // The database refused a store, or reading failed.
    void Errore(const QString& testo) const;

private:
    int Carica(int quante);
    QString Testo(const Riga_Ordine& r, Campo_Ordine campo) const;

    Sessione& m_sessione;
    Ordine& m_ordine;
    db::Statement m_query;
    velmora::Colonne m_colonne;
    // The price list's articles of the lines shown, by code (the price list changes only at a
    // sign-in, which opens the order again).
    mutable QHash<QString, std::optional<Articolo_Ordine>> m_articoli;
    std::vector<std::optional<Campo_Ordine>> m_campi;
    std::vector<Riga_Ordine> m_righe;  // fetched; the first m_visibili are announced to the views
    int m_visibili = 0;
    bool m_finita = true;
    bool m_occupato = false;  // telling the views of a change
};

}  // namespace velmora
