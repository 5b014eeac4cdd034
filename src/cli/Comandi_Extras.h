#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "session/Sessione.h"

namespace velmora::cli {

// The commands of the supplier extras, on the customer of the last sign-in:
//   news                  the news rows of the customer's language in file order, tab-separated:
//                         date (dd/mm/yyyy), the text with line breaks as \n, the picture path
//   contact               the sales contact's name, telephone and e-mail as the contact dialog
//                         shows them
//   mail-article CODE QTY the mailto: link the article request by mail opens
// Returns the exit code; nothing when the command is not one of these.
std::optional<int> Esegui_Extras(Sessione& sessione, const QString& command, const QStringList& args);

}  // namespace velmora::cli
