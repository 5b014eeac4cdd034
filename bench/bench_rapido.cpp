// Quick order speed on a large catalogue.
//
//   bench_rapido --home DIR [--lines N] [--runs R] [--big M]
//
// DIR is an installation folder with a signed-in customer (velmora-make-demo, then velmora-cli
// sign-in); the benchmark works on a copy of its database. N lines (default 5,000) as a
// spreadsheet puts them on the clipboard ("CODE<TAB>QTY", the articles spread over the whole
// catalogue) are read into the quick order dialog's preview, as a paste does (read in parts from
// the event loop, the preview model filled, the dialog shown), and then added with its Add button
// (one durable step). Next to each, in the same run, the database layer alone: the same lookup
// statement run for the N codes, and N prepared inserts into ORDINI in one transaction with one
// commit. Each run times the database alone before and after the quick order and takes their mean,
// so that a busy moment of the machine weighs on both sides; R runs (default 9) give the median and
// best times and the median of the runs' ratios, with the reading alone (no window) beside them. With --big
// M, an M-line paste (half of it codes that no article has, each another) is read into the dialog: the time,
// when its progress first showed and the longest the event loop waited between two turns.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "Banco.h"
#include "orders/ui/Dialogo_Ordine_Rapido.h"

namespace {

double Minimo(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double Ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Empties the order, and reads the table once so that the engine collects the deleted rows now
// and not in the middle of the next measurement (the quick order reads ORDINI for its marks). A
// plain commit, not a retaining one: the retained transaction would keep every deleted row of
// every run, and ORDINI would grow with garbage from run to run.
void Svuota(velmora::db::Connection& db) {
    db.executeImmediate(QStringLiteral("DELETE FROM ORDINI"));
    db.commit();
    velmora::db::Statement conta(db, QStringLiteral("SELECT COUNT(*) FROM ORDINI"));
    conta.first();
    conta.closeCursor();
}

}  // namespace

int main(int argc, char** argv) {
    velmora::banco::Fuori_Schermo();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--home"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fputs("usage: bench_rapido --home DIR [--lines N] [--runs R] [--big M]\n", stderr);
        return 2;
    }
    const int linee = velmora::banco::Opzione_Intera(args, "--lines", 5000);
    const int giri = std::max(1, velmora::banco::Opzione_Intera(args, "--runs", 9));
    const int grande = velmora::banco::Opzione_Intera(args, "--big", 0);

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
    Svuota(db);

    // The articles: spread over the whole catalogue, as a spreadsheet's lines.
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
        std::printf("catalogue: %lld articles, %d lines, median of %d runs\n",
                    static_cast<long long>(elenco.size()), linee, giri);
    }
    QString testo;
    for (int i = 0; i < linee; ++i) {
        testo += codici[i] + QLatin1Char('\t') + QString::number(i % 7 + 1) + QLatin1Char('\n');
    }

    velmora::Ordine ordine(sessione);

    // The database layer alone: the same lookup statement for the codes, with the values read...
    velmora::db::Statement articolo(
        db, QStringLiteral("SELECT CODICE, DESCRIZIONE, UM, IVA, NETTO, QTA_CONF, PESO, METRI_1, METRI_2, "
                           "METRI_3 FROM LISTINO WHERE CODICE = :CODICE"));
    struct Letto {
        QVariant valori[10];
    };
    std::vector<Letto> letti(static_cast<size_t>(linee));
    const auto cercaDb = [&] {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < linee; ++i) {
            articolo.set(QStringLiteral("CODICE"), codici[i]);
            Letto& l = letti[static_cast<size_t>(i)];
            if (articolo.first()) {
                for (int c = 0; c < 10; ++c) {
                    l.valori[c] = articolo.value(c);
                }
            }
            articolo.closeCursor();
        }
        return Ms(t);
    };
    // ... and the lines inserted into ORDINI in one transaction, with one commit.
    velmora::db::Statement inserisci(
        db,
        QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, SC1, "
                       "SC2, QTA, IMPORTO, NOTE_RIGA, PESO, MC) VALUES (:CLIENTE, :PROGR, :CODICE, "
                       ":DESCRIZIONE, :MEMO, :UM, :IVA, :PREZZO, :SC1, :SC2, :QTA, :IMPORTO, :NOTE_RIGA, "
                       ":PESO, :MC)"));
    const auto inserisciDb = [&] {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < linee; ++i) {
            const Letto& l = letti[static_cast<size_t>(i)];
            inserisci.set(QStringLiteral("CLIENTE"), sessione.Cliente().Codice_Cliente());
            inserisci.set(QStringLiteral("PROGR"), i + 1);
            inserisci.set(QStringLiteral("CODICE"), l.valori[0]);
            inserisci.set(QStringLiteral("DESCRIZIONE"), l.valori[1]);
            inserisci.set(QStringLiteral("MEMO"), QVariant());
            inserisci.set(QStringLiteral("UM"), l.valori[2]);
            inserisci.set(QStringLiteral("IVA"), l.valori[3]);
            inserisci.set(QStringLiteral("PREZZO"), l.valori[4]);
            inserisci.set(QStringLiteral("SC1"), QVariant());
            inserisci.set(QStringLiteral("SC2"), QVariant());
            inserisci.set(QStringLiteral("QTA"), static_cast<double>(i % 7 + 1));
            inserisci.set(QStringLiteral("IMPORTO"), l.valori[4]);
            inserisci.set(QStringLiteral("NOTE_RIGA"), QVariant());
            inserisci.set(QStringLiteral("PESO"), 0.0);
            inserisci.set(QStringLiteral("MC"), 0.0);
            inserisci.execute();
        }
        db.commitRetaining();
        const double tempo = Ms(t);
        Svuota(db);
        return tempo;
    };

    std::vector<double> ricercaMs, inserimentoMs, nucleoMs, anteprimaMs, aggiuntaMs;
    std::vector<double> rapportoAnteprima, rapportoNucleo, rapportoAggiunta;
    for (int giro = 0; giro < giri; ++giro) {
        // The bounds before and after, so that a busy moment of the machine weighs on both sides.
        const double ricerca1 = cercaDb();
        const double inserimento1 = inserisciDb();

        // The reading alone, without a window: what the preview costs beyond the lookups.
        {
            velmora::Rapido rapido(sessione, ordine);
            QElapsedTimer t;
            t.start();
            rapido.Leggi_Ordine();
            velmora::Lettura_Rapida lettura(rapido, testo);
            std::vector<velmora::Riga_Rapida> righe;
            while (!lettura.Finita()) {
                lettura.Avanza(4096, righe);
            }
            rapido.Segna_Stati(righe);
            nucleoMs.push_back(Ms(t));
        }
        // The window: a paste read into a new dialog's preview, then Add.
        {
            velmora::Dialogo_Ordine_Rapido dialogo(sessione, ordine);
            dialogo.resize(900, 560);
            dialogo.show();
            QApplication::processEvents();
            QSignalSpy conclusa(&dialogo, &velmora::Dialogo_Ordine_Rapido::Lettura_Conclusa);
            QElapsedTimer t;
            t.start();
            dialogo.Leggi_Testo(testo);
            if (!conclusa.wait(600000)) {
                std::fputs("the read did not end\n", stderr);
                return 1;
            }
            QApplication::processEvents();  // what the read changed is painted
            anteprimaMs.push_back(Ms(t));
            if (dialogo.Modello()->Conta().aggiungibili != linee) {
                std::fprintf(stderr, "only %d of %d lines can be added\n",
                             dialogo.Modello()->Conta().aggiungibili, linee);
                return 1;
            }
            t.restart();
            const int aggiunte = dialogo.Aggiungi();
            aggiuntaMs.push_back(Ms(t));
            if (aggiunte != linee) {
                std::fprintf(stderr, "Add stored %d lines: %s\n", aggiunte,
                             qPrintable(banco.boxes.shown().value(banco.boxes.shown().size() - 1)));
                return 1;
            }
        }
        Svuota(db);

        const double ricerca = (ricerca1 + cercaDb()) / 2;
        const double inserimento = (inserimento1 + inserisciDb()) / 2;
        ricercaMs.push_back(ricerca);
        inserimentoMs.push_back(inserimento);
        rapportoAnteprima.push_back(anteprimaMs.back() / ricerca);
        rapportoNucleo.push_back(nucleoMs.back() / ricerca);
        rapportoAggiunta.push_back(aggiuntaMs.back() / inserimento);
    }

    std::printf(
        "%d lines, median ms (best)       quick order      database alone       ratio (median of runs)\n",
        linee);
    const auto riga = [](const char* nome, const std::vector<double>& a, const std::vector<double>& b,
                         const std::vector<double>& rapporti, const char* cosa, const char* limite) {
        std::printf("  %-26s %7.1f (%5.1f)  %7.1f (%5.1f) %-9s  %4.2f  %s\n", nome,
                    velmora::banco::Quantile(a, 0.5), Minimo(a), velmora::banco::Quantile(b, 0.5), Minimo(b),
                    cosa, velmora::banco::Quantile(rapporti, 0.5), limite);
    };
    riga("read and preview (paste)", anteprimaMs, ricercaMs, rapportoAnteprima, "lookups", "(target <= 1.5)");
    riga("read, without the window", nucleoMs, ricercaMs, rapportoNucleo, "lookups", "");
    riga("add (one durable step)", aggiuntaMs, inserimentoMs, rapportoAggiunta, "inserts", "(target <= 1.3)");

    if (grande > 0) {
        QString molto;
        // Half of them codes no article has, each another: every one is looked up.
        for (int i = 0; i < grande; ++i) {
            molto +=
                (i % 2 ? codici[i % codici.size()] : QStringLiteral("NO-%1").arg(i)) + QStringLiteral(";2\n");
        }
        velmora::Dialogo_Ordine_Rapido dialogo(sessione, ordine);
        dialogo.show();
        QApplication::processEvents();
        QSignalSpy conclusa(&dialogo, &velmora::Dialogo_Ordine_Rapido::Lettura_Conclusa);
        double progresso = -1;
        QElapsedTimer piuLungo;  // the longest wait between two turns of the event loop
        double passoMassimo = 0;
        QTimer battito;
        battito.setInterval(0);
        QElapsedTimer t;
        QObject::connect(&battito, &QTimer::timeout, [&] {
            if (progresso < 0 && dialogo.Progresso()->isVisible()) {
                progresso = Ms(t);
            }
            passoMassimo = std::max(passoMassimo, Ms(piuLungo));
            piuLungo.restart();
        });
        t.start();
        piuLungo.start();
        battito.start();
        dialogo.Leggi_Testo(molto);
        conclusa.wait(600000);
        battito.stop();
        std::printf(
            "a paste of %d lines: read in %.0f ms, progress shown after %.0f ms, the event loop turned at "
            "least every %.0f ms\n",
            grande, Ms(t), progresso, passoMassimo);
    }
    return 0;
}
