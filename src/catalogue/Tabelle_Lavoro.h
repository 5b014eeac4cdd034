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
// is dropped (a failure is fine: it may not exist) and created again with its indexes, LISTINO
// with the unique one on its code only (the price-list build makes the others after its rows). On
// a failure the fixed message is shown and false returned; the caller shuts the program down.
// ORDINI and T_ORDINI are kept as they are when they hold an order in progress.
// Runs Ripara_Numeri_Tabelle first.
bool Crea_Tabella_Listino(db::Connection& connection, Boxes& boxes);
bool Crea_Tabelle_Ordini(db::Connection& connection, Boxes& boxes);

// The price list's indexes besides the unique one on its code. The price-list build writes its
// rows without them and makes them afterwards, each at once from the whole table: kept up row by
// row they cost more, and the parts of a split build writing at the same time wait for each other
// on their pages. Togli_ drops those present (a missing one is fine). Crea_ makes every one, or
// with `parti` > 1 the share numbered `parte`, so that several attachments make them at the same
// time. Each commits after every index. Crea_ throws db::DatabaseError.
void Togli_Indici_Listino(db::Connection& connection);
void Crea_Indici_Listino(db::Connection& connection, int parte = 0, int parti = 1);

}  // namespace velmora
