// The catalogue's in-memory index against the statements, on one installation:
//
//   bench_indice --home DIR [--runs N] [--check TEXTS]
//
// DIR is an installation folder with a signed-in customer (velmora-make-demo, then
// velmora-cli sign-in). Prints
//   - one full fetch of LISTINO, and the index built in the background (reading slices on the
//     event loop, sorting on a thread) from start to ready, and their ratio; the longest
//     event-loop turn meanwhile, by the clock and by the window thread's own CPU time (on a busy
//     machine the clock also counts the time other processes held the core);
//   - the memory the index holds, in all and per article, and the growth of the process;
//   - for every order and a dense, a rare and an absent text: key release to the first screen
//     painted, median and 90th percentile of N runs, with the index and with the statements;
//   - a word typed at ten keys a second: the slowest key with each engine (a key that takes
//     longer than the 100 ms to the next one makes the keys queue up);
//   - with --check, the two engines compared row by row for TEXTS generated search texts in every
//     order and with every filter; any difference is printed and makes the exit code 1.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

#include "Banco.h"
#include "browser/Modello_Catalogo.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "confronto/Confronto_Motori.h"

namespace {

// Resident memory of the process in megabytes.
double Residente() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// CPU time of the calling thread in milliseconds.
double Cpu_Filo_Ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    velmora::banco::Fuori_Schermo();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--home"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fputs("usage: bench_indice --home DIR [--runs N] [--check TEXTS]\n", stderr);
        return 2;
    }
    const qsizetype r = args.indexOf(QStringLiteral("--runs"));
    const int runs = r >= 0 && r + 1 < args.size() ? args[r + 1].toInt() : 20;
    const qsizetype c = args.indexOf(QStringLiteral("--check"));
    const int verifiche = c >= 0 && c + 1 < args.size() ? args[c + 1].toInt() : 0;

    velmora::banco::Sessione_Banco banco(args[at + 1]);
    if (!banco.Apri()) {
        return 1;
    }
    velmora::Sessione& sessione = banco.sessione;
    velmora::db::Connection& db = sessione.Connessione();

    // One full fetch of the table, twice (the second with the pages in the cache, as the
    // background build finds them after the catalogue opened).
    double fetch = 0;
    int articoli = 0;
    for (int volta = 0; volta < 2; ++volta) {
        QElapsedTimer t;
        t.start();
        velmora::db::Statement tutto(db, QStringLiteral("SELECT * FROM LISTINO"));
        tutto.open();
        articoli = 0;
        while (tutto.next()) {
            ++articoli;
        }
        fetch = t.nsecsElapsed() / 1e6;
    }
    std::printf("articles: %d\nfull fetch of LISTINO: %.0f ms\n", articoli, fetch);

    velmora::Pagina_Catalogo pagina(sessione);
    pagina.Titoli_Griglia();
    pagina.resize(1280, 800);
    pagina.show();
    pagina.Seleziona_Ordine(velmora::Ordinamento::Codice);
    QApplication::processEvents();
    velmora::Modello_Catalogo* modello = pagina.Modello();

    const double primaMb = Residente();
    QElapsedTimer costruzione;
    costruzione.start();
    modello->Prepara_Indice();
    // Keys typed meanwhile: the slowest event-loop turn while the build runs.
    double turnoPeggiore = 0;
    double cpuPeggiore = 0;
    int turni = 0;
    int turniLunghi = 0;
    while (!modello->Indice_Pronto()) {
        QElapsedTimer turno;
        const double cpu = Cpu_Filo_Ms();
        turno.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = turno.nsecsElapsed() / 1e6;
        turnoPeggiore = std::max(turnoPeggiore, ms);
        cpuPeggiore = std::max(cpuPeggiore, Cpu_Filo_Ms() - cpu);
        ++turni;
        turniLunghi += ms > 16 ? 1 : 0;
        if (costruzione.elapsed() > 600000) {
            std::fputs("the index was not ready within ten minutes\n", stderr);
            return 1;
        }
    }
    const double pronto = costruzione.nsecsElapsed() / 1e6;
    const std::shared_ptr<const velmora::Indice_Catalogo> indice = modello->Query().Indice();
    std::printf(
        "index ready in the background: %.0f ms (%.2f times the full fetch: %lld ms reading, %lld ms "
        "sorting); longest event-loop turn meanwhile %.1f ms\n",
        pronto, pronto / fetch, static_cast<long long>(modello->Costruzione_Indice().Ms_Lettura()),
        static_cast<long long>(modello->Costruzione_Indice().Ms_Ordinamento()), turnoPeggiore);
    std::printf("event-loop turns meanwhile: %d, %d of them longer than 16 ms; the longest by CPU time of the "
                "window's thread %.1f ms\n",
                turni, turniLunghi, cpuPeggiore);
    std::printf("index memory: %.1f MB, %.0f bytes per article; process grew by %.1f MB\n",
                indice->Memoria() / 1048576.0, double(indice->Memoria()) / std::max(1, articoli),
                Residente() - primaMb);

    struct Caso {
        const char* nome;
        const char* testo;
    };
    const Caso casi[] = {{"dense", "a"}, {"rare", "ottone 5x95"}, {"absent", "QQQQ"}};
    std::printf("\nkey release to first screen painted, ms (median / 90th percentile, %d runs)\n", runs);
    std::printf("%-6s %-7s %19s %19s %9s\n", "order", "text", "index", "statements", "rows");
    double peggiore = 0;
    for (const velmora::Ordinamento ordine : velmora::kOrdinamenti) {
        const velmora::Ordine_Catalogo_Def& def = velmora::Ordine_Catalogo_Info(ordine);
        pagina.Seleziona_Ordine(ordine);
        for (const Caso& caso : casi) {
            if (!def.haParametro && caso.testo != casi[0].testo) {
                continue;
            }
            QString testo = QString::fromLatin1(caso.testo);
            if (ordine == velmora::Ordinamento::Barcode) {
                testo = caso.testo == casi[0].testo   ? QStringLiteral("8")
                        : caso.testo == casi[1].testo ? QStringLiteral("8012345")
                                                      : QStringLiteral("QQQQ");
            }
            std::vector<double> tempi[2];
            int righe = 0;
            for (int motore = 0; motore < 2; ++motore) {
                modello->Query().Usa_Indice(motore == 0 ? indice : nullptr);
                for (int run = 0; run < runs; ++run) {
                    pagina.Ricerca()->setText(testo);
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                    QElapsedTimer t;
                    t.start();
                    if (def.haParametro) {
                        QApplication::sendEvent(pagina.Ricerca(), &release);
                    } else {
                        pagina.Seleziona_Ordine(ordine);
                    }
                    pagina.Griglia()->viewport()->repaint();
                    tempi[motore].push_back(t.nsecsElapsed() / 1e6);
                    if (motore == 0 && !modello->Query().Dall_Indice()) {
                        std::fputs("the index did not answer\n", stderr);
                        return 1;
                    }
                }
                righe = modello->rowCount();
            }
            const double p90 = velmora::banco::Quantile(tempi[0], 0.9);
            peggiore = std::max(peggiore, p90);
            std::printf("%-6d %-7s %8.2f / %8.2f %8.2f / %8.2f %9d\n", velmora::Numero_Ordinamento(ordine),
                        def.haParametro ? caso.nome : "-", velmora::banco::Quantile(tempi[0], 0.5), p90,
                        velmora::banco::Quantile(tempi[1], 0.5), velmora::banco::Quantile(tempi[1], 0.9),
                        righe);
        }
    }
    std::printf("slowest 90th percentile with the index: %.2f ms\n", peggiore);

    // A description word typed at ten keys a second in the description order.
    pagina.Seleziona_Ordine(velmora::Ordinamento::Descrizione);
    const QString parola = QStringLiteral("ottone 5x95");
    for (int motore = 0; motore < 2; ++motore) {
        modello->Query().Usa_Indice(motore == 0 ? indice : nullptr);
        pagina.Ricerca()->clear();
        double lento = 0;
        for (const QChar ch : parola) {
            QElapsedTimer t;
            t.start();
            QTest::keyClick(pagina.Ricerca(), ch.toLatin1());
            pagina.Griglia()->viewport()->repaint();
            const double ms = t.nsecsElapsed() / 1e6;
            lento = std::max(lento, ms);
            QTest::qWait(std::max(0, 100 - static_cast<int>(ms)));
        }
        std::printf("typing \"%s\" at ten keys a second, %s: slowest key %.1f ms%s\n", qPrintable(parola),
                    motore == 0 ? "index" : "statements", lento, lento > 100 ? " (keys queue up)" : "");
    }

    if (verifiche > 0) {
        const QStringList testi = velmora::confronto::Testi_Di_Prova(db, verifiche, 1);
        const std::vector<velmora::confronto::Filtro_Di_Prova> filtri =
            velmora::confronto::Filtri_Di_Prova(db);
        int confronti = 0;
        int differenze = 0;
        QElapsedTimer t;
        t.start();
        for (const velmora::Ordinamento ordine : velmora::kOrdinamenti) {
            const bool conTesto = velmora::Ordine_Catalogo_Info(ordine).haParametro;
            for (const velmora::confronto::Filtro_Di_Prova& filtro : filtri) {
                for (const QString& testo : conTesto ? testi : QStringList{QString()}) {
                    ++confronti;
                    if (const auto d = velmora::confronto::Differenza(db, indice, ordine, testo, filtro)) {
                        ++differenze;
                        std::printf("DIFFERENCE %s\n", qPrintable(*d));
                    }
                }
            }
        }
        std::printf(
            "\nequivalence: %d searches (%d texts, 8 orders, %zu filters) compared row by row in %.0f s: "
            "%d differences\n",
            confronti, static_cast<int>(testi.size()), filtri.size(), t.elapsed() / 1000.0, differenze);
        if (differenze > 0) {
            return 1;
        }
    }
    return 0;
}
