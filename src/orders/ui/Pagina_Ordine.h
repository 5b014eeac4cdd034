#pragma once

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include "orders/Modello_Ordine.h"
#include "orders/Ordine.h"
#include "orders/ui/Dialogo_Ordine_Rapido.h"
#include "session/Sessione.h"
#include "widgets/Azione_Barra.h"
#include "widgets/ui/Campo_Memo.h"

namespace velmora {

class Delegato_Ordine;

// The order page: toolbar, the editable grid of the order lines, the header with recipient and
// notes, and the totals. Lines are stored through the order core as soon as an edit is posted.
class Pagina_Ordine final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pagina_Ordine)

public:
    explicit Pagina_Ordine(Sessione& sessione, QWidget* parent = nullptr);

    velmora::Ordine& Ordine() { return m_ordine; }
    Modello_Ordine* Modello() const { return m_modello; }
    QTableView* Griglia() const { return m_griglia; }
    Delegato_Ordine* Delegato() const { return m_delegato; }
    Campo_Memo* Destinatario() const { return m_destinatario; }
    Campo_Memo* Note() const { return m_note; }
    // The three totals boxes: 0 amount, 1 weight, 2 volume.
    QLabel* Totale(int indice) const { return m_totali[indice]; }
    QAction* Azione(Azione_Barra azione) const;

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
    // Stores the header when one of its memos holds an edit not stored yet. A text the database
    // cannot store stays in its memo, unstored, and is told (once for the same text unless
    // `avvisaSempre`); then false.
    bool Salva_Testata(bool avvisaSempre = false);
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
    QAction* Azione_Rapido() const { return m_azioneRapido; }
    // Opens the quick order dialog, or brings the open one to the front. Lines it adds are shown
    // at once, with the totals and the catalogue's in-order mark.
    Dialogo_Ordine_Rapido* Apri_Ordine_Rapido();
    velmora::Dialogo_Ordine_Rapido* Dialogo_Rapido() const { return m_rapido; }
    // Order again: the order-intake text file of an earlier order is read into the quick order,
    // at the customer's prices of today. A file of another customer's order is read only when
    // the user agrees; a missing file is told.
    void Ordina_Di_Nuovo(const QString& fileTesto);

signals:
    void Anteprima_Richiesta();
    void Invio_Richiesto();
    // The catalogue page comes to the front (after the whole order was deleted).
    void Mostra_Catalogo();
    // A line was added (its code and number), or lines were deleted (no code): the catalogue's
    // in-order mark follows.
    void Ordine_Cambiato(const QString& codice, int progr);
    void Salva_Layout();
    // The summary of the lines that differ from the price list, for the status bar; empty when
    // none does.
    void Riepilogo_Segni(const QString& testo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Costruisci();
    void Aggiorna_Azioni();
    void Menu_Griglia(const QPoint& pos);
    void Immagine_Riga();
    QString Testo(const char* codice);

    Sessione& m_sessione;
    velmora::Ordine m_ordine;
    Modello_Ordine* m_modello = nullptr;
    Delegato_Ordine* m_delegato = nullptr;
    Colonne m_colonneProprie;
    QWidget* m_toolbar = nullptr;
    QTableView* m_griglia = nullptr;
    Campo_Memo* m_destinatario = nullptr;
    Campo_Memo* m_note = nullptr;
    QLabel* m_totali[3] = {nullptr, nullptr, nullptr};
    QAction* m_azioneRapido = nullptr;
    QPointer<Dialogo_Ordine_Rapido> m_rapido;
    bool m_testataModificata = false;
    // The header text last told as one the database cannot store.
    QString m_testoAvvisato;
    bool m_invioCollegato = false;
    bool m_anteprimaCollegata = false;
};

}  // namespace velmora
