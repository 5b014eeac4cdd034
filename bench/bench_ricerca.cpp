// Search latency of the catalogue: from a key release in the search box to the grid holding its
// first screen of rows, next to the database layer alone fetching the first 100 rows of the same
// statement with the same parameter, in the same run.
//
//   bench_ricerca --home DIR [--runs N] [--index-only]
//
// DIR is an installation folder with a signed-in customer (velmora-make-demo, then
// velmora-cli sign-in). Prints, for every order and search text, the median of N runs of both and
// their ratio, and the time to paint the first screen. Then, once the in-memory index is ready,
// the search that ignores case and accents against the plain one, both from the index: one word
// and three words typed a key at a time, median, 90th percentile and slowest key. The plain search
// is given the words as the price list spells them, so that both find the same rows. With
// --index-only the statements are left out.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>

#include "Banco.h"
#include "browser/ui/Pagina_Catalogo.h"

int main(int argc, char** argv) {
    velmora::banco::Fuori_Schermo();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--home"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fputs("usage: bench_ricerca --home DIR [--runs N] [--index-only]\n", stderr);
        return 2;
    }
    const qsizetype r = args.indexOf(QStringLiteral("--runs"));
    const int runs = r >= 0 && r + 1 < args.size() ? args[r + 1].toInt() : 7;

    velmora::banco::Sessione_Banco banco(args[at + 1]);
    if (!banco.Apri()) {
        return 1;
    }
    velmora::Sessione& sessione = banco.sessione;

    velmora::Pagina_Catalogo pagina(sessione);
    pagina.Titoli_Griglia();
    pagina.resize(800, 600);
    pagina.show();
    pagina.Apri_Catalogo(false);
    QApplication::processEvents();

    struct Caso {
        const char* nome;
        const char* testo;
    };
    const Caso casi[] = {{"dense", "a"}, {"rare", "ottone 5x95"}, {"none", "QQQQ"}};
    std::printf("%-6s %-6s %12s %12s %7s %12s\n", "order", "text", "key->rows ms", "db 100 ms", "ratio",
                "paint ms");
    double peggiore = 0;
    const bool soloIndice = args.contains(QStringLiteral("--index-only"));
    for (const velmora::Ordinamento ordine : velmora::kOrdinamenti) {
        if (soloIndice) {
            break;
        }
        pagina.Seleziona_Ordine(ordine);
        const velmora::Ordine_Catalogo_Def& def = velmora::Ordine_Catalogo_Info(ordine);
        for (const Caso& caso : casi) {
            if (!def.haParametro && caso.testo != casi[0].testo) {
                continue;  // orders without a search text: one line is enough
            }
            const QString testo = ordine == velmora::Ordinamento::Barcode ? QStringLiteral("8012345") : QString::fromLatin1(caso.testo);
            std::vector<double> chiave;
            std::vector<double> database;
            std::vector<double> pittura;
            for (int run = 0; run < runs; ++run) {
                pagina.Ricerca()->setText(testo);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QElapsedTimer timer;
                timer.start();
                if (def.haParametro) {
                    QApplication::sendEvent(pagina.Ricerca(), &release);
                } else {
                    pagina.Seleziona_Ordine(ordine);
                }
                chiave.push_back(timer.nsecsElapsed() / 1e6);
                timer.restart();
                pagina.Griglia()->viewport()->repaint();
                pittura.push_back(timer.nsecsElapsed() / 1e6);

                timer.restart();
                velmora::db::Statement statement(sessione.Connessione(), def.query);
                if (def.haParametro) {
                    statement.set(QStringLiteral("Stringa"),
                                  velmora::Parametro_Ricerca(testo, def.ricercaParziale));
                }
                statement.open();
                for (int i = 0; i < 100 && statement.next(); ++i) {
                }
                statement.closeCursor();
                database.push_back(timer.nsecsElapsed() / 1e6);
            }
            const double k = velmora::banco::Quantile(chiave, 0.5);
            const double d = velmora::banco::Quantile(database, 0.5);
            peggiore = std::max(peggiore, k / d);
            std::printf("%-6d %-6s %12.2f %12.2f %7.2f %12.2f  (%d rows)\n", velmora::Numero_Ordinamento(ordine),
                        def.haParametro ? caso.nome : "-", k, d, k / d,
                        velmora::banco::Quantile(pittura, 0.5), pagina.Modello()->rowCount());
        }
    }
    if (!soloIndice) {
        std::printf("worst ratio: %.2f\n", peggiore);
    }

    // The search that ignores case and accents ("Aa") against the plain search, both answered by
    // the index: each text typed a key at a time, key release to the first screen of rows, over
    // every key of every run.
    QElapsedTimer attesa;
    attesa.start();
    while (!pagina.Modello()->Indice_Pronto() && attesa.elapsed() < 600000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (!pagina.Modello()->Indice_Pronto()) {
        std::fputs("the index was not ready after ten minutes\n", stderr);
        return 1;
    }
    std::printf("\nindex ready after %.1f s more; per key, with the index (%d runs of each text typed)\n",
                static_cast<double>(attesa.elapsed()) / 1000.0, runs);
    struct Parole {
        const char* nome;
        const char* tollerante;
        const char* esatto;
    };
    const Parole parole[] = {{"one word", "ZINCATO", "zincato"},
                             {"three words", "zincato tassello acciaio", "Tassello in acciaio zincato"},
                             {"absent", "qqqq zzzz", "qqqq zzzz"}};
    std::printf("%-6s %-12s %-4s %10s %10s %10s %8s\n", "order", "text", "Aa", "p50 ms", "p90 ms", "max ms",
                "rows");
    for (const velmora::Ordinamento ordine : {velmora::Ordinamento::Codice, velmora::Ordinamento::Descrizione}) {
        pagina.Seleziona_Ordine(ordine);
        for (const Parole& caso : parole) {
            double p90[2] = {0, 0};
            for (const bool tollerante : {false, true}) {
                pagina.Imposta_Tollerante(tollerante);
                const QString testo = QString::fromLatin1(tollerante ? caso.tollerante : caso.esatto);
                std::vector<double> tempi;
                for (int run = 0; run < runs; ++run) {
                    for (qsizetype n = 1; n <= testo.size(); ++n) {
                        pagina.Ricerca()->setText(testo.left(n));
                        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, testo.mid(n - 1, 1));
                        QElapsedTimer timer;
                        timer.start();
                        QApplication::sendEvent(pagina.Ricerca(), &release);
                        pagina.Griglia()->viewport()->repaint();
                        tempi.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                    }
                }
                p90[tollerante ? 1 : 0] = velmora::banco::Quantile(tempi, 0.9);
                std::printf("%-6d %-12s %-4s %10.2f %10.2f %10.2f %8d\n", velmora::Numero_Ordinamento(ordine),
                            caso.nome, tollerante ? "on" : "off", velmora::banco::Quantile(tempi, 0.5),
                            p90[tollerante ? 1 : 0], *std::max_element(tempi.begin(), tempi.end()),
                            pagina.Modello()->rowCount());
            }
            std::printf("%-6d %-12s p90 on / off: %.2f\n", velmora::Numero_Ordinamento(ordine), caso.nome,
                        p90[1] / p90[0]);
        }
    }
    pagina.Imposta_Tollerante(false);
    return 0;
}
