#pragma once

#include <memory>

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>

#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"
#include "shell/Avvio.h"
#include "shell/ui/Dialogo_Password.h"

namespace velmora {

class Extras_Fornitore;
class Traduzioni;
class SingleInstance;
class Pagina_Catalogo;
class Pagina_News;
class Pagina_Ordine;

// The main window: it assembles the pages, the status bar with two panels and the toolbar
// actions, and runs start-up, activation and shutdown. The pages own their contents and their
// view state; they meet the session's rules through signals the window connects here.
class Finestra_Principale final : public QMainWindow, public Operazioni_Avvio {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Finestra_Principale)

public:
    explicit Finestra_Principale(velmora::Sessione& sessione, QWidget* parent = nullptr);
    ~Finestra_Principale() override;

    // Creation; false when another copy runs and this process must end at once.
    bool Esegui_Avvio();
    // The name under which a second copy finds this one; by default the program file's name.
    void Set_Nome_Istanza(const QString& nome) { m_nomeIstanza = nome; }
    // The splash window that the password dialog closes.
    void Set_Splash(QWidget* splash) { m_splash = splash; }

    velmora::Sessione& Sessione() { return m_sessione; }
    Gestione_Cliente& Cliente() { return m_cliente; }
    QTabWidget* Pagine() const { return m_pagine; }
    Pagina_Catalogo* Catalogo() const { return m_catalogo; }
    Pagina_Ordine* Ordine() const { return m_ordine; }
    // The news page, and the supplier extras: Mostra_News and Svuota_News for the update.
    Pagina_News* News() const { return m_news; }
    Extras_Fornitore* Extras() const { return m_extras; }
    QLabel* Pannello_Stato(int index) const { return index == 0 ? m_pannello0 : m_pannello1; }
    // The summary of the order lines that differ from the price list.
    QLabel* Pannello_Segni() const { return m_pannelloSegni; }
    QProgressBar* Barra_Stato() const { return m_barraStato; }
    velmora::Dialogo_Password* Dialogo_Accesso() const { return m_dialogoPassword; }
    const velmora::Testi_Fissi& Testi_Fissi() const { return m_testiFissi; }

    // Stores what the order page holds and has not stored yet: the line being edited in the grid
    // and the header memos. Runs before every close of the database that the run decides itself.
    // False when one of them holds text the database cannot store, which stays on screen (told
    // once for the same text unless `avvisaSempre`).
    bool Conserva_Modifiche(bool avvisaSempre = false);
    // The system asked the program to end (SIGTERM, SIGINT, SIGHUP: a logout): the open modal
    // windows close and then the main window, which stores the order page's edits and commits.
    void Chiudi_Su_Richiesta();

    // Saves the catalogue grid's column layout (its pop-up menu asks for it).
    void Salva_Layout_Catalogo();
    // Saves the order grid's column layout.
    void Salva_Layout_Ordine();

signals:
    // Start-up has shown the window and run its first activation.
    void Avvio_Completato();
    // The password dialog is open (tests answer it through this).
    void Password_Richiesta(velmora::Dialogo_Password* dialogo);
    // The main window has closed: the run is over.
    void Terminato();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Shows the window hidden behind the first password dialog, once.
    void Mostra_Dopo_Password();
    // Operazioni_Avvio
    bool Controlla_Istanza() override;
    void Aggiorna_Programma(Modo_Programma modo) override;
    bool Aggiorna_Dati() override;
    void FormClose() override;
    void Chiedi_Password() override;
    bool Applica_Lingua() override;
    void Mostra_Catalogo() override;
    void Carica_Layout_Griglie() override;
    void Imposta_Titolo(const QString& titolo) override;
    void Posiziona_Barra_Stato() override;

    void Costruisci_Finestra();
    void Collega_Pagine();
    void Collega_Extras();
    // The updates: the catalogue toolbar's A5 and double-click, and what the update needs of the
    // pages (see the block "Updates" in Finestra_Principale.cpp).
    void Collega_Aggiornamenti();
    void FormShow();
    void FormActivate();
    void Adatta_Cornice();
    void Chiudi_Finestra();
    void Ripristina();

    velmora::Sessione& m_sessione;
    Gestione_Cliente m_cliente;
    Avvio m_avvio;
    velmora::Testi_Fissi m_testiFissi;
    // Qt's and the program's translations for the signed-in customer's language.
    std::unique_ptr<Traduzioni> m_traduzioni;
    QPointer<Dialogo_Password> m_dialogoPassword;
    std::unique_ptr<SingleInstance> m_istanza;
    QTabWidget* m_pagine = nullptr;
    Pagina_Catalogo* m_catalogo = nullptr;
    Pagina_Ordine* m_ordine = nullptr;
    Pagina_News* m_news = nullptr;
    Extras_Fornitore* m_extras = nullptr;
    QLabel* m_pannello0 = nullptr;
    QLabel* m_pannello1 = nullptr;
    QLabel* m_pannelloSegni = nullptr;
    QProgressBar* m_barraStato = nullptr;
    QPointer<QWidget> m_splash;
    QString m_nomeIstanza;
    bool m_sostituzionePronta = false;  // the replacement script has been written in this run
    bool m_geometriaSalvata = false;    // the window's size and place came from the last run
    bool m_corniceAdattata = false;     // the first size takes the window manager's frame in
    bool m_inCreazione = false;
    bool m_inChiusura = false;
    bool m_mostrata = false;
    bool m_avviata = false;
    // Hidden while the first password dialog is up, so that no empty window shows behind it;
    // shown again once its texts are applied.
    bool m_nascostaPerPassword = false;
    bool m_esceDaSola = true;  // the program's quit-on-last-window setting while the window is hidden
    bool m_appInattiva = false;
    bool m_chiusa = false;
};

}  // namespace velmora
