#pragma once

#include "cli/Comando_Cli.h"
#include "session/Sessione.h"

namespace velmora::cli {

// velmora-cli order ...: the order page's operations without windows, over the same code, on the
// customer of the last sign-in (see the table of commands for their arguments):
//   order add CODE QTY   Aggiungi_Ordine; prints the new line's PROGR
//   order list           the lines as the grid's model shows them, and their mark
//   order set PROGR      Memorizza_Riga with the new quantity or note
//   order delete PROGR   Elimina_Riga
//   order clear          Cancella_Ordine
//   order header         Salva_Testata, or the header printed
//   order totals         the totals panel's three texts
int Esegui_Aggiungi(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Elenco(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Modifica(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Elimina(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Svuota(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Testata(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Totali(Sessione& sessione, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
