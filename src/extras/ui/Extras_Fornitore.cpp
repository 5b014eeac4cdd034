/*
 * Connects the main window's page tabs, the catalogue page and the news page to the supplier
 * actions, and carries those actions out. Becoming the current page makes the news page open the
 * news. The news page's request to return to the catalogue is queued. The catalogue's toolbar and
 * article-mail signals arrive in Azione_Toolbar and Mail_Articolo. The actions catch
 * std::exception and hand it to Errore, which shows it in the session's error box.
 */
#include "extras/ui/Extras_Fornitore.h"

#include <QFileInfo>
#include <QTimer>

#include "extras/Collegamenti.h"
#include "extras/Dati_Fornitore.h"

namespace velmora {

Extras_Fornitore::Extras_Fornitore(Sessione& sessione, QTabWidget* pagine, Pagina_Catalogo* catalogo,
                                   Pagina_News* news, QWidget* finestra)
    : QObject(finestra),
      m_sessione(sessione),
      m_pagine(pagine),
      m_catalogo(catalogo),
      m_news(news),
      m_finestra(finestra) {
    // Opens the news every time the news page becomes the current page, whatever changed it;
    // Mostra_News relies on this.
    connect(m_pagine, &QTabWidget::currentChanged, this, [this] {
        if (m_pagine->currentWidget() == m_news) {
            m_news->Apri_News();
        }
    });
    // Queued: the page change that opened the news is over before the next one starts.
    connect(
        m_news, &Pagina_News::Mostra_Catalogo, this, [this] { m_pagine->setCurrentWidget(m_catalogo); },
        Qt::QueuedConnection);
    // The catalogue page raises the toolbar buttons and the article request, and they are carried
    // out here.
    connect(m_catalogo, &Pagina_Catalogo::Azione_Toolbar, this, &Extras_Fornitore::Azione_Toolbar);
    connect(m_catalogo, &Pagina_Catalogo::Mail_Articolo, this, &Extras_Fornitore::Mail_Articolo);
}

void Extras_Fornitore::Errore(const std::exception& e) {
    // Supplier-settings errors carry their own text; any other exception is turned into text by
    // Testo_Errore.
    if (const auto* fornitore = dynamic_cast<const Errore_Fornitore*>(&e)) {
        m_sessione.Boxes().error(fornitore->Testo());
    } else {
        m_sessione.Boxes().error(Testo_Errore(e));
    }
}

void Extras_Fornitore::Mostra_News() {
    // Calling setCurrentWidget on the page that is already current emits no currentChanged, so
    // here the news are opened directly.
    if (m_pagine->currentWidget() == m_news) {
        m_news->Apri_News();
    } else {
        // The page change opens the news.
        m_pagine->setCurrentWidget(m_news);
    }
}

QStringList Extras_Fornitore::Svuota_News() {
    return m_news->Svuota_News();
}

// Buttons outside this switch return false, which leaves them to the caller.
bool Extras_Fornitore::Azione_Toolbar(Azione_Barra azione) {
    switch (azione) {
        case Azione_Barra::Mail_Fornitore:
            Mail_Fornitore();
            return true;
        case Azione_Barra::Apri_Link_1003:
            Apri_Link(QStringLiteral("A1003"));
            return true;
        case Azione_Barra::Apri_Link_1002:
            Apri_Link(QStringLiteral("A1002"));
            return true;
        case Azione_Barra::Apri_Link_1004:
            Apri_Link(QStringLiteral("A1004"));
            return true;
        case Azione_Barra::Apri_Guida:
            Apri_Guida();
            return true;
        case Azione_Barra::Mostra_Contatti:
            Mostra_Contatti();
            return true;
        default:
            return false;
    }
}

void Extras_Fornitore::Mail_Fornitore() {
    try {
        // The supplier settings are read again at each click, so a change to them counts at once;
        // unusable settings end in Errore.
        const Dati_Fornitore fornitore = Leggi_Dati_Fornitore(m_sessione.Cartella());
        Apri_Collegamento(m_sessione.Shell(), m_sessione.Boxes(), Link_Mail(fornitore.mailFornitore));
    } catch (const std::exception& e) {
        Errore(e);
    }
}

void Extras_Fornitore::Apri_Link(const QString& codice) {
    try {
        // Blanks around a web address are never part of it.
        Apri_Collegamento(m_sessione.Shell(), m_sessione.Boxes(), m_sessione.Testi().Testo(codice).trimmed());
    } catch (const std::exception& e) {
        Errore(e);
    }
}

void Extras_Fornitore::Apri_Guida() {
    // The guide is looked up in the session folder, not in the current directory.
    const QString guida = m_sessione.Cartella().path(QStringLiteral("README.HTML"));
    if (!QFileInfo(guida).isFile()) {
        // The browser would report it where nobody looks.
        m_sessione.Boxes().message(tr("Unable to open %1!").arg(guida));
        return;
    }
    Apri_Collegamento(m_sessione.Shell(), m_sessione.Boxes(), guida);
}

void Extras_Fornitore::Mostra_Contatti() {
    Dialogo_Contatti dialogo(m_sessione, m_finestra);
    try {
        // The dialog's title is the caption of the toolbar action; without that action it falls
        // back to the text of code A56.
        const QAction* azione = m_catalogo->Azione(Azione_Barra::Mostra_Contatti);
        dialogo.Prepara(azione ? azione->text() : m_sessione.Testi().Testo(QStringLiteral("A56")));
    } catch (const std::exception& e) {
        // A failing preparation shows its error, and the dialog is not opened.
        Errore(e);
        return;
    }
    // Once, as the dialog opens: nothing it shows can change while it is open, and a failing
    // query told at every activation would come back each time its error box closed.
    dialogo.Cerca_Contatto();
    // A zero-delay timer fires only when the event loop runs again, which happens inside exec.
    // Listeners therefore get the dialog already shown, and the captured reference to the stack
    // dialog is used while exec is still running.
    QTimer::singleShot(0, this, [this, &dialogo] { emit Contatti_Aperti(&dialogo); });
    dialogo.exec();
}

void Extras_Fornitore::Mail_Articolo(const QString& codice) {
    try {
        velmora::Mail_Articolo(m_sessione, codice);
    } catch (const std::exception& e) {
        Errore(e);
    }
}

}  // namespace velmora
