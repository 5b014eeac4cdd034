#include "cli/Comandi_Uscita.h"

#include <cstdio>

#include <QGuiApplication>

#include "cli/Comune.h"
#include "output/Archivio.h"
#include "output/File_Ordine.h"
#include "output/Preferiti.h"
#include "output/Stampa_Ordine.h"
#include "session/Cliente.h"

namespace velmora::cli {

namespace {

void errore(const QString& testo) {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    std::fflush(stderr);
}

QString cartellaOrdini(const Sessione& sessione) {
    return sessione.cartella().path(QString::fromLatin1(InstallFolder::kOrders));
}

int archivio(Sessione& sessione, const QStringList& args) {
    if (!args.isEmpty()) {
        errore(QStringLiteral("archive takes no arguments"));
        return 2;
    }
    for (const Riga_Archivio& riga : Leggi_Archivio(cartellaOrdini(sessione))) {
        out() << riga.data << '\t' << riga.ora << '\t' << riga.nome << '\t' << riga.inviato << '\n';
    }
    out().flush();
    return 0;
}

int preferiti(Sessione& sessione, const QStringList& args) {
    if (args.size() > 1 ||
        (!args.isEmpty() && (args[0].startsWith(QLatin1String("-")) || args[0].isEmpty()))) {
        errore(QStringLiteral("favourites takes at most one argument: the base name of an order's files"));
        return 2;
    }
    if (!riprendi(sessione)) {
        return 1;
    }
    const Esito_Preferiti esito = Segna_Preferiti(sessione, args.value(0));
    out() << "Files: " << esito.file << "\nCodes: " << esito.codici << "\nMarked: " << esito.segnati << '\n';
    out().flush();
    if (!esito.errore.isEmpty()) {
        errore(esito.errore);
    }
    sessione.Chiudi_Programma();
    return esito.errore.isEmpty() ? 0 : 1;
}

int ordine(Sessione& sessione, const QString& sotto, const QStringList& args) {
    if (sotto == QLatin1String("files") && args.size() != 1) {
        errore(QStringLiteral("order files takes no arguments"));
        return 2;
    }
    if (sotto == QLatin1String("pdf") && (args.size() != 2 || args[1].isEmpty())) {
        errore(QStringLiteral("order pdf needs the name of the PDF file to write"));
        return 2;
    }
    if (!riprendi(sessione)) {
        return 1;
    }
    Gestione_Cliente gestione(sessione);
    try {
        sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());
        if (sotto == QLatin1String("files")) {
            const std::optional<File_Ordine> file = Crea_File_Ordine(sessione, gestione);
            if (!file) {
                return 1;
            }
            out() << file->nome << '\n';
        } else {
            const std::optional<Dati_Stampa> dati = Leggi_Dati_Stampa(sessione, gestione);
            if (!dati) {
                return 1;
            }
            const int pagine = Scrivi_Pdf_Ordine(args[1], *dati);
            out() << args[1] << '\t' << pagine << (pagine == 1 ? " page" : " pages") << '\n';
        }
        out().flush();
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
        return archivio(sessione, args);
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
