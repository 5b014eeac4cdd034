#pragma once

#include "cli/Comando_Cli.h"
#include "session/Sessione.h"

namespace velmora::cli {

// The commands of the supplier extras, on the customer of the last sign-in:
//   news                  the news rows of the customer's language in file order, tab-separated:
//                         date (dd/mm/yyyy), the text with line breaks as \n, the picture path
//   contact               the sales contact's name, telephone and e-mail as the contact dialog
//                         shows them
//   mail-article CODE QTY the mailto: link the article request by mail opens
int Esegui_Notizie(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Contatto(Sessione& sessione, const Argomenti_Cli& argomenti);
int Esegui_Mail_Articolo(Sessione& sessione, const Argomenti_Cli& argomenti);

}  // namespace velmora::cli
