#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>

#include "browser/ui/Pagina_Catalogo.h"
#include "extras/ui/Dialogo_Contatti.h"
#include "extras/ui/Pagina_News.h"
#include "session/Sessione.h"

namespace velmora {

// The supplier extras of the main window: the news page following the page changes, the
// catalogue toolbar's buttons that reach the supplier (A6 mail, A10, A53 and A77 links, A68 the
// user guide, A56 the contact dialog) and the catalogue's article request by mail. The main
// window creates one after its own connections, so that on a page change the order totals are
// worked out before the news are opened.
//
// The update procedure reaches the news through Svuota_News before it unpacks a news archive
// and Mostra_News after; the main window, which sees both, connects them.
class Extras_Fornitore final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Extras_Fornitore)

public:
    Extras_Fornitore(Sessione& sessione, QTabWidget* pagine, Pagina_Catalogo* catalogo, Pagina_News* news,
                     QWidget* finestra);

    // Mostra_News: the news page becomes the active page and the news are opened again, also
    // when it was the active page already (the rows of the new table, from the first one).
    void Mostra_News();
    // Svuota_News: the news page lets go of what it shows and every file of the news folder is
    // deleted, so that a news archive can be unpacked into it. Files that cannot be deleted are
    // skipped without a message and returned.
    QStringList Svuota_News();

    // The catalogue toolbar's button; false for a button that is not handled here.
    bool Azione_Toolbar(Azione_Barra azione);
    // A6: a mail to Mail_Fornitore.
    void Mail_Fornitore();
    // A10, A53, A77: the link in the text of a message code (A1003, A1002, A1004).
    void Apri_Link(const QString& codice);
    // A68: README.HTML of the installation folder.
    void Apri_Guida();
    // A56: the contact dialog, modal; nothing is shown when its texts cannot be read.
    void Mostra_Contatti();
    // The catalogue pop-up menu's request for an article by mail.
    void Mail_Articolo(const QString& codice);

signals:
    // The contact dialog is about to be shown (tests answer it through this).
    void Contatti_Aperti(Dialogo_Contatti* dialogo);

private:
    void Errore(const std::exception& e);

    Sessione& m_sessione;
    QTabWidget* m_pagine;
    Pagina_Catalogo* m_catalogo;
    Pagina_News* m_news;
    QPointer<QWidget> m_finestra;
};

}  // namespace velmora
