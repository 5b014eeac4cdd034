// The order output by order size: reading the lines, reading everything the printout shows,
// drawing the PDF, and writing both order files (Crea_File_Ordine), then marking favourites from
// one order's text file and from every file of the orders folder, and reading the archive list.
// Runs on a copy of the installation's database (one signed in, for example by
//   velmora-cli --home DIR sign-in --password ROSSI2024
// on a folder from velmora-make-demo), so the order and the orders folder of DIR stay untouched.
//
//   bench_ordine_file --home DIR [--sizes 10,100,1000] [--runs N] [--archive N]
#include <algorithm>
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "orders/Ordine.h"
#include "output/Archivio.h"
#include "output/File_Ordine.h"
#include "output/Preferiti.h"
#include "output/Stampa_Ordine.h"
#include "platform/Boxes.h"
#include "session/Cliente.h"

namespace {

double mediana(std::vector<double> valori) {
    std::sort(valori.begin(), valori.end());
    return valori.empty() ? 0 : valori[valori.size() / 2];
}

template <typename F>
double misura(F&& f) {
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&args](const char* name, const QString& fallback) {
        const qsizetype at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    const QString home = option("--home", QString());
    if (home.isEmpty()) {
        std::fputs("usage: bench_ordine_file --home DIR [--sizes 10,100,1000] [--runs N] [--archive N]\n",
                   stderr);
        return 2;
    }
    std::vector<int> dimensioni;
    for (const QString& n : option("--sizes", QStringLiteral("10,100,1000")).split(QLatin1Char(','))) {
        dimensioni.push_back(n.toInt());
    }
    const int runs = std::max(1, option("--runs", QStringLiteral("3")).toInt());
    const int archivio = option("--archive", QStringLiteral("2000")).toInt();

    QTemporaryDir copia;
    const QString root = copia.filePath(QStringLiteral("VELMORA"));
    QDir().mkpath(root + QStringLiteral("/ORDERS"));
    const velmora::InstallFolder sorgente(home);
    QElapsedTimer timer;
    timer.start();
    if (!QFile::copy(sorgente.path(QStringLiteral("DATI.IDB")), root + QStringLiteral("/DATI.IDB"))) {
        std::fprintf(stderr, "cannot copy the database of %s\n", qPrintable(home));
        return 1;
    }
    std::printf("database copied in %.1f s\n", timer.elapsed() / 1000.0);

    velmora::ScriptedBoxes boxes;
    velmora::ScriptedShell shell;
    velmora::FixedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    velmora::Sessione sessione(velmora::InstallFolder(root), boxes, shell, clock);
    velmora::Gestione_Cliente gestione(sessione);
    try {
        sessione.Connetti();
        if (!gestione.Listino_Presente()) {
            std::fputs("no customer has signed in on this database\n", stderr);
            return 1;
        }
        gestione.Riprendi_Cliente();
        if (sessione.terminata()) {
            std::fprintf(stderr, "the customer cannot be taken up: %s\n",
                         qPrintable(boxes.shown().join(" | ")));
            return 1;
        }
        sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());

        std::vector<QString> codici;
        {
            velmora::db::Statement query(
                sessione.connessione(),
                QStringLiteral("SELECT FIRST 5000 CODICE FROM LISTINO ORDER BY CODICE"));
            query.open();
            while (query.next()) {
                codici.push_back(query.value(0).toString());
            }
        }
        if (codici.empty()) {
            std::fputs("the price list is empty\n", stderr);
            return 1;
        }

        std::printf("%6s %6s %10s %10s %10s %10s %10s %12s %10s\n", "lines", "pages", "read ms", "data ms",
                    "pdf ms", "files ms", "ms/line", "pdf bytes", "fav ms");
        int secondo = 0;
        for (const int n : dimensioni) {
            velmora::Ordine ordine(sessione);
            ordine.Cancella_Ordine();
            for (int i = 0; i < n; ++i) {
                velmora::Riga_Ordine riga;
                riga.cliente = sessione.cliente().Codice_Cliente();
                riga.progr = i + 1;
                riga.codice = codici[static_cast<size_t>(i) % codici.size()];
                riga.descrizione = QStringLiteral("Article %1 with a description of ordinary length").arg(i);
                riga.qta = 1.0 + i % 17;
                riga.prezzo = 12.5;
                if (i % 4 == 0) {
                    riga.noteRiga =
                        QStringLiteral("Deliver together with the pallet\r\nsecond line of the note");
                }
                ordine.Memorizza_Riga(riga);
            }
            ordine.Salva_Testata(QStringLiteral("Warehouse 2\nUnit 4, Riverside Park\nLeeds"),
                                 QStringLiteral("Please deliver in the morning."));

            std::vector<double> lettura, dati, pdf, file, preferiti;
            int pagine = 0;
            qsizetype byte = 0;
            for (int r = 0; r < runs; ++r) {
                lettura.push_back(misura([&] { ordine.Righe(); }));
                std::optional<velmora::Dati_Stampa> letti;
                dati.push_back(misura([&] { letti = velmora::Leggi_Dati_Stampa(sessione, gestione); }));
                pdf.push_back(misura([&] { byte = velmora::Pdf_Ordine(*letti, &pagine).size(); }));
                clock.set(clock.now().addSecs(++secondo));
                std::optional<velmora::File_Ordine> scritti;
                file.push_back(misura([&] { scritti = velmora::Crea_File_Ordine(sessione, gestione); }));
                preferiti.push_back(misura([&] { velmora::Segna_Preferiti(sessione, scritti->nome); }));
            }
            std::printf("%6d %6d %10.1f %10.1f %10.1f %10.1f %10.3f %12lld %10.1f\n", n, pagine,
                        mediana(lettura), mediana(dati), mediana(pdf), mediana(file),
                        mediana(file) / std::max(1, n), static_cast<long long>(byte), mediana(preferiti));
        }
        velmora::Ordine(sessione).Cancella_Ordine();

        velmora::Esito_Preferiti esito;
        const double tutti = misura([&] { esito = velmora::Segna_Preferiti(sessione, QString()); });
        std::printf("favourites from all %d text files (%d codes, %d rows marked): %.1f ms\n", esito.file,
                    esito.codici, esito.segnati, tutti);

        // The archive with many more saved orders: empty files under order names are enough.
        for (int i = 0; i < archivio; ++i) {
            QFile(
                root + QStringLiteral("/ORDERS/") +
                velmora::Nome_File_Ordine(1001, QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 3607)) +
                QStringLiteral(".pdf"))
                .open(QIODevice::WriteOnly);
        }
        std::vector<double> lista;
        size_t righe = 0;
        for (int r = 0; r < runs; ++r) {
            lista.push_back(
                misura([&] { righe = velmora::Leggi_Archivio(root + QStringLiteral("/ORDERS")).size(); }));
        }
        std::printf("archive list of %zu PDFs: %.1f ms\n", righe, mediana(lista));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(velmora::Testo_Errore(e)));
        return 1;
    }
    sessione.connessione().close(true);
    return 0;
}
