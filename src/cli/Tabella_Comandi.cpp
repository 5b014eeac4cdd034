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

constexpr Opzione_Cli kGlobali[] = {
    {"--version", nullptr, "print the program version"},
    {"--help", nullptr, "print this help"},
    {"--home", "DIR", "the installation folder (default: $VELMORA_HOME, else ~/VELMORA)"},
};

constexpr Opzione_Cli kAccesso[] = {
    {"--password", "P", "the password, turned into capital letters as the password dialog does", true},
    {"--language", "N", "0 Italiano (the default), 1 Francaise, 2 English, 3 German"},
};

constexpr Opzione_Cli kListino[] = {
    {"--csv", nullptr, "';'-separated, quoted where needed, instead of tab-separated"},
};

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
};

constexpr Opzione_Cli kAggiungi[] = {
    {"--note", "TEXT", "the line's note"},
};

constexpr Opzione_Cli kModifica[] = {
    {"--qta", "X", "the new quantity (decimal comma)"},
    {"--note", "TEXT", "the new note (empty: none)"},
};

constexpr Opzione_Cli kTestata[] = {
    {"--recipient", "TEXT", "the recipient (empty: none)"},
    {"--notes", "TEXT", "the order's notes (empty: none)"},
};

constexpr Opzione_Cli kImporta[] = {
    {"--add", nullptr, "store the lines that can be added, in one step"},
};

constexpr Opzione_Cli kAggiornamento[] = {
    {"--offer", nullptr, "only print what the update dialog would offer: each option (database, images, "
                         "news, program), checked or not, enabled or not, its size, its text; then the "
                         "estimate"},
    {"--database", nullptr, "download and apply a new database"},
    {"--images", nullptr, "download the new and changed pictures"},
    {"--news", nullptr, "download and apply the news"},
    {"--program", nullptr, "download and install the new program"},
};

using enum Applicazione_Cli;
using enum Preparazione_Cli;

const Comando_Cli kComandi[] = {
    {"info", nullptr, "", 0, 0, nullptr, {},
     "installation folder, marker files, database and its SQL dialect", Testo, Nessuna, Esegui_Info},
    {"sign-in", nullptr, "", 0, 0, nullptr, kAccesso,
     "sign a customer in with a password, as the password dialog does", Testo, Nessuna, Esegui_Accesso},
    {"customer", nullptr, "", 0, 0, nullptr, {},
     "the customer of the last sign-in, as the next start takes it up", Testo, Nessuna, Esegui_Cliente},
    {"listino", nullptr, "", 0, 0, nullptr, kListino,
     "the built price list, one row per article with every column", Testo, Cliente, Esegui_Listino},
    {"catalogue", nullptr, "", 0, 0, nullptr, kCatalogo,
     "the rows the catalogue grid shows, in its order: CODICE, then the grid's columns as displayed "
     "(images as 0, 1 or 2)",
     Testo, Cliente_Testi, Esegui_Catalogo},
    {"order", "add", "CODE QTY", 2, 2, "order add needs CODE and QTY", kAggiungi,
     "add a line for the article (QTY with the decimal comma); prints PROGR", Testo, Cliente_Testi_Se_Puo,
     Esegui_Aggiungi},
    {"order", "list", "", 0, 0, nullptr, {},
     "the order lines as the grid shows them, tab-separated: PROGR, CODICE, DESCRIZIONE, UM, QTA, PREZZO, "
     "IMPORTO, PESO, MC, NOTE_RIGA, then the mark against the price list (empty, not-in-price-list or "
     "differs)",
     Testo, Cliente_Testi_Se_Puo, Esegui_Elenco},
    {"order", "set", "PROGR", 1, 1, "a line number (PROGR) is needed", kModifica,
     "change a line and store it again (worked out again)", Testo, Cliente_Testi_Se_Puo, Esegui_Modifica},
    {"order", "delete", "PROGR", 1, 1, "a line number (PROGR) is needed", {}, "delete one line", Testo,
     Cliente_Testi_Se_Puo, Esegui_Elimina},
    {"order", "clear", "", 0, 0, nullptr, {}, "delete the whole order", Testo, Cliente_Testi_Se_Puo,
     Esegui_Svuota},
    {"order", "header", "", 0, 0, nullptr, kTestata, "store the order header; without options print it",
     Testo, Cliente_Testi_Se_Puo, Esegui_Testata},
    {"order", "totals", "", 0, 0, nullptr, {}, "the amount, weight and volume texts of the totals panel",
     Testo, Cliente_Testi_Se_Puo, Esegui_Totali},
    {"order", "import", "FILE|-", 1, 1,
     "order import needs one FILE, or - for standard input (and --add to store the lines)", kImporta,
     "read lines as the quick order does (CODE, CODE;QTY, CODE<TAB>QTY, CODE QTY, barcodes, order-intake "
     "lines; a text or CSV file, - for standard input) and print the preview, tab-separated: line number, "
     "state, code, quantity, description. Exit code 0 when every line was (or could be) added, 3 when some "
     "were not",
     Testo, Cliente_Testi_Se_Puo, Esegui_Importa},
    {"archive", nullptr, "", 0, 0, "archive takes no arguments", {},
     "the order archive, tab-separated: date, hour and file name of every PDF in ORDERS, in the archive "
     "page's order (newest first), then the names the supplier's server took it under (empty: not sent)",
     Testo, Nessuna, Esegui_Archivio},
    {"favourites", nullptr, "[BASE]", 0, 1,
     "favourites takes at most one argument: the base name of an order's files", {},
     "mark as favourites the articles of the order text files in ORDERS (all of them, or only BASE.txt)",
     Testo, Cliente, Esegui_Preferiti},
    {"order", "files", "", 0, 0, "order files takes no arguments", {},
     "write the current order as PDF and order-intake text file into ORDERS, as sending does first; "
     "prints the base name",
     Grafica, Cliente_Testi, Esegui_File_Ordine},
    {"order", "pdf", "FILE", 1, 1, "order pdf needs the name of the PDF file to write", {},
     "write the current order's printout as a PDF to FILE", Grafica, Cliente_Testi, Esegui_Pdf_Ordine},
    {"send", nullptr, "", 0, 0, nullptr, {},
     "send the current order as the send button does, without windows: write its files, upload both into "
     "Velmora/Ordini under free numbered names (stored sizes checked), mark the favourites, delete the "
     "order; prints the two remote names. A failure keeps the order",
     Grafica, Nessuna, Esegui_Invio},
    {"back-orders", nullptr, "", 0, 0, nullptr, {},
     "send the back-order request (a copy of VELMORA.INI named after the customer) into "
     "Velmora/BackOrders",
     Testo, Nessuna, Esegui_Back_Orders},
    {"ftp-check", nullptr, "", 0, 0, nullptr, {},
     "log in to the supplier's server (FORNITORE.INI) and print its answer", Testo, Nessuna,
     Esegui_Prova_Ftp},
    {"news", nullptr, "", 0, 0, nullptr, {},
     "the news of the customer's language in file order, tab-separated: date, text (line breaks as \\n), "
     "picture path",
     Testo, Cliente, Esegui_Notizie},
    {"contact", nullptr, "", 0, 0, nullptr, {},
     "the sales contact's name, telephone and e-mail, as the contact dialog shows them", Testo, Cliente,
     Esegui_Contatto},
    {"mail-article", nullptr, "CODE QTY", 2, 2, "mail-article needs the article code and the quantity", {},
     "the mailto: link of the request for an article by mail", Testo, Cliente_Testi, Esegui_Mail_Articolo},
    {"update", nullptr, "", 0, 0, nullptr, kAggiornamento,
     "download and apply the chosen updates as the dialog's OK does (progress on standard error); a new "
     "database ends with the order in progress waiting for the next sign-in",
     Testo, Nessuna, Esegui_Aggiornamento},
    {"program-check", nullptr, "", 0, 0, nullptr, {},
     "ask the server whether a newer program is offered (prints \"Aggiornamento Disponibile\" or "
     "\"Nessun Aggiornamento Disponibile\")",
     Testo, Nessuna, Esegui_Controllo_Programma},
};

}  // namespace

std::span<const Comando_Cli> Tabella_Comandi() {
    return kComandi;
}

std::span<const Opzione_Cli> Opzioni_Globali() {
    return kGlobali;
}

}  // namespace velmora::cli
