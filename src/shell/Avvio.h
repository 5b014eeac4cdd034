#pragma once

#include <QString>

#include "platform/files/ZipExtractor.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"
#include "updates/Versione.h"

namespace velmora {

// What start-up asks of the window that shows the program.
class Operazioni_Avvio {
public:
    virtual ~Operazioni_Avvio() = default;

    // Single-instance guard: false when another copy runs (it has been restored and raised).
    virtual bool Controlla_Istanza() = 0;
    // The program update; Sempre updates whatever the versions say.
    virtual void Aggiorna_Programma(Modo_Programma modo) = 0;
    // The update procedure (dialog, downloads, applying them); true when the program must end.
    virtual bool Aggiorna_Dati() = 0;
    // The main window's close handler, as a close request during creation runs it.
    virtual void FormClose() = 0;
    // The password dialog, inside which the sign-in runs. May end the program.
    virtual void Chiedi_Password() = 0;
    // Message texts; false when it could not finish (the rest of the show is skipped).
    virtual bool Applica_Lingua() = 0;
    virtual void Mostra_Catalogo() = 0;
    // Loads the saved column layouts of the catalogue and order grids.
    virtual void Carica_Layout_Griglie() = 0;
    virtual void Imposta_Titolo(const QString& titolo) = 0;
    // The spare progress bar is placed over the status bar's first panel.
    virtual void Posiziona_Barra_Stato() = 0;
};

// Start-up of the main window: creation, show and every activation.
class Avvio {
public:
    Avvio(Sessione& sessione, Gestione_Cliente& cliente, Operazioni_Avvio& operazioni);

    // Runs creation; false when the process must end at once (another copy runs).
    bool Esegui_Avvio();
    void FormShow();
    void FormActivate();

    // The 21-day rule: the price list is older than 21 days.
    bool Listino_Scaduto() const;
    // A shutdown was asked for during creation: the first show or activation ends the program.
    bool Chiusura_Pendente() const { return m_chiusuraPendente; }

private:
    bool Installa_Client();
    bool Sostituisci_Libreria_Client();

    Sessione& m_sessione;
    Gestione_Cliente& m_cliente;
    Operazioni_Avvio& m_op;
    bool m_chiusuraPendente = false;
};

}  // namespace velmora
