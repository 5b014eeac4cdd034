#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "browser/Query_Catalogo.h"
#include "browser/Memo_Articolo.h"
#include "session/Sessione.h"

namespace velmora {

// The catalogue page's detail pane of the current article: its picture, the button that adds it
// to the order, its notes and the two band buttons (shown when the customer may see bands).
class Dettaglio_Articolo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dettaglio_Articolo)

public:
    explicit Dettaglio_Articolo(Sessione& sessione, QWidget* parent = nullptr);

    QLabel* Immagine() const { return m_immagine; }
    QPlainTextEdit* Memo() const { return m_memo; }
    QPushButton* Bottone_Fasce() const { return m_fasce; }
    QPushButton* Bottone_Fasce_Cumulative() const { return m_fasceCumulative; }
    QWidget* Pannello_Fasce() const { return m_pannelloFasce; }

    // Shows the article, or an empty pane without one: the band buttons it allows, its state in
    // the status panel, its notes and its picture.
    void Mostra_Articolo(const Riga_Catalogo* articolo);
    // The band buttons shown when the current customer may see bands.
    void Mostra_Fasce_Cliente();
    // Opens the article's picture file (or where it would be) with the system's viewer.
    void Apri_Immagine(const QString& codice);
    // The working tables are about to be dropped: the notes' statement lets go.
    void Rilascia() { m_memoArticolo.Rilascia(); }
    // The status bar's panel that tells the article's state.
    void Imposta_Pannello_Stato(QLabel* pannello) { m_pannelloStato = pannello; }

signals:
    void Aggiungi_Richiesta();
    void Fasce_Richieste(bool cumulative);
    // A double-click on the picture.
    void Immagine_Richiesta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Sessione& m_sessione;
    // Prepared once, run again at every row change.
    Memo_Articolo m_memoArticolo;
    QLabel* m_immagine = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QWidget* m_pannelloFasce = nullptr;
    QPushButton* m_fasce = nullptr;
    QPushButton* m_fasceCumulative = nullptr;
    QLabel* m_pannelloStato = nullptr;
    QPixmap m_foto;
};

}  // namespace velmora
