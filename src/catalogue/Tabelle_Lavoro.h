#pragma once

#include "platform/system/Boxes.h"
#include "platform/db/Database.h"

namespace velmora {

// Clears the page records that a process killed while the engine committed new tables leaves
// under the numbers of the next new tables (no index could be made on those tables otherwise).
// Commits the transaction when there is something to clear. Throws db::DatabaseError.
void Ripara_Numeri_Tabelle(db::Connection& connection);

// The program's own tables inside the supplier database: the price list worked out for the
// signed-in customer (LISTINO), the order lines (ORDINI) and the order header (T_ORDINI). Each
// is dropped (a failure is fine: it may not exist) and created again with its indexes. On a
// failure the fixed message is shown and false returned; the caller shuts the program down.
// ORDINI and T_ORDINI are kept as they are when they hold an order in progress.
// Runs Ripara_Numeri_Tabelle first.
bool Crea_Tabella_Listino(db::Connection& connection, Boxes& boxes);
bool Crea_Tabelle_Ordini(db::Connection& connection, Boxes& boxes);

}  // namespace velmora
