#pragma once

#include "cli/Comando_Cli.h"
#include "session/Sessione.h"

namespace velmora::cli {

// The installation and the customer (see the table of commands for their arguments):
//   info       the installation folder, its marker files, the database and its SQL dialect
//   sign-in    Accesso_Cliente as the password dialog does; prints the customer
//   customer   Riprendi_Cliente as a start does; prints the customer
//   listino    the built price list, every column
//   catalogue  the catalogue grid's rows, found with the in-memory index or the statements
int Esegui_Info(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Accesso(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Cliente(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Listino(Sessione& sessione, const Argomenti_Cli& argomenti);
// listino --xlsx FILE / --export-csv FILE: the whole price list written as the window exports it.
int Esporta_Listino_Cli(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Catalogo(Sessione& sessione, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
