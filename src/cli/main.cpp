// velmora-cli: the program's operations without windows, for support staff and scripts.
#include <cstdio>

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include "cli/Comandi.h"
#include "cli/Comandi_Invio.h"
#include "cli/Comandi_Uscita.h"
#include "session/Sessione.h"

namespace {

void usage(FILE* out) {
    std::fputs(
        "Usage: velmora-cli [--home DIR] COMMAND [OPTIONS]\n"
        "\n"
        "  --version            print the program version\n"
        "  --help               print this help\n"
        "  --home DIR           the installation folder (default: $VELMORA_HOME, else ~/VELMORA)\n"
        "\n"
        "Commands:\n"
        "  info                 installation folder, marker files, database and its SQL dialect\n"
        "  sign-in --password P [--language N]\n"
        "                       sign a customer in with a password (as the password dialog does:\n"
        "                       capital letters); N: 0 Italiano, 1 Francaise, 2 English, 3 German\n"
        "  customer             the customer of the last sign-in, as the next start takes it up\n"
        "  listino [--csv]      the built price list, one row per article with every column\n"
        "                       (tab-separated, or ';'-separated with --csv)\n"
        "  catalogue [--order N] [--search TEXT] [--barcode TEXT] [--favourites]\n"
        "            [--big-group G] [--group G --subgroup S] [--price-from X --price-to Y]\n"
        "            [--engine index|database]\n"
        "                       the rows the catalogue grid shows, in its order: CODICE, then\n"
        "                       the grid's columns as displayed (images as 0, 1 or 2); found with\n"
        "                       the in-memory index (the default, as the window) or the statements\n"
        "  order add CODE QTY [--note TEXT]\n"
        "                       add a line for the article (QTY with the decimal comma); prints PROGR\n"
        "  order list           the order lines as the grid shows them, tab-separated: PROGR, CODICE,\n"
        "                       DESCRIZIONE, UM, QTA, PREZZO, IMPORTO, PESO, MC, NOTE_RIGA, then the\n"
        "                       mark against the price list (empty, not-in-price-list or differs)\n"
        "  order set PROGR [--qta X] [--note TEXT]\n"
        "                       change a line and store it again (worked out again)\n"
        "  order delete PROGR   delete one line\n"
        "  order clear          delete the whole order\n"
        "  order header [--recipient TEXT] [--notes TEXT]\n"
        "                       store the order header; without options print it\n"
        "  order totals         the amount, weight and volume texts of the totals panel\n"
        "  order import FILE|- [--add]\n"
        "                       read lines as the quick order does (CODE, CODE;QTY, CODE<TAB>QTY,\n"
        "                       CODE QTY, barcodes, order-intake lines; a text or CSV file, - for\n"
        "                       standard input) and print the preview, tab-separated: line number,\n"
        "                       state, code, quantity, description. --add stores the lines that can\n"
        "                       be added in one step; exit code 0 when every line was added, 3 when\n"
        "                       some were not\n"
        "  archive              the order archive, tab-separated: date, hour and file name of every\n"
        "                       PDF in ORDERS, in the archive page's order (newest first), then\n"
        "                       the names the supplier's server took it under (empty: not sent)\n"
        "  favourites [BASE]    mark as favourites the articles of the order text files in ORDERS\n"
        "                       (all of them, or only BASE.txt)\n"
        "  order files          write the current order as PDF and order-intake text file into\n"
        "                       ORDERS, as sending does first; prints the base name\n"
        "  order pdf FILE       write the current order's printout as a PDF to FILE\n"
        "  send                 send the current order as the send button does, without windows:\n"
        "                       write its files, upload both into Velmora/Ordini under free\n"
        "                       numbered names (stored sizes checked), mark the favourites, delete\n"
        "                       the order; prints the two remote names. A failure keeps the order\n"
        "  back-orders          send the back-order request (a copy of VELMORA.INI named after the\n"
        "                       customer) into Velmora/BackOrders\n"
        "  ftp-check            log in to the supplier's server (FORNITORE.INI) and print its answer\n"
        "  news                 the news of the customer's language in file order, tab-separated:\n"
        "                       date, text (line breaks as \\n), picture path\n"
        "  contact              the sales contact's name, telephone and e-mail, as the contact\n"
        "                       dialog shows them\n"
        "  mail-article CODE QTY\n"
        "                       the mailto: link of the request for an article by mail\n"
        "  update --offer       what the update dialog would offer: each option (database, images,\n"
        "                       news, program), checked or not, enabled or not, its size, its text;\n"
        "                       then the estimate\n"
        "  update [--database] [--images] [--news] [--program]\n"
        "                       download and apply the chosen updates as the dialog's OK does\n"
        "                       (progress on standard error); a new database ends with the order\n"
        "                       in progress waiting for the next sign-in\n"
        "  program-check        ask the server whether a newer program is offered (prints\n"
        "                       \"Aggiornamento Disponibile\" or \"Nessun Aggiornamento Disponibile\")\n",
        out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = velmora::cli::Crea_Applicazione_Invio(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QStringList args = app->arguments().mid(1);

    QString home;
    QString command;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!command.isEmpty()) {
            rest << arg;
        } else if (arg == QLatin1String("--version")) {
            std::printf("%s\n", qPrintable(velmora::Sessione::Versione_Programma()));
            return 0;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            usage(stdout);
            return 0;
        } else if (arg == QLatin1String("--home")) {
            if (i + 1 >= args.size()) {
                std::fputs("--home needs a folder\n", stderr);
                return 2;
            }
            home = args[++i];
        } else if (arg.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "Unknown option %s\n", qPrintable(arg));
            usage(stderr);
            return 2;
        } else {
            command = arg;
        }
    }
    if (command.isEmpty()) {
        usage(stderr);
        return 2;
    }
    const velmora::InstallFolder folder =
        home.isEmpty() ? velmora::InstallFolder::fromEnvironment() : velmora::InstallFolder(home);
    return velmora::cli::esegui(folder, command, rest);
}
