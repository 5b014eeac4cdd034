#pragma once

#include <QString>

#include "platform/Database.h"
#include "platform/InstallFolder.h"

namespace velmora {

// The order in progress carried across a database replacement: copied into two dBase tables in
// the installation folder (App_Ordini.DBF with the lines, App_T_Ordini.DBF with the headers, each
// with its memo file) before the new database takes the old one's place, and copied back into
// the new working tables at the next sign-in.
inline constexpr const char* kFileRighe = "App_Ordini.DBF";
inline constexpr const char* kFileTestate = "App_T_Ordini.DBF";

// Salva_Ordini: both tables written whole (each file replaced only once complete), the headers
// first; an order without lines leaves both tables empty. Throws (dbase::DbaseError,
// db::DatabaseError) when a table cannot be created or written: the caller must then keep the
// database it has, since the order could not be saved. A failure on the lines empties the
// headers again, so the pair never holds half an order.
void Salva_Ordini(db::Connection& connection, const InstallFolder& cartella);

// What a restore did: the lines copied back, and the reason it stopped, empty when it did not.
struct Esito_Ripristino {
    int righe = 0;
    QString errore;
};

// Ripristina_Ordini: when both tables can be opened and the lines table holds records, the
// headers (edited where the customer's row exists, appended otherwise) and the lines (as stored:
// nothing is worked out again) are copied back. The copy is all or nothing and made durable
// before both tables are emptied; on a failure nothing of it stays in the database and the
// tables keep their records for another try.
Esito_Ripristino Ripristina_Ordini(db::Connection& connection, const InstallFolder& cartella);

}  // namespace velmora
