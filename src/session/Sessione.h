#pragma once

#include <exception>

#include <QObject>
#include <QString>

#include "platform/system/Boxes.h"
#include "platform/db/Database.h"
#include "platform/files/InstallFolder.h"
#include "platform/system/Shell.h"
#include "session/Cliente_Corrente.h"
#include "session/Testi.h"

namespace velmora {

// The text of an error for the standard error box: the database's own text, or the message of
// any other error.
QString Testo_Errore(const std::exception& error);

// What lives for the whole run: the installation folder, the one database connection with its
// transaction, the services that ask and tell, the current customer and the message texts of
// its language. Windows and rules receive it; the state of a view lives in the page that owns it.
class Sessione final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sessione)

public:
    Sessione(InstallFolder cartella, Boxes& boxes, Shell& shell, Clock& clock, QObject* parent = nullptr);

    const InstallFolder& Cartella() const { return m_cartella; }
    db::Connection& Connessione() { return m_connessione; }
    velmora::Boxes& Boxes() { return m_boxes; }
    velmora::Shell& Shell() { return m_shell; }
    velmora::Clock& Clock() { return m_clock; }
    Cliente_Corrente& Cliente() { return m_cliente; }
    const Cliente_Corrente& Cliente() const { return m_cliente; }
    // Message texts of the current language, read when the language is applied.
    velmora::Testi& Testi() { return m_testi; }
    const velmora::Testi& Testi() const { return m_testi; }

    // The client library the connection loads: the folder's own copy when there is one.
    QString Libreria_Client() const;
    // Closes the connection if open and opens DATI.IDB in the installation folder.
    void Connetti();

    // The orderly end of the run: the connection closes (committing the run's work; a failed
    // commit is shown), and whoever shows the program is asked to end it. After this, callers
    // do nothing else.
    void Chiudi_Programma();
    // Chiudi_Programma has run: every operation in progress stops at its next step.
    bool Terminata() const { return m_terminata; }

    // The version of the build, four numbers joined by dots.
    static QString Versione_Programma();

signals:
    // Chiudi_Programma has closed the connection: the windows close.
    void Chiusura_Richiesta();

private:
    InstallFolder m_cartella;
    velmora::Boxes& m_boxes;
    velmora::Shell& m_shell;
    velmora::Clock& m_clock;
    db::Connection m_connessione;
    Cliente_Corrente m_cliente;
    velmora::Testi m_testi;
    bool m_terminata = false;
};

}  // namespace velmora
