#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "browser/Fasce.h"
#include "browser/Modello_Catalogo.h"
#include "browser/ui/Dettaglio_Articolo.h"
#include "browser/ui/Pannello_Filtri.h"
#include "session/Sessione.h"
#include "widgets/Azione_Barra.h"

namespace velmora {

// The catalogue page: toolbar, search panel, filter panel (Pannello_Filtri), the catalogue grid
// and the detail pane of the current article (Dettaglio_Articolo).
class Pagina_Catalogo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pagina_Catalogo)

public:
    explicit Pagina_Catalogo(Sessione& sessione, QWidget* parent = nullptr);

    Modello_Catalogo* Modello() const { return m_modello; }
    QTableView* Griglia() const { return m_griglia; }
    QLineEdit* Ricerca() const { return m_ricerca; }
    QWidget* Pannello_Ricerca() const { return m_pannelloRicerca; }
    // The "Aa" toggle of the search that ignores case and accents, and the note beside it that
    // the search is waiting for the index.
    QToolButton* Bottone_Tollerante() const { return m_tollerante; }
    QLabel* Nota_Attesa() const { return m_notaAttesa; }
    // Turns the search that ignores case and accents on or off, remembers it for the
    // installation folder and searches again.
    void Imposta_Tollerante(bool tollerante);
    Pannello_Filtri* Pannello_Filtro() const { return m_filtri; }
    QComboBox* Combo_Gruppone() const { return m_filtri->Combo_Gruppone(); }
    QComboBox* Combo_Gruppo() const { return m_filtri->Combo_Gruppo(); }
    QLineEdit* Prezzo_In() const { return m_filtri->Prezzo_In(); }
    QLineEdit* Prezzo_Fin() const { return m_filtri->Prezzo_Fin(); }
    Dettaglio_Articolo* Dettaglio() const { return m_dettaglio; }
    QLabel* Immagine() const { return m_dettaglio->Immagine(); }
    QPlainTextEdit* Memo() const { return m_dettaglio->Memo(); }
    QPushButton* Bottone_Fasce() const { return m_dettaglio->Bottone_Fasce(); }
    QPushButton* Bottone_Fasce_Cumulative() const { return m_dettaglio->Bottone_Fasce_Cumulative(); }
    QWidget* Pannello_Fasce() const { return m_dettaglio->Pannello_Fasce(); }
    QAction* Azione(Azione_Barra azione) const;
    // The toolbar's "Export price list" action.
    QAction* Azione_Esporta() const { return m_esporta; }
    // The toolbar's strip of buttons.
    QWidget* Barra() const { return m_toolbar; }
    // The push button captioned with the text of this tag.
    QPushButton* Bottone(int tag) const;

    // The working tables are open: fills the filter panel's lists and opens the catalogue, with
    // the newest articles first after a fresh sign-in, else by code.
    void Apri_Catalogo(bool nuovoAccesso);
    // The working tables are about to be dropped: every statement over them lets go.
    void Rilascia();
    void Seleziona_Ordine(Ordinamento ordine);
    void Esegui_Ricerca(int tasto);
    void Azzera_Filtro();
    void Applica_Filtro();
    void Mostra_Tutto();
    void Ricerca_Barcode();
    void Gia_Ordinati();
    void Mostra_Ricerca();
    void Mostra_Filtro();
    // The bands dialog of the current article: its own or its subgroup's bands, or the
    // cumulative ones (no dialog when there are none).
    void Mostra_Fasce(bool cumulative);
    // The export dialog of the price list, over the grid's current columns and rows.
    void Esporta_Listino();
    // Replaces the "campoNNN" markers of the grid's titles with the current language's texts.
    void Titoli_Griglia();
    // The grid's own columns, titles in the current language.
    const Colonne& Colonne_Proprie() const { return m_colonneProprie; }
    // The grid's column list, after a saved layout has been loaded.
    // `salvate`: the columns come from a saved layout, whose widths are taken as saved; the
    // grid's own columns are never narrower than their titles.
    void Imposta_Colonne(const Colonne& colonne, bool salvate = false);
    // The columns as the grid shows them now: display order and widths.
    Colonne Colonne_Correnti() const;
    // Brings the detail pane up to the current row now (it follows by itself shortly after).
    void Aggiorna_Dettaglio() { Riga_Cambiata(); }
    // Aggiungi_Ordine's trigger: asks for the current article to be added to the order; without
    // a current row the status bar says so.
    void Aggiungi_Corrente();
    // The current row's article, if any.
    const Riga_Catalogo* Articolo_Corrente() const;
    // The second panel of the status bar, which this page writes.
    void Set_Pannello_Stato(QLabel* pannello) {
        m_pannelloStato = pannello;
        m_dettaglio->Imposta_Pannello_Stato(pannello);
    }
    // The status bar's panel that says when the grid leaves rows out (a filter, the previously
    // ordered view).
    void Set_Pannello_Modo(QLabel* pannello) { m_pannelloModo = pannello; }
    // A choice's text made an entry of its list: an exact entry, the one entry containing the
    // text, or else the choice it had; an empty text is no choice.
    void Scelta_Valida(QComboBox* combo) { Pannello_Filtri::Scelta_Valida(combo); }

signals:
    void Aggiungi_Ordine(const QString& codice);
    void Mail_Articolo(const QString& codice);
    void Salva_Layout();
    // A bands dialog is about to open (tests answer it through this).
    void Fasce_Aperte(QDialog* dialogo);
    // The export dialog is about to open (tests answer it through this).
    void Esportazione_Aperta(QDialog* dialogo);
    // A toolbar button that the page does not handle itself.
    void Azione_Toolbar(Azione_Barra azione);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Costruisci();
    void Riga_Cambiata();
    void Mostra_Modo();
    // Enables or greys the search box; greyed, its placeholder and tooltip say why.
    void Abilita_Ricerca(bool abilitata);
    void Menu_Griglia(const QPoint& pos);
    void Mostra_Segno_Ordine();
    void Mostra_Attesa();

    Sessione& m_sessione;
    Modello_Catalogo* m_modello = nullptr;
    // Prepared once, run again at every band request.
    Fasce m_fasceArticolo;
    Colonne m_colonneProprie;
    QWidget* m_toolbar = nullptr;
    QAction* m_esporta = nullptr;
    QWidget* m_pannelloRicerca = nullptr;
    QLineEdit* m_ricerca = nullptr;
    QToolButton* m_tollerante = nullptr;
    QLabel* m_notaAttesa = nullptr;
    Pannello_Filtri* m_filtri = nullptr;
    QTableView* m_griglia = nullptr;
    Dettaglio_Articolo* m_dettaglio = nullptr;
    QLabel* m_pannelloStato = nullptr;
    QLabel* m_pannelloModo = nullptr;
    QTimer m_dettaglioTimer;
};

}  // namespace velmora
