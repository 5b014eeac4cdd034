/*
 * Reads quick-order text from a file or from standard input, prints a preview of every line with
 * its state and, with --add, stores them through Rapido. The text is decoded first, with any error
 * shown as a message; Lettura_Rapida then splits it into Riga_Rapida entries in batches, and
 * Segna_Stati marks each one against the current order loaded by Leggi_Ordine. The exit code
 * reflects whether any line cannot be added.
 */
#include "cli/Comandi_Rapido.h"

#include <cstdio>

#include <QFile>
#include <QLocale>

#include "cli/Comune.h"
#include "orders/Ordine.h"
#include "orders/Rapido.h"

namespace velmora::cli {

namespace {

// A quantity that did not parse is shown as typed; a parsed one is written in Italian form without
// grouping, e.g. 1234.5 as "1234,5".
QString Testo_Quantita(const Riga_Rapida& r) {
    if (!r.quantita) {
        return r.linea.quantita;
    }
    QLocale italiano(QLocale::Italian);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    return italiano.toString(*r.quantita, 'g', 15);
}

}  // namespace

int Esegui_Importa(Sessione& sessione, const Argomenti_Cli& argomenti) {
    const bool aggiungi = argomenti.Ha_Opzione("--add");
    const QString& nome = argomenti.posizionali[0];
    if (nome.isEmpty()) {
        std::fputs("order import needs one FILE, or - for standard input (and --add to store the lines)\n",
                   stderr);
        return 2;
    }
    Testo_Rapido testo;
    if (nome == QLatin1String("-")) {
        QFile ingresso;
        if (!ingresso.open(stdin, QIODevice::ReadOnly)) {
            std::fputs("Cannot read standard input\n", stderr);
            return 1;
        }
        // One byte beyond the limit is read, so input of exactly kMassimoFile bytes is accepted
        // and anything longer is refused with A2030 without reading the rest.
        const QByteArray byte = ingresso.read(kMassimoFile + 1);
        if (byte.size() > kMassimoFile) {
            testo.errore = QStringLiteral("A2030");
            testo.dettaglio = QStringLiteral("-");
        } else {
            testo = Decodifica_Testo_Rapido(byte, QStringLiteral("-"));
        }
    } else {
        testo = Leggi_File_Rapido(nome);
    }
    if (!testo.errore.isEmpty()) {
        sessione.Boxes().message(Messaggio_Testo_Rapido(sessione.Testi(), testo));
        return 1;
    }

    Ordine ordine(sessione);
    Rapido rapido(sessione, ordine);
    // The current order is read before the preview so Segna_Stati can mark codes already in it.
    rapido.Leggi_Ordine();
    Lettura_Rapida lettura(rapido, std::move(testo.testo));
    if (lettura.Troppe_Linee()) {
        sessione.Boxes().message(Messaggio_Troppe_Linee(sessione.Testi(), lettura.Linee()));
        return 1;
    }
    std::vector<Riga_Rapida> righe;
    while (!lettura.Finita()) {
        // Advances in steps of 4096 until Finita, appending every produced line to righe.
        lettura.Avanza(4096, righe);
    }
    rapido.Segna_Stati(righe);
    if (!lettura.Intestazione().isEmpty()) {
        std::fprintf(stderr, "Header line left out: %s\n", qPrintable(lettura.Intestazione()));
    }
    int scartate = 0;
    for (const Riga_Rapida& r : righe) {
        scartate += r.Aggiungibile() ? 0 : 1;
        Uscita() << r.linea.numero << '\t' << Parola_Stato(r.stato) << '\t'
                 << Riga_Singola(r.Codice_Mostrato()) << '\t' << Riga_Singola(Testo_Quantita(r)) << '\t'
                 << (r.articolo ? Riga_Singola(r.articolo->articolo.descrizione) : QString()) << '\n';
    }
    Uscita().flush();
    if (aggiungi) {
        std::vector<const Riga_Rapida*> daAggiungere;
        for (const Riga_Rapida& r : righe) {
            // Every line is passed, including those that cannot be added; the selection is left to
            // Aggiungi.
            daAggiungere.push_back(&r);
        }
        // A database error is thrown with nothing stored; the shared run reports it.
        const std::optional<std::vector<Riga_Ordine>> scritte = rapido.Aggiungi(daAggiungere);
        // An empty optional counts as no line written.
        const qsizetype quante = scritte ? static_cast<qsizetype>(scritte->size()) : 0;
        if (quante > 0) {
            std::fprintf(stderr, "%lld lines added to the order (PROGR %d to %d), %d not added\n",
                         static_cast<long long>(quante), scritte->front().progr, scritte->back().progr,
                         scartate);
        } else {
            std::fprintf(stderr, "No line added, %d not added\n", scartate);
        }
    }
    // 3 whenever some line cannot be added, with or without --add and even after the other lines
    // were stored.
    return scartate > 0 ? 3 : 0;
}

}  // namespace velmora::cli
