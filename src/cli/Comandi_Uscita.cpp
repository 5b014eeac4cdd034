#include "cli/Comandi_Uscita.h"

#include <cstdio>

#include <QGuiApplication>
#include <QTextStream>

#include "output/Archivio.h"
#include "output/File_Ordine.h"
#include "output/Preferiti.h"
#include "output/Stampa_Ordine.h"
#include "session/Cliente.h"

namespace velmora::cli {

namespace {

void scrivi(const QString& testo) {
    QTextStream out(stdout);
    out << testo;
    out.flush();
}

void errore(const QString& testo) {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    std::fflush(stderr);
}

// Opens the database and takes up the customer of the last sign-in, as a start does.
bool riprendi(Sessione& sessione, Gestione_Cliente& gestione) {
    if (!sessione.cartella().exists(QString::fromLatin1(InstallFolder::kDatabase))) {
        errore(QStringLiteral("No database in %1").arg(sessione.cartella().root()));
        return false;
    }
    try {
        sessione.Connetti();
    } catch (const db::DatabaseError& e) {
        sessione.boxes().error(e.text());
        return false;
    }
    if (!gestione.Listino_Presente()) {
        errore(QStringLiteral("No customer has signed in on this database: there is no order"));
        return false;
    }
    gestione.Riprendi_Cliente();
    return !sessione.terminata();
}

int archivio(Sessione& sessione) {
    QString righe;
    for (const Riga_Archivio& riga :
         Leggi_Archivio(sessione.cartella().path(QString::fromLatin1(InstallFolder::kOrders)))) {
        righe += riga.data + QLatin1Char('\t') + riga.ora + QLatin1Char('\t') + riga.nome + QLatin1Char('\n');
    }
    scrivi(righe);
    return 0;
}

int preferiti(Sessione& sessione, const QStringList& args) {
    const qsizetype at = args.indexOf(QStringLiteral("--order"));
    if (at >= 0 && (at + 1 >= args.size() || args[at + 1].trimmed().isEmpty())) {
        errore(QStringLiteral("--order needs the base name of an order's files"));
        return 2;
    }
    Gestione_Cliente gestione(sessione);
    if (!riprendi(sessione, gestione)) {
        return 1;
    }
    const Esito_Preferiti esito = Segna_Preferiti(sessione, at >= 0 ? args[at + 1].trimmed() : QString());
    for (const QString& file : esito.fileIlleggibili) {
        errore(QStringLiteral("Cannot read %1").arg(file));
    }
    scrivi(QStringLiteral("Files: %1\nCodes: %2\nMarked: %3\n")
               .arg(esito.file)
               .arg(esito.codici)
               .arg(esito.segnati));
    if (!esito.errore.isEmpty()) {
        errore(esito.errore);
        sessione.Chiudi_Programma();
        return 1;
    }
    sessione.Chiudi_Programma();
    return 0;
}

int ordine(Sessione& sessione, const QString& sotto, const QStringList& args) {
    if (sotto == QLatin1String("pdf") && (args.size() < 2 || args[1].isEmpty())) {
        errore(QStringLiteral("order pdf needs the name of the PDF file to write"));
        return 2;
    }
    Gestione_Cliente gestione(sessione);
    if (!riprendi(sessione, gestione)) {
        return 1;
    }
    try {
        sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());
        if (sotto == QLatin1String("files")) {
            const std::optional<File_Ordine> file = Crea_File_Ordine(sessione, gestione);
            if (!file) {
                return 1;
            }
            scrivi(QStringLiteral("Order: %1\nPDF: %2 (%3 pages)\nText: %4\n")
                       .arg(file->nome, file->pdf)
                       .arg(file->pagine)
                       .arg(file->testo));
        } else {
            const std::optional<Dati_Stampa> dati = Leggi_Dati_Stampa(sessione, gestione);
            if (!dati) {
                return 1;
            }
            const int pagine = Scrivi_Pdf_Ordine(args[1], *dati);
            scrivi(QStringLiteral("PDF: %1 (%2 pages)\n").arg(args[1]).arg(pagine));
        }
    } catch (const std::exception& e) {
        sessione.boxes().error(Testo_Errore(e));
        sessione.Chiudi_Programma();
        return 1;
    }
    sessione.Chiudi_Programma();
    return 0;
}

bool disegna(const QString& command, const QString& sotto) {
    return command == QLatin1String("order") &&
           (sotto == QLatin1String("files") || sotto == QLatin1String("pdf"));
}

}  // namespace

std::optional<int> Esegui_Uscita(Sessione& sessione, const QString& command, const QStringList& args) {
    if (command == QLatin1String("archive")) {
        return archivio(sessione);
    }
    if (command == QLatin1String("favourites")) {
        return preferiti(sessione, args);
    }
    const QString sotto = args.value(0);
    if (disegna(command, sotto)) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            errore(QStringLiteral("order %1 needs a QGuiApplication for its fonts").arg(sotto));
            return 1;
        }
        return ordine(sessione, sotto, args);
    }
    return std::nullopt;
}

std::unique_ptr<QCoreApplication> Crea_Applicazione(int& argc, char** argv) {
    QString command;
    QString sotto;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--home")) {
            ++i;
        } else if (command.isEmpty() && arg.startsWith(QLatin1String("--"))) {
            continue;
        } else if (command.isEmpty()) {
            command = arg;
        } else {
            sotto = arg;
            break;
        }
    }
    if (disegna(command, sotto)) {
        // No window is ever shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace velmora::cli
