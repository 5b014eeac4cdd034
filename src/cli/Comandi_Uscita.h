#pragma once

#include "cli/Comando_Cli.h"
#include "session/Sessione.h"

namespace velmora::cli {

// The commands of the order output (see the table of commands for their arguments):
//   archive            the archive page's rows in its order, tab-separated: Date, Hour, FileName
//   favourites [BASE]  Segna_Preferiti: every order text file in ORDERS, or only BASE + ".txt";
//                      prints the files read, the codes looked up and the rows marked
//   order files        Crea_File_Ordine: the current order's PDF and text file into ORDERS;
//                      prints Nome_File_Ordine
//   order pdf FILE     the current order's printout (the preview's content) as a PDF to FILE
int Esegui_Archivio(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Preferiti(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_File_Ordine(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Pdf_Ordine(Sessione& sessione, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
