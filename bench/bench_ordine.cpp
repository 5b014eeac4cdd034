// Order entry speed on a large catalogue.
//
//   bench_ordine --home DIR [--lines N] [--open-lines M]
//
// DIR is an installation folder with a signed-in customer (velmora-make-demo, then velmora-cli
// sign-in); the benchmark works on a copy of its database. It adds N lines (default 1,000) one
// after another through the order page's command, as the window runs it (the quantity box
// answered, store with the line computation, durable commit, totals, in-order mark of the
// catalogue's visible rows; the painting that follows is timed apart), and then runs the database layer alone
// through the same statements for each line (the insert, the LISTINO lookup, the commit, the totals query and
// the first screen of the catalogue statement). It prints the median and 90th percentile per line of both and
// their ratios. Then it opens the order page on M lines (default 5,000) next to the database fetching the
// first screen of ORDINI (every value of 50 rows read).
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "Banco.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "orders/ui/Pagina_Ordine.h"

int main(int argc, char** argv) {
    velmora::banco::Fuori_Schermo();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--home"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fputs("usage: bench_ordine --home DIR [--lines N] [--open-lines M]\n", stderr);
        return 2;
    }
    const int linee = velmora::banco::Opzione_Intera(args, "--lines", 1000);
    const int aperte = velmora::banco::Opzione_Intera(args, "--open-lines", 5000);

    QTemporaryDir copia;
    if (!QFile::copy(velmora::InstallFolder(args[at + 1]).path(QStringLiteral("DATI.IDB")),
                     copia.filePath(QStringLiteral("DATI.IDB")))) {
        std::fputs("no DATI.IDB in that folder\n", stderr);
        return 1;
    }
    velmora::banco::Sessione_Banco banco(copia.path());
    if (!banco.Apri()) {
        return 1;
    }
    velmora::Sessione& sessione = banco.sessione;
    velmora::db::Connection& db = sessione.Connessione();

    // The articles to add: spread over the whole catalogue.
    QStringList codici;
    {
        velmora::db::Statement tutti(db, QStringLiteral("SELECT CODICE FROM LISTINO ORDER BY CODICE"));
        tutti.open();
        QStringList elenco;
        while (tutti.next()) {
            elenco << tutti.value(0).toString();
        }
        for (int i = 0; i < linee; ++i) {
            codici << elenco[static_cast<qsizetype>(i) * elenco.size() / linee];
        }
        std::printf("catalogue: %lld articles\n", static_cast<long long>(elenco.size()));
    }

    QWidget finestra;
    auto* catalogo = new velmora::Pagina_Catalogo(sessione, &finestra);
    auto* ordine = new velmora::Pagina_Ordine(sessione, &finestra);
    QObject::connect(ordine, &velmora::Pagina_Ordine::Ordine_Cambiato, catalogo->Modello(),
                     &velmora::Modello_Catalogo::Aggiorna_In_Ordine);
    catalogo->Titoli_Griglia();
    ordine->Titoli_Griglia();
    catalogo->setGeometry(0, 0, 800, 400);
    ordine->setGeometry(0, 400, 800, 400);
    finestra.resize(800, 800);
    finestra.show();
    catalogo->Apri_Catalogo(false);
    ordine->Apri_Ordine();
    ordine->Cancella_Ordine();
    QApplication::processEvents();

    // The window's command.
    std::vector<double> finestraMs;
    std::vector<double> pitturaMs;
    for (const QString& codice : codici) {
        banco.boxes.answerInput(QStringLiteral("1"));
        QElapsedTimer t;
        t.start();
        if (ordine->Aggiungi_Ordine(codice) == 0) {
            std::fprintf(stderr, "adding %s failed: %s\n", qPrintable(codice),
                         qPrintable(banco.boxes.shown().last()));
            return 1;
        }
        finestraMs.push_back(t.nsecsElapsed() / 1e6);
        // What changed is painted as the window paints it once the command has returned.
        t.restart();
        QApplication::processEvents();
        pitturaMs.push_back(t.nsecsElapsed() / 1e6);
    }
    ordine->Cancella_Ordine();

    // The database layer alone, the same statements for each line.
    std::vector<double> dbMs;
    {
        velmora::db::Statement articolo(
            db,
            QStringLiteral("SELECT CODICE, DESCRIZIONE, UM, IVA, NETTO FROM LISTINO WHERE CODICE = :CODICE"));
        velmora::db::Statement inserisci(
            db,
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, UM, IVA, PREZZO, QTA, "
                           "IMPORTO, PESO, MC) VALUES (:CLIENTE, :PROGR, :CODICE, :DESCRIZIONE, :UM, :IVA, "
                           ":PREZZO, 1, :PREZZO, 0, 0)"));
        velmora::db::Statement totali(
            db, QStringLiteral("SELECT SUM(IMPORTO) AS SOMMA, SUM(PESO) AS PESO, SUM(MC) AS MC FROM ORDINI"));
        velmora::db::Statement schermo(db, velmora::Ordine_Catalogo_Info(velmora::Ordinamento::Codice).query);
        int progr = 0;
        for (const QString& codice : codici) {
            QElapsedTimer t;
            t.start();
            articolo.set(QStringLiteral("CODICE"), codice);
            articolo.first();
            inserisci.set(QStringLiteral("CLIENTE"), sessione.Cliente().Codice_Cliente());
            inserisci.set(QStringLiteral("PROGR"), ++progr);
            inserisci.set(QStringLiteral("CODICE"), codice);
            inserisci.set(QStringLiteral("DESCRIZIONE"), articolo.value(1));
            inserisci.set(QStringLiteral("UM"), articolo.value(2));
            inserisci.set(QStringLiteral("IVA"), articolo.value(3));
            inserisci.set(QStringLiteral("PREZZO"), articolo.value(4));
            articolo.closeCursor();
            inserisci.execute();
            db.commitRetaining();
            totali.first();
            totali.closeCursor();
            schermo.set(QStringLiteral("Stringa"), QStringLiteral("%%"));
            schermo.open();
            for (int i = 0; i < velmora::Modello_Catalogo::kPrimoLotto && schermo.next(); ++i) {
            }
            schermo.closeCursor();
            dbMs.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    std::printf("add %d lines, per line (ms)   median   p90\n", linee);
    std::printf("  window command            %7.3f %7.3f\n", velmora::banco::Quantile(finestraMs, 0.5),
                velmora::banco::Quantile(finestraMs, 0.9));
    std::printf("  database layer alone      %7.3f %7.3f\n", velmora::banco::Quantile(dbMs, 0.5),
                velmora::banco::Quantile(dbMs, 0.9));
    std::printf("  ratio                     %7.2f %7.2f   (target <= 1.3)\n",
                velmora::banco::Quantile(finestraMs, 0.5) / velmora::banco::Quantile(dbMs, 0.5),
                velmora::banco::Quantile(finestraMs, 0.9) / velmora::banco::Quantile(dbMs, 0.9));
    std::printf("  painting after it         %7.3f %7.3f\n", velmora::banco::Quantile(pitturaMs, 0.5),
                velmora::banco::Quantile(pitturaMs, 0.9));

    // Opening the order page on many lines.
    db.executeImmediate(QStringLiteral("DELETE FROM ORDINI"));
    {
        velmora::Ordine righe(sessione);
        const std::optional<velmora::Articolo_Ordine> a = righe.Articolo(codici.first());
        velmora::db::Statement inserisci(
            db, QStringLiteral(
                    "INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, UM, PREZZO, QTA, IMPORTO, "
                    "NOTE_RIGA) VALUES (:C, :P, :CODICE, :D, :UM, :PREZZO, 2, :PREZZO, :N)"));
        for (int i = 1; i <= aperte; ++i) {
            inserisci.set(QStringLiteral("C"), sessione.Cliente().Codice_Cliente());
            inserisci.set(QStringLiteral("P"), i);
            inserisci.set(QStringLiteral("CODICE"), a->codice);
            inserisci.set(QStringLiteral("D"), a->descrizione);
            inserisci.set(QStringLiteral("UM"), a->um);
            inserisci.set(QStringLiteral("PREZZO"), a->netto);
            inserisci.set(QStringLiteral("N"),
                          i % 3 == 0 ? QVariant(QStringLiteral("una nota\nsu due righe")) : QVariant());
            inserisci.execute();
        }
        db.commitRetaining();
    }
    std::vector<double> paginaMs;
    std::vector<double> dipintaMs;
    std::vector<double> primoMs;
    velmora::db::Statement primo(
        db,
        QStringLiteral("SELECT CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, SC1, SC2, QTA, "
                       "IMPORTO, NOTE_RIGA, PESO, MC FROM ORDINI ORDER BY CLIENTE, PROGR"));
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        ordine->Apri_Ordine();
        paginaMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        ordine->Griglia()->viewport()->repaint();
        dipintaMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // Fetching a row means reading its values, the notes' text included.
        primo.open();
        for (int i = 0; i < velmora::Modello_Ordine::kPrimoLotto && primo.next(); ++i) {
            for (int c = 0; c < 15; ++c) {
                primo.value(c);
            }
        }
        primo.closeCursor();
        primoMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("open the order page on %d lines (ms, median of 7)\n", aperte);
    std::printf("  order page                %7.3f   (grid rows %d)\n",
                velmora::banco::Quantile(paginaMs, 0.5), ordine->Modello()->rowCount());
    std::printf("  first screen of ORDINI    %7.3f\n", velmora::banco::Quantile(primoMs, 0.5));
    std::printf("  ratio                     %7.2f   (target <= 1.2)\n",
                velmora::banco::Quantile(paginaMs, 0.5) / velmora::banco::Quantile(primoMs, 0.5));
    std::printf("  painting the first screen %7.3f\n", velmora::banco::Quantile(dipintaMs, 0.5));
    // What fetching everything would cost instead.
    QElapsedTimer tutto;
    tutto.start();
    primo.open();
    int lette = 0;
    while (primo.next()) {
        for (int c = 0; c < 15; ++c) {
            primo.value(c);
        }
        ++lette;
    }
    primo.closeCursor();
    std::printf("  all %d rows of ORDINI     %7.3f\n", lette, tutto.nsecsElapsed() / 1e6);
    return 0;
}
