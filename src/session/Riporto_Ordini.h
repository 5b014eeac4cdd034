#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/files/Dbase.h"
#include "platform/files/InstallFolder.h"

namespace velmora {

// The order in progress carried across a database replacement: copied into two dBase tables in
// the installation folder (App_Ordini.DBF with the lines, App_T_Ordini.DBF with the headers, each
// with its memo file) before the new database takes the old one's place, and copied back into
// the new working tables at the next sign-in.
inline constexpr const char* kFileRighe = "App_Ordini.DBF";
inline constexpr const char* kFileTestate = "App_T_Ordini.DBF";

// The fields of the lines table (App_Ordini.DBF), in file order: CLIENTE N 9, PROGR N 9,
// CODICE C 30, DESCR C 200, MEMO M, UM C 3, IVA C 3, PREZZO, SC1, SC2, QTA, IMPORTO N 18.9,
// NOTE_RIGA M, PESO, MC N 18.9.
QList<dbase::Field> Campi_File_Righe();
// The fields of the headers table (App_T_Ordini.DBF): CLIENTE N 9, DESTINA M, NOTE M.
QList<dbase::Field> Campi_File_Testate();

// Salva_Ordini: both tables written whole (each file replaced only once complete), the headers
// first; an order without lines leaves both tables empty. Throws (dbase::DbaseError,
// db::DatabaseError) when a table cannot be created or written: the caller must then keep the
// database it has, since the order could not be saved. A failure on the lines empties the
// headers again, so the pair never holds half an order.
void Salva_Ordini(db::Connection& connection, const InstallFolder& cartella);

// Whether the working order tables hold an order in progress: a line in ORDINI, or a recipient or
// notes in T_ORDINI. False when the tables do not exist. A sign-in keeps such tables as they are.
bool Ordine_In_Corso(db::Connection& connection);

// Salva_Ordini only when ORDINI exists and holds lines, and the lines table of the copy holds no
// records: a saved order that waits for the next sign-in is never replaced. True when it saved;
// throws as Salva_Ordini.
bool Salva_Ordini_Se_Presenti(db::Connection& connection, const InstallFolder& cartella);

// What a restore did: the lines copied back, the reason it stopped (empty when it did not), and
// whether the saved copy is now in the database and is to be emptied once the sign-in is durable.
struct Esito_Ripristino {
    int righe = 0;
    QString errore;
    bool daSvuotare = false;
};

// Ripristina_Ordini: when both tables can be opened and the lines table holds records, the
// headers (edited where the customer's row exists, appended otherwise) and the lines (as stored:
// nothing is worked out again) are copied back. The copy is all or nothing and made durable; the
// dBase tables keep their records until the caller empties them (Svuota_Ordini_Salvati) after the
// whole sign-in has been made durable, so that a sign-in cut short finds them again. When ORDINI
// already holds every saved line (a sign-in cut short after its restore), nothing is copied
// again; when it holds other lines, nothing is copied and the saved copy stays, with the reason.
Esito_Ripristino Ripristina_Ordini(db::Connection& connection, const InstallFolder& cartella);

// Removes every record from both dBase tables (they stay on disk, empty).
void Svuota_Ordini_Salvati(const InstallFolder& cartella);

}  // namespace velmora
