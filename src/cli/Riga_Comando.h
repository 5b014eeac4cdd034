#pragma once

#include <cstdio>
#include <optional>

#include <QString>
#include <QStringList>

#include "cli/Comando_Cli.h"

namespace velmora::cli {

// The command line of velmora-cli read against the table of commands: the options of every
// command, then one command with its subcommand, its names and values and its own options.
struct Riga_Comando {
    // The run ends here with this exit code: --help, --version, or a command line the table
    // refuses (told on standard error).
    std::optional<int> uscita;
    QString home;  // --home, or empty
    const Comando_Cli* comando = nullptr;
    Argomenti_Cli argomenti;
};

// `argomenti`: the command line without the program's name.
Riga_Comando Leggi_Riga_Comando(const QStringList& argomenti);

// The help, made from the table: the options of every command, then each command with its
// synopsis, its description and its options.
void Stampa_Aiuto(FILE* dove);

}  // namespace velmora::cli
