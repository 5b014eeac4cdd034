#pragma once

#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QTimer>

#include "browser/Query_Catalogo.h"
#include "browser/Costruzione_Indice.h"
#include "widgets/Ruoli_Dati.h"

namespace velmora {

class Sessione;

// The catalogue grid's model over the catalogue query: rows arrive in batches as the view asks
// for them (canFetchMore / fetchMore), never the whole result at once. It hands out values only:
// display text, the raw value and the image index; the grid's delegate draws the images.
class Modello_Catalogo final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Modello_Catalogo)

public:
    // Rows fetched when the query opens (a screenful and some), and at each later request.
    static constexpr int kPrimoLotto = 50;
    static constexpr int kLotto = 100;
    // Besides the display text the cells answer Ruolo_Codice (the row's CODICE), Ruolo_Valore
    // (a number, a date, a text or a flag) and Ruolo_Immagine.

    explicit Modello_Catalogo(Sessione& sessione, QObject* parent = nullptr);

    Query_Catalogo& Query() { return m_query; }
    const Riga_Catalogo* Riga(int row) const;

    // The columns shown, in display order (field names and titles).
    void Set_Colonne(const Colonne& colonne);
    const velmora::Colonne& Colonne() const { return m_colonne; }
    int Colonna_Di(const QString& campo) const;

    // The catalogue order (0 to 7) and whether the search text is wrapped in wildcards.
    Ordinamento Ordine_Catalogo() const { return m_query.Ordine(); }
    bool Ricerca_Parziale() const { return m_ricercaParziale; }
    // The column the current order sorts by; -1 when it is not shown.
    int Colonna_Ordinata() const;

    // Seleziona_Ordine: loads the order's query with the value it starts with and opens it.
    void Seleziona_Ordine(Ordinamento ordine);
    // Re-runs the current order's query with a parameter.
    void Riapri(const QString& parametro);
    void Chiudi();
    // Closes and lets go of the prepared statements and of the index (before the working tables
    // are dropped).
    void Rilascia();
    // Builds the in-memory index of the price list in the background; the searches use it once
    // it is ready, and a search that finds it out of date has it built again.
    void Prepara_Indice();
    bool Indice_Pronto() const { return m_query.Indice() != nullptr; }
    velmora::Costruzione_Indice& Costruzione_Indice() { return m_costruzione; }
    // The search that ignores case and accents in the code and description orders (answered by
    // the index only: until it is ready the grid is empty and In_Attesa_Indice says so).
    void Imposta_Tollerante(bool tollerante) { m_query.Imposta_Tollerante(tollerante); }
    bool In_Attesa_Indice() const { return m_query.In_Attesa_Indice(); }
    // The filter changed: evaluated again over the rows fetched so far.
    void Riapplica_Filtro();
    // Refreshes the in-order mark of the rows fetched, keeping every row where it is: for a line
    // just added (its code and number), or, without a code, from the order read again.
    void Aggiorna_In_Ordine(const QString& codice = QString(), int progr = 0);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The query was opened again (a new order, a search, a filter): the view goes to the first row.
    void Riaperto();
    // Reading rows or showing a cell failed. Told once per opening of the query, after the
    // view has finished asking; the rows fetched so far stay.
    void Errore(const QString& testo) const;

private:
    void Apri_In_Un_Reset(bool nuovoOrdine, Ordinamento ordine, const QString& parametro);
    void Segnala_Errore(const QString& testo) const;

    Sessione& m_sessione;
    Query_Catalogo m_query;
    velmora::Costruzione_Indice m_costruzione;
    QTimer m_ricostruzione;  // a build after the table changed, once the changes settle
    velmora::Colonne m_colonne;
    std::vector<std::optional<Campo_Catalogo>> m_campi;  // the field of each column
    bool m_ricercaParziale = true;
    int m_visibili = 0;                  // rows announced to the views
    bool m_occupato = false;             // telling the views of a change
    mutable bool m_erroreDetto = false;  // an error of this opening has been told
};

}  // namespace velmora
