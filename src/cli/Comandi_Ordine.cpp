/*
 * Implements the order subcommands over Ordine, each building its own Ordine on the session so
 * every command starts from the stored order. Arguments are checked before anything is written: an
 * invalid quantity goes through the session's message box with the A29 text, an unknown article or
 * line goes to standard error with exit 1, and a missing or non-positive PROGR gives exit 2. Add,
 * list, header without options and totals print on standard output; set, delete and clear print
 * nothing on success.
 */
#include "cli/Comandi_Ordine.h"

#include <cstdio>

#include "cli/Comune.h"
#include "orders/Modello_Ordine.h"
#include "orders/Ordine.h"

namespace velmora::cli {

namespace {

// The line number given on the command line.
bool Progr_Da(const Argomenti_Cli& argomenti, int* progr) {
    // toInt reports failure through ok, so "abc" and an absent argument (value(0) gives an empty
    // string) both fail, while "0" and "-3" parse but are refused by the <= 0 test.
    bool ok = false;
    *progr = argomenti.posizionali.value(0).toInt(&ok);
    if (!ok || *progr <= 0) {
        std::fputs("a line number (PROGR) is needed\n", stderr);
        return false;
    }
    return true;
}

QString Quantita_Non_Valida(Sessione& sessione) {
    // Shared by add and set, so both report an invalid quantity with the same text.
    return sessione.Testi().Testo(QStringLiteral("A29"), QStringLiteral("Invalid quantity"));
}

}  // namespace

int Esegui_Aggiungi(Sessione& sessione, const Argomenti_Cli& argomenti) {
    Ordine ordine(sessione);
    const QString& codice = argomenti.posizionali[0];
    // The quantity is checked before the article lookup, so an unknown code with a bad quantity
    // reports the quantity.
    const std::optional<double> quantita = Leggi_Quantita(argomenti.posizionali[1]);
    if (!quantita) {
        sessione.Boxes().message(Quantita_Non_Valida(sessione));
        return 1;
    }
    const std::optional<Articolo_Ordine> articolo = ordine.Articolo(codice);
    if (!articolo) {
        std::fprintf(stderr, "No article with the code %s in the price list\n", qPrintable(codice));
        return 1;
    }
    const QString nota = argomenti.Opzione("--note");
    Riga_Ordine riga;
    try {
        // No --note, or an empty one, stores a null QVariant rather than an empty string.
        riga = ordine.Aggiungi_Ordine(*articolo, *quantita, nota.isEmpty() ? QVariant() : QVariant(nota));
    } catch (const Riga_Non_Riportabile& e) {
        sessione.Boxes().message(Quantita_Non_Valida(sessione) + QStringLiteral(" (") +
                                 QString::fromUtf8(e.what()) + QLatin1Char(')'));
        return 1;
    }
    Uscita() << riga.progr << '\n';
    return 0;
}

int Esegui_Elenco(Sessione& sessione, const Argomenti_Cli&) {
    Ordine ordine(sessione);
    // The grid's own model gives the display texts, so the list reads as the grid shows it.
    Modello_Ordine modello(sessione, ordine);
    QString errore;
    // The lambda keeps the last error text the model signals; the connection's context is the
    // model itself, so it ends with it.
    QObject::connect(&modello, &Modello_Ordine::Errore, &modello,
                     [&errore](const QString& testo) { errore = testo; });
    modello.Ricarica();
    // Everything is fetched before printing, since rowCount counts only rows already fetched and a
    // long order would otherwise print only its first batch.
    while (modello.canFetchMore(QModelIndex())) {
        modello.fetchMore(QModelIndex());
    }
    // Any error signalled while loading stops the command before a single row is printed.
    if (!errore.isEmpty()) {
        sessione.Boxes().error(errore);
        return 1;
    }
    for (int row = 0; row < modello.rowCount(); ++row) {
        QStringList campi;
        for (int col = 0; col < modello.columnCount(); ++col) {
            campi << Riga_Singola(modello.data(modello.index(row, col)).toString());
        }
        // The mark of a line that differs from the price list, as the grid shows it.
        campi << Parola_Segno(modello.Confronto(row).segno);
        Uscita() << campi.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

int Esegui_Modifica(Sessione& sessione, const Argomenti_Cli& argomenti) {
    int progr = 0;
    if (!Progr_Da(argomenti, &progr)) {
        return 2;
    }
    Ordine ordine(sessione);
    // The line is read for the signed-in customer's code; only the options given replace its
    // fields, and the rest are stored again unchanged.
    std::optional<Riga_Ordine> riga = ordine.Riga(sessione.Cliente().Codice_Cliente(), progr);
    if (!riga) {
        std::fprintf(stderr, "The order has no line %d\n", progr);
        return 1;
    }
    if (argomenti.Ha_Opzione("--qta")) {
        const std::optional<double> quantita = Leggi_Quantita(argomenti.Opzione("--qta"));
        if (!quantita) {
            sessione.Boxes().message(Quantita_Non_Valida(sessione));
            return 1;
        }
        riga->qta = *quantita;
    }
    if (argomenti.Ha_Opzione("--note")) {
        const QString nota = argomenti.Opzione("--note");
        // --note given empty clears the note, while leaving --note out keeps the old one.
        riga->noteRiga = nota.isEmpty() ? QVariant() : QVariant(nota);
    }
    try {
        ordine.Memorizza_Riga(*riga);
    } catch (const Riga_Non_Riportabile& e) {
        sessione.Boxes().message(Quantita_Non_Valida(sessione) + QStringLiteral(" (") +
                                 QString::fromUtf8(e.what()) + QLatin1Char(')'));
        return 1;
    }
    return 0;
}

int Esegui_Elimina(Sessione& sessione, const Argomenti_Cli& argomenti) {
    int progr = 0;
    if (!Progr_Da(argomenti, &progr)) {
        return 2;
    }
    Ordine ordine(sessione);
    // Checked first so a missing PROGR gets a message and exit 1 instead of reaching Elimina_Riga.
    if (!ordine.Riga(sessione.Cliente().Codice_Cliente(), progr)) {
        std::fprintf(stderr, "The order has no line %d\n", progr);
        return 1;
    }
    ordine.Elimina_Riga(sessione.Cliente().Codice_Cliente(), progr);
    return 0;
}

int Esegui_Svuota(Sessione& sessione, const Argomenti_Cli&) {
    Ordine ordine(sessione);
    try {
        ordine.Cancella_Ordine();
    } catch (const db::DatabaseError& e) {
        sessione.Boxes().message(QStringLiteral("Error Deleting Order!"));
        sessione.Boxes().error(e.text());
        return 1;
    }
    return 0;
}

int Esegui_Testata(Sessione& sessione, const Argomenti_Cli& argomenti) {
    Ordine ordine(sessione);
    const bool destinatario = argomenti.Ha_Opzione("--recipient");
    const bool note = argomenti.Ha_Opzione("--notes");
    const Testata_Ordine attuale = ordine.Testata();
    // With neither option the header is only printed and nothing is saved.
    if (!destinatario && !note) {
        Uscita() << "Recipient: " << Riga_Singola(attuale.destinatario.toString()) << '\n';
        Uscita() << "Notes: " << Riga_Singola(attuale.note.toString()) << '\n';
        return 0;
    }
    // For each field: not given keeps the current value, given empty stores null, otherwise the
    // text; e.g. --notes "" alone keeps the recipient and clears the notes.
    const auto valore = [&argomenti](const char* nome, const QVariant& prima, bool dato) {
        if (!dato) {
            return prima;
        }
        const QString testo = argomenti.Opzione(nome);
        return testo.isEmpty() ? QVariant() : QVariant(testo);
    };
    ordine.Salva_Testata(valore("--recipient", attuale.destinatario, destinatario),
                         valore("--notes", attuale.note, note));
    return 0;
}

int Esegui_Totali(Sessione& sessione, const Argomenti_Cli&) {
    Ordine ordine(sessione);
    const Totali_Ordine totali = ordine.Calcola_Totali();
    Uscita() << totali.testoImporto << '\n' << totali.testoPeso << '\n' << totali.testoMc << '\n';
    return 0;
}

}  // namespace velmora::cli
