#pragma once

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include "orders/Modello_Ordine.h"
#include "orders/Ordine.h"
#include "orders/ui/Ordine_Rapido.h"
#include "session/Sessione.h"
#include "widgets/Azione_Barra.h"
#include "widgets/ui/TCSDBMemo.h"

namespace velmora {

// Edits the order grid's cells: the quantity in a line box, the line note in a multi-line box
// where Enter starts a new line; Tab moves on to the next cell. It knows the editor that is
// open, so the store button can post it.
class Delegato_Ordine final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Delegato_Ordine)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // Tab and Shift+Tab post the edit and move to the next or previous cell, in the note's
    // multi-line box too.
    bool eventFilter(QObject* object, QEvent* event) override;
    // The editor of the cell being edited; none while no cell is edited.
    QWidget* editorAperto() const { return m_aperto; }
    // Posts the edit in progress: the line is stored (and worked out) at once.
    void Memorizza();

    // A line that differs from the price list is shown on an amber ground.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

signals:
    void editorCambiato(bool aperto) const;

private:
    mutable QPointer<QWidget> m_aperto;
};

// The order page: toolbar, the editable grid of the order lines, the header with recipient and
// notes, and the totals. Lines are stored through the order core as soon as an edit is posted.
class Pagina_Ordine final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pagina_Ordine)

public:
    explicit Pagina_Ordine(Sessione& sessione, QWidget* parent = nullptr);

    Ordine& ordine() { return m_ordine; }
    Modello_Ordine* modello() const { return m_modello; }
    QTableView* griglia() const { return m_griglia; }
    Delegato_Ordine* delegato() const { return m_delegato; }
    TCSDBMemo* destinatario() const { return m_destinatario; }
    TCSDBMemo* note() const { return m_note; }
    // The three totals boxes: 0 amount, 1 weight, 2 volume.
    QLabel* totale(int indice) const { return m_totali[indice]; }
    QAction* azione(Azione_Barra azione) const;

    // Replaces the "campoNNN" markers of the grid's titles with the current language's texts.
    void Titoli_Griglia();
    const Colonne& Colonne_Proprie() const { return m_colonneProprie; }
    // `salvate`: the columns come from a saved layout, whose widths are taken as saved; the
    // grid's own columns are never narrower than their titles.
    void Imposta_Colonne(const Colonne& colonne, bool salvate = false);
    Colonne Colonne_Correnti() const;

    // The working tables are open: the lines and the header are read again.
    void Apri_Ordine();
    // The working tables are about to be dropped.
    void Rilascia();
    // Calcola_Totali: the three boxes show the order's amount, weight and volume.
    void Calcola_Totali();
    // Aggiungi_Ordine for the article with this code: asks for the quantity and adds a line.
    // Returns the new line's number, 0 when nothing was added.
    int Aggiungi_Ordine(const QString& codice);
    // Stores the header when one of its memos holds an edit not stored yet.
    void Salva_Testata();
    void Riga_Precedente();
    void Riga_Successiva();
    void Memorizza_Riga();
    // Deletes the current line after the A22 question.
    void Elimina_Riga();
    // Deletes the whole order after the A52 question.
    void Elimina_Ordine();
    // Cancella_Ordine without a question (also after a send); false when it failed and the program ends.
    bool Cancella_Ordine();
    // Whether the send and preview buttons have something to do (their handlers are connected).
    // Only Invia_Ordine and Anteprima_Ordine are enabled from outside.
    void Abilita_Azione(Azione_Barra azione, bool abilitata);

    // The quick order's toolbar button (Ctrl+Shift+V).
    QAction* azioneRapido() const { return m_azioneRapido; }
    // Opens the quick order dialog, or brings the open one to the front. Lines it adds are shown
    // at once, with the totals and the catalogue's in-order mark.
    Ordine_Rapido* Apri_Ordine_Rapido();
    Ordine_Rapido* ordineRapido() const { return m_rapido; }
    // Order again: the order-intake text file of an earlier order is read into the quick order,
    // at the customer's prices of today. A file of another customer's order is read only when
    // the user agrees; a missing file is told.
    void Ordina_Di_Nuovo(const QString& fileTesto);

signals:
    void anteprimaRichiesta();
    void invioRichiesto();
    // The catalogue page comes to the front (after the whole order was deleted).
    void mostraCatalogo();
    // A line was added (its code and number), or lines were deleted (no code): the catalogue's
    // in-order mark follows.
    void ordineCambiato(const QString& codice, int progr);
    void salvaLayout();
    // The summary of the lines that differ from the price list, for the status bar; empty when
    // none does.
    void riepilogoSegni(const QString& testo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void Aggiorna_Azioni();
    void menuGriglia(const QPoint& pos);
    void Immagine_Riga();
    QString testo(const char* codice);

    Sessione& m_sessione;
    Ordine m_ordine;
    Modello_Ordine* m_modello = nullptr;
    Delegato_Ordine* m_delegato = nullptr;
    Colonne m_colonneProprie;
    QWidget* m_toolbar = nullptr;
    QTableView* m_griglia = nullptr;
    TCSDBMemo* m_destinatario = nullptr;
    TCSDBMemo* m_note = nullptr;
    QLabel* m_totali[3] = {nullptr, nullptr, nullptr};
    QAction* m_azioneRapido = nullptr;
    QPointer<Ordine_Rapido> m_rapido;
    bool m_testataModificata = false;
    bool m_invioCollegato = false;
    bool m_anteprimaCollegata = false;
};

}  // namespace velmora
