#include "cli/Comandi_Ordine.h"

#include <cstdio>

#include "cli/Comandi_Rapido.h"
#include "cli/Comune.h"
#include "orders/Modello_Ordine.h"
#include "orders/Ordine.h"

namespace velmora::cli {

namespace {

// A line number given on the command line.
bool progrDa(const QStringList& args, int* progr) {
    bool ok = false;
    *progr = args.value(1).toInt(&ok);
    if (!ok || *progr <= 0) {
        std::fputs("a line number (PROGR) is needed\n", stderr);
        return false;
    }
    return true;
}

int aggiungi(Sessione& sessione, Ordine& ordine, const QStringList& args) {
    if (args.size() < 3) {
        std::fputs("order add needs CODE and QTY\n", stderr);
        return 2;
    }
    const std::optional<double> quantita = Leggi_Quantita(args[2]);
    if (!quantita) {
        sessione.boxes().message(
            sessione.testi().testo(QStringLiteral("A29"), QStringLiteral("Invalid quantity")));
        return 1;
    }
    const std::optional<Articolo_Ordine> articolo = ordine.Articolo(args[1]);
    if (!articolo) {
        std::fprintf(stderr, "No article with the code %s in the price list\n", qPrintable(args[1]));
        return 1;
    }
    const QString nota = option(args, QStringLiteral("--note"));
    Riga_Ordine riga;
    try {
        riga = ordine.Aggiungi_Ordine(*articolo, *quantita, nota.isEmpty() ? QVariant() : QVariant(nota));
    } catch (const Riga_Non_Riportabile& e) {
        sessione.boxes().message(sessione.testi().testo(QStringLiteral("A29"), QStringLiteral("Invalid quantity")) +
                                 QStringLiteral(" (") + QString::fromUtf8(e.what()) + QLatin1Char(')'));
        return 1;
    }
    out() << riga.progr << '\n';
    return 0;
}

int elenca(Sessione& sessione, Ordine& ordine) {
    // The grid's own model gives the display texts, so the list reads as the grid shows it.
    Modello_Ordine modello(sessione, ordine);
    QString errore;
    QObject::connect(&modello, &Modello_Ordine::errore, &modello,
                     [&errore](const QString& testo) { errore = testo; });
    modello.Ricarica();
    while (modello.canFetchMore(QModelIndex())) {
        modello.fetchMore(QModelIndex());
    }
    if (!errore.isEmpty()) {
        sessione.boxes().error(errore);
        return 1;
    }
    for (int row = 0; row < modello.rowCount(); ++row) {
        QStringList campi;
        for (int col = 0; col < modello.columnCount(); ++col) {
            campi << riga_singola(modello.data(modello.index(row, col)).toString());
        }
        // The mark of a line that differs from the price list, as the grid shows it.
        campi << Parola_Segno(modello.confronto(row).segno);
        out() << campi.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

int modifica(Sessione& sessione, Ordine& ordine, const QStringList& args) {
    int progr = 0;
    if (!progrDa(args, &progr)) {
        return 2;
    }
    std::optional<Riga_Ordine> riga = ordine.Riga(sessione.cliente().Codice_Cliente(), progr);
    if (!riga) {
        std::fprintf(stderr, "The order has no line %d\n", progr);
        return 1;
    }
    if (args.contains(QStringLiteral("--qta"))) {
        const std::optional<double> quantita = Leggi_Quantita(option(args, QStringLiteral("--qta")));
        if (!quantita) {
            sessione.boxes().message(
                sessione.testi().testo(QStringLiteral("A29"), QStringLiteral("Invalid quantity")));
            return 1;
        }
        riga->qta = *quantita;
    }
    if (args.contains(QStringLiteral("--note"))) {
        const QString nota = option(args, QStringLiteral("--note"));
        riga->noteRiga = nota.isEmpty() ? QVariant() : QVariant(nota);
    }
    try {
        ordine.Memorizza_Riga(*riga);
    } catch (const Riga_Non_Riportabile& e) {
        sessione.boxes().message(sessione.testi().testo(QStringLiteral("A29"), QStringLiteral("Invalid quantity")) +
                                 QStringLiteral(" (") + QString::fromUtf8(e.what()) + QLatin1Char(')'));
        return 1;
    }
    return 0;
}

int testata(Ordine& ordine, const QStringList& args) {
    const bool destinatario = args.contains(QStringLiteral("--recipient"));
    const bool note = args.contains(QStringLiteral("--notes"));
    const Testata_Ordine attuale = ordine.Testata();
    if (!destinatario && !note) {
        out() << "Recipient: " << riga_singola(attuale.destinatario.toString()) << '\n';
        out() << "Notes: " << riga_singola(attuale.note.toString()) << '\n';
        return 0;
    }
    const auto valore = [&args](const char* nome, const QVariant& prima, bool dato) {
        if (!dato) {
            return prima;
        }
        const QString testo = option(args, QString::fromLatin1(nome));
        return testo.isEmpty() ? QVariant() : QVariant(testo);
    };
    ordine.Salva_Testata(valore("--recipient", attuale.destinatario, destinatario),
                         valore("--notes", attuale.note, note));
    return 0;
}

}  // namespace

int ordine(Sessione& sessione, const QStringList& args) {
    const QString sotto = args.value(0);
    static const QStringList kComandi = {QStringLiteral("add"),    QStringLiteral("list"),
                                         QStringLiteral("set"),    QStringLiteral("delete"),
                                         QStringLiteral("clear"),  QStringLiteral("header"),
                                         QStringLiteral("totals"), QStringLiteral("import")};
    if (!kComandi.contains(sotto)) {
        std::fputs(
            "order takes add, list, set, delete, clear, header, totals, import, files or pdf (see --help)\n",
            stderr);
        return 2;
    }
    if (!riprendi(sessione)) {
        return 1;
    }
    // Texts for the messages, as the window shows them.
    try {
        sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());
    } catch (const db::DatabaseError&) {
        // Without the text table the fixed English texts are shown.
    }
    int esito = 0;
    try {
        Ordine ordine(sessione);
        if (sotto == QLatin1String("import")) {
            esito = importa(sessione, ordine, args.mid(1));
        } else if (sotto == QLatin1String("add")) {
            esito = aggiungi(sessione, ordine, args);
        } else if (sotto == QLatin1String("list")) {
            esito = elenca(sessione, ordine);
        } else if (sotto == QLatin1String("set")) {
            esito = modifica(sessione, ordine, args);
        } else if (sotto == QLatin1String("delete")) {
            int progr = 0;
            if (!progrDa(args, &progr)) {
                return 2;
            }
            if (!ordine.Riga(sessione.cliente().Codice_Cliente(), progr)) {
                std::fprintf(stderr, "The order has no line %d\n", progr);
                esito = 1;
            } else {
                ordine.Elimina_Riga(sessione.cliente().Codice_Cliente(), progr);
            }
        } else if (sotto == QLatin1String("clear")) {
            try {
                ordine.Cancella_Ordine();
            } catch (const db::DatabaseError& e) {
                sessione.boxes().message(QStringLiteral("Error Deleting Order!"));
                sessione.boxes().error(e.text());
                esito = 1;
            }
        } else if (sotto == QLatin1String("header")) {
            esito = testata(ordine, args);
        } else {
            const Totali_Ordine totali = ordine.Calcola_Totali();
            out() << totali.testoImporto << '\n' << totali.testoPeso << '\n' << totali.testoMc << '\n';
        }
    } catch (const std::exception& e) {
        out().flush();
        sessione.boxes().error(Testo_Errore(e));
        sessione.Chiudi_Programma();
        return 1;
    }
    out().flush();
    sessione.Chiudi_Programma();
    return esito;
}

}  // namespace velmora::cli
