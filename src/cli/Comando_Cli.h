#pragma once

#include <span>

#include <QMap>
#include <QString>
#include <QStringList>

#include "session/Sessione.h"

namespace velmora::cli {

// One option of a command, or of every command: its name ("--order"), the name of its value in
// the help ("N"; nullptr for an option that takes none), whether the command needs it, and its
// line of help.
struct Opzione_Cli {
    const char* nome;
    const char* valore;
    const char* aiuto;
    bool obbligatoria = false;
};

// A command's arguments as the table read them: the names and values in order (the option
// names left out), and each option given with its value (empty for an option without one; the
// first one counts when an option is repeated).
struct Argomenti_Cli {
    QStringList posizionali;
    QMap<QString, QString> opzioni;

    bool Ha_Opzione(const char* nome) const { return opzioni.contains(QString::fromLatin1(nome)); }
    // The option's value, or `fallback` when the option is absent.
    QString Opzione(const char* nome, const QString& fallback = QString()) const {
        return opzioni.value(QString::fromLatin1(nome), fallback);
    }
};

// What the shared run does before a command's handler.
enum class Preparazione_Cli {
    Nessuna,               // the handler opens what it needs
    Cliente,               // the database and the customer of the last sign-in (Riprendi)
    Cliente_Testi,         // and the texts of the customer's language (their failure ends the run)
    Cliente_Testi_Se_Puo,  // and those texts when they can be read, else the fixed English ones
};

// The application object a command needs: a QGuiApplication for the commands that draw the
// printout (text needs one for its fonts), else a QCoreApplication.
enum class Applicazione_Cli { Testo, Grafica };

// One command of velmora-cli: everything the help, the reading of the command line and the
// shared run know of it.
struct Comando_Cli {
    const char* nome;             // "order"
    const char* sotto = nullptr;  // "add"; nullptr for a command without subcommands
    const char* argomenti = "";   // the names and values after the command in the help ("CODE QTY")
    int minimoArgomenti = 0;
    int massimoArgomenti = 0;
    // What is said when the number of names and values is wrong; nullptr: a sentence made from
    // `argomenti`.
    const char* argomentiErrati = nullptr;
    std::span<const Opzione_Cli> opzioni = {};
    const char* riassunto = "";  // the help's description
    Applicazione_Cli applicazione = Applicazione_Cli::Testo;
    Preparazione_Cli preparazione = Preparazione_Cli::Nessuna;
    // The command itself; returns the exit code. An exception it lets out is told on standard
    // error and ends the run with 1.
    int (*esegui)(Sessione& sessione, const Argomenti_Cli& argomenti) = nullptr;

    // "order add", "info".
    QString Nome_Completo() const;
};

// Every command, in the order of the help.
std::span<const Comando_Cli> Tabella_Comandi();
// The options of every command, before the command's name.
std::span<const Opzione_Cli> Opzioni_Globali();

}  // namespace velmora::cli
