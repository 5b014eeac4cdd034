// The table of velmora-cli's commands: the help, the reading of the command line and the shared
// run all come from here.
#include "cli/Comando_Cli.h"

#include "cli/Comandi.h"
#include "cli/Comandi_Aggiorna.h"
#include "cli/Comandi_Extras.h"
#include "cli/Comandi_Invio.h"
#include "cli/Comandi_Ordine.h"
#include "cli/Comandi_Rapido.h"
#include "cli/Comandi_Uscita.h"

namespace velmora::cli {

namespace {

// Only the help reads this array: Leggi_Riga_Comando tests these names literally, and also accepts
// -h, so changing a name here changes the help but not what is read.
constexpr Opzione_Cli kGlobali[] = {
    {"--version", nullptr, "print the program version"},
    {"--help", nullptr, "print this help"},
    {"--home", "DIR", "the installation folder (default: $VELMORA_HOME, else ~/VELMORA)"},
};

// --password is the only required option of sign-in, so Leggi_Argomenti refuses the command
// without it; the values reach Esegui_Accesso as text in Argomenti_Cli.opzioni, keyed by these
// names.
constexpr Opzione_Cli kAccesso[] = {
    {"--password", "P", "the password, turned into capital letters as the password dialog does", true},
    {"--language", "N", "0 Italiano (the default), 1 Francaise, 2 English, 3 German"},
    {"--workers", "N", "split the price list over N database attachments, 1 to 8 (default: one per "
                       "core, at most 4)"},
};

// Options of listino: --csv is a flag stored with an empty value and tested with Ha_Opzione, while
// --xlsx and --export-csv each take the next word as the file name.
constexpr Opzione_Cli kListino[] = {
    {"--csv", nullptr, "';'-separated, quoted where needed, instead of tab-separated"},
    {"--xlsx", "FILE",
     "write the price list to FILE as the window's export of the whole list does (XLSX: the grid's "
     "columns, the net price, an empty quantity column) instead of printing it"},
    {"--export-csv", "FILE",
     "the same export as CSV in the customer's conventions (UTF-8 with a byte-order mark; ';' and the "
     "decimal comma, or ',' and the point for English)"},
};

// None is required and none is checked against another while reading: --subgroup without --group,
// or --search with an order that has no search box, passes the reading, and the handler gets them
// as given.
constexpr Opzione_Cli kCatalogo[] = {
    {"--order", "N", "the grid's order, 0 to 7 (default 0)"},
    {"--search", "TEXT", "the text of the search box, for the orders that have one"},
    {"--barcode", "TEXT", "look up a barcode (the barcode order)"},
    {"--favourites", nullptr, "only the favourites"},
    {"--big-group", "G", "the filter's big group"},
    {"--group", "G", "the filter's group"},
    {"--subgroup", "S", "the filter's subgroup (with --group)"},
    {"--price-from", "X", "the filter's lowest price (decimal comma)"},
    {"--price-to", "Y", "the filter's highest price (decimal comma)"},
    {"--engine", "index|database", "the in-memory index (the default, as the window) or the statements"},
    {"--ignore-case", nullptr,
     "search ignoring case and accents, every word in any order, codes also without their "
     "hyphens and blanks (the window's \"Aa\"; the index only)"},
};

// --note is also in kModifica: each command looks options up only in its own array, so the same
// name may carry different help or a different value name per command.
constexpr Opzione_Cli kAggiungi[] = {
    {"--note", "TEXT", "the line's note"},
};

// Both are optional, so order set with neither one passes the reading; an empty --note value is
// still present, and Ha_Opzione reports it as given.
constexpr Opzione_Cli kModifica[] = {
    {"--qta", "X", "the new quantity (decimal comma)"},
    {"--note", "TEXT", "the new note (empty: none)"},
};

// An option given with an empty value is still present in Argomenti_Cli, so an empty --recipient
// differs from leaving the option out.
constexpr Opzione_Cli kTestata[] = {
    {"--recipient", "TEXT", "the recipient (empty: none)"},
    {"--notes", "TEXT", "the order's notes (empty: none)"},
};

// A flag: without it order import only reads the lines and prints the preview.
constexpr Opzione_Cli kImporta[] = {
    {"--add", nullptr, "store the lines that can be added, in one step"},
};

// All five are flags with no value; any mix may be given, and a repeated one still counts once,
// since only the first entry is kept.
constexpr Opzione_Cli kAggiornamento[] = {
    {"--offer", nullptr,
     "only print what the update dialog would offer: each option (database, images, "
     "news, program), checked or not, enabled or not, its size, its text; then the "
     "estimate"},
    {"--database", nullptr, "download and apply a new database"},
    {"--images", nullptr, "download the new and changed pictures"},
    {"--news", nullptr, "download and apply the news"},
    {"--program", nullptr, "download and install the new program"},
};

using enum Applicazione_Cli;
using enum Preparazione_Cli;

// The order of the help and the order Trova_Comando searches: the first entry whose name matches
// and which has no subcommand, or whose subcommand matches, is taken, so the subcommands of one
// name must differ. Fields left out keep Comando_Cli's defaults: no positional arguments
// (massimoArgomenti 0), a QCoreApplication, nothing opened before the handler. Designated
// initializers must follow the member order of Comando_Cli. Example: favourites, with at most 1,
// accepts "favourites" and "favourites X" but refuses two names with its own argomentiErrati
// sentence.
const Comando_Cli kComandi[] = {
    {.nome = "info",
     .riassunto = "installation folder, marker files, database and its SQL dialect",
     .esegui = Esegui_Info},
    {.nome = "sign-in",
     .opzioni = kAccesso,
     .riassunto = "sign a customer in with a password, as the password dialog does",
     .esegui = Esegui_Accesso},
    {.nome = "customer",
     .riassunto = "the customer of the last sign-in, as the next start takes it up",
     .esegui = Esegui_Cliente},
    {.nome = "listino",
     .opzioni = kListino,
     .riassunto = "the built price list, one row per article with every column",
     .preparazione = Cliente,
     .esegui = Esegui_Listino},
    {.nome = "catalogue",
     .opzioni = kCatalogo,
     .riassunto = "the rows the catalogue grid shows, in its order: CODICE, then the grid's columns as "
                  "displayed (images as 0, 1 or 2)",
     .preparazione = Cliente_Testi,
     .esegui = Esegui_Catalogo},
    {.nome = "order",
     .sotto = "add",
     .argomenti = "CODE QTY",
     .minimoArgomenti = 2,
     .massimoArgomenti = 2,
     .argomentiErrati = "order add needs CODE and QTY",
     .opzioni = kAggiungi,
     .riassunto = "add a line for the article (QTY with the decimal comma); prints PROGR",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Aggiungi},
    {.nome = "order",
     .sotto = "list",
     .riassunto = "the order lines as the grid shows them, tab-separated: PROGR, CODICE, DESCRIZIONE, UM, "
                  "QTA, PREZZO, IMPORTO, PESO, MC, NOTE_RIGA, then the mark against the price list (empty, "
                  "not-in-price-list or differs)",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Elenco},
    {.nome = "order",
     .sotto = "set",
     .argomenti = "PROGR",
     .minimoArgomenti = 1,
     .massimoArgomenti = 1,
     .argomentiErrati = "a line number (PROGR) is needed",
     .opzioni = kModifica,
     .riassunto = "change a line and store it again (worked out again)",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Modifica},
    {.nome = "order",
     .sotto = "delete",
     .argomenti = "PROGR",
     .minimoArgomenti = 1,
     .massimoArgomenti = 1,
     .argomentiErrati = "a line number (PROGR) is needed",
     .riassunto = "delete one line",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Elimina},
    {.nome = "order",
     .sotto = "clear",
     .riassunto = "delete the whole order",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Svuota},
    {.nome = "order",
     .sotto = "header",
     .opzioni = kTestata,
     .riassunto = "store the order header; without options print it",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Testata},
    {.nome = "order",
     .sotto = "totals",
     .riassunto = "the amount, weight and volume texts of the totals panel",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Totali},
    {.nome = "order",
     .sotto = "import",
     .argomenti = "FILE|-",
     .minimoArgomenti = 1,
     .massimoArgomenti = 1,
     .argomentiErrati = "order import needs one FILE, or - for standard input (and --add to store the lines)",
     .opzioni = kImporta,
     .riassunto = "read lines as the quick order does (CODE, CODE;QTY, CODE<TAB>QTY, CODE QTY, barcodes, "
                  "order-intake lines; a text or CSV file, - for standard input) and print the preview, "
                  "tab-separated: line number, state, code, quantity, description. Exit code 0 when every "
                  "line was (or could be) added, 3 when some were not",
     .preparazione = Cliente_Testi_Se_Puo,
     .esegui = Esegui_Importa},
    {.nome = "archive",
     .argomentiErrati = "archive takes no arguments",
     .riassunto = "the order archive, tab-separated: date, hour and file name of every PDF in ORDERS, in the "
                  "archive page's order (newest first), then the names the supplier's server took it under "
                  "(empty: not sent)",
     .esegui = Esegui_Archivio},
    {.nome = "favourites",
     .argomenti = "[BASE]",
     .massimoArgomenti = 1,
     .argomentiErrati = "favourites takes at most one argument: the base name of an order's files",
     .riassunto = "mark as favourites the articles of the order text files in ORDERS (all of them, or only "
                  "BASE.txt)",
     .preparazione = Cliente,
     .esegui = Esegui_Preferiti},
    {.nome = "order",
     .sotto = "files",
     .argomentiErrati = "order files takes no arguments",
     .riassunto = "write the current order as PDF and order-intake text file into ORDERS, as sending does "
                  "first; prints the base name",
     .applicazione = Grafica,
     .preparazione = Cliente_Testi,
     .esegui = Esegui_File_Ordine},
    {.nome = "order",
     .sotto = "pdf",
     .argomenti = "FILE",
     .minimoArgomenti = 1,
     .massimoArgomenti = 1,
     .argomentiErrati = "order pdf needs the name of the PDF file to write",
     .riassunto = "write the current order's printout as a PDF to FILE",
     .applicazione = Grafica,
     .preparazione = Cliente_Testi,
     .esegui = Esegui_Pdf_Ordine},
    {.nome = "send",
     .riassunto = "send the current order as the send button does, without windows: write its files, upload "
                  "both into Velmora/Ordini under free numbered names (stored sizes checked), mark the "
                  "favourites, delete the order; prints the two remote names. A failure keeps the order",
     .applicazione = Grafica,
     .esegui = Esegui_Invio},
    {.nome = "back-orders",
     .riassunto = "send the back-order request (a copy of VELMORA.INI named after the customer) into "
                  "Velmora/BackOrders",
     .esegui = Esegui_Back_Orders},
    {.nome = "ftp-check",
     .riassunto = "log in to the supplier's server (FORNITORE.INI) and print its answer",
     .esegui = Esegui_Prova_Ftp},
    {.nome = "news",
     .riassunto = "the news of the customer's language in file order, tab-separated: date, text (line breaks "
                  "as \\n), picture path",
     .preparazione = Cliente,
     .esegui = Esegui_Notizie},
    {.nome = "contact",
     .riassunto = "the sales contact's name, telephone and e-mail, as the contact dialog shows them",
     .preparazione = Cliente,
     .esegui = Esegui_Contatto},
    {.nome = "mail-article",
     .argomenti = "CODE QTY",
     .minimoArgomenti = 2,
     .massimoArgomenti = 2,
     .argomentiErrati = "mail-article needs the article code and the quantity",
     .riassunto = "the mailto: link of the request for an article by mail",
     .preparazione = Cliente_Testi,
     .esegui = Esegui_Mail_Articolo},
    {.nome = "update",
     .opzioni = kAggiornamento,
     .riassunto = "download and apply the chosen updates as the dialog's OK does (progress on standard "
                  "error); a new database ends with the order in progress waiting for the next sign-in",
     .esegui = Esegui_Aggiornamento},
    {.nome = "program-check",
     .riassunto = "ask the server whether a newer program is offered (prints \"Aggiornamento Disponibile\" "
                  "or \"Nessun Aggiornamento Disponibile\")",
     .esegui = Esegui_Controllo_Programma},
};

}  // namespace

// A span over the static array: its entries live for the whole run, so the Comando_Cli pointer
// kept in Riga_Comando stays valid.
std::span<const Comando_Cli> Tabella_Comandi() {
    return kComandi;
}

// The same for the global options, which only the help reads.
std::span<const Opzione_Cli> Opzioni_Globali() {
    return kGlobali;
}

}  // namespace velmora::cli
