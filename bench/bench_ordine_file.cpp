// The order files by order size, against a lower bound measured in the same run.
//
// For orders of 100, 1,000 and 10,000 lines (notes of one to three lines) it measures the time
// and the peak memory of Crea_File_Ordine, and next to it the time and peak memory of the least
// any printout of these lines must do: reading the lines and drawing the same texts with a
// QPdfWriter at fixed positions, without measuring, wrapping or planning pages. Crea_File_Ordine
// does more than that bound: it also writes the order-intake file and forces both files to disk
// before they take their names. Then it marks favourites from every text file written and reads
// an archive of saved orders.
//
// Peak memory is the growth of the process's resident set during one call: the kernel's peak
// counter is reset just before it (/proc/self/clear_refs) and read just after it.
//
// Runs on a copy of the installation's database (one signed in, for example by
//   velmora-cli --home DIR sign-in --password ROSSI2024
// on a folder from velmora-make-demo), so the order and the orders folder of DIR stay untouched.
//
//   bench_ordine_file --home DIR [--sizes 100,1000,10000] [--runs 11] [--archive 2000]
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "orders/Ordine.h"
#include "output/Archivio.h"
#include "output/File_Ordine.h"
#include "output/Preferiti.h"
#include "output/Stampa_Ordine.h"
#include "platform/system/Boxes.h"
#include "session/Gestione_Cliente.h"
#include "session/Formati.h"

namespace {

double Mediana(std::vector<double> valori) {
    std::sort(valori.begin(), valori.end());
    return valori.empty() ? 0 : valori[valori.size() / 2];
}

long Stato_Kb(const char* campo) {
    std::ifstream status("/proc/self/status");
    std::string linea;
    while (std::getline(status, linea)) {
        if (linea.rfind(campo, 0) == 0) {
            return std::stol(linea.substr(std::char_traits<char>::length(campo)));
        }
    }
    return -1;
}

struct Misura {
    double ms = 0;
    double mb = 0;  // growth of the resident set during the call
};

template <typename F>
Misura Misura_Di(F&& f) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long prima = Stato_Kb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    f();
    Misura m;
    m.ms = timer.nsecsElapsed() / 1e6;
    m.mb = (Stato_Kb("VmHWM:") - prima) / 1024.0;
    return m;
}

// The lower bound: the lines read, and the texts of the printout drawn in their fonts at fixed
// positions, a page header's texts on every page, one text line after the other, a new page when
// one is full. No text is measured, wrapped or moved to keep lines together.
void Limite_Inferiore(velmora::Sessione& sessione, const velmora::Dati_Stampa& testata,
                      const QString& percorso) {
    const std::vector<velmora::Riga_Ordine> righe = velmora::Ordine(sessione).Righe();
    const QString maschera = sessione.Cliente().Maschere().qtaStampa;
    QFile file(percorso);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setPageLayout(velmora::Pagina_Stampa());
    QPainter painter(&writer);
    const auto carattere = [](double punti, bool grassetto) {
        QFont font;
        font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        font.setPointSizeF(punti);
        font.setBold(grassetto);
        return font;
    };
    const QFont normale = carattere(10, false);
    const QFont grassetto = carattere(10, true);
    const QFont titolo = carattere(20, true);
    const double k = writer.logicalDpiY() / 25.4;
    const double fondo = writer.pageLayout().paintRect(QPageLayout::Millimeter).height();
    constexpr double kRiga = 4.2;
    double y = fondo;
    const auto scrivi = [&](const QFont& font, double x, double yy, const QString& t) {
        painter.setFont(font);
        painter.drawText(QPointF(x * k, yy * k), t);
    };
    const auto intestazione = [&] {
        scrivi(titolo, 60, 8, testata.titolo);
        scrivi(titolo, 150, 18, testata.data);
        scrivi(grassetto, 4, 28, testata.titoloCliente);
        scrivi(normale, 85, 28, testata.codiceCliente);
        y = 28;
        for (const QString& t : testata.righeCliente) {
            scrivi(normale, 4, y += kRiga, t);
        }
        scrivi(grassetto, 110, 28, testata.titoloDestinatario);
        scrivi(normale, 110, 33, testata.destinatario);
        scrivi(normale, 1, 63, testata.titoloCodice);
        scrivi(normale, 37, 63, testata.titoloDescrizione);
        scrivi(normale, 172, 63, testata.titoloQuantita);
        y = 66;
    };
    const auto riga = [&](const QFont& font, double x, const QString& t) {
        if (y + kRiga > fondo) {
            writer.newPage();
            intestazione();
        }
        scrivi(font, x, y += kRiga, t);
    };
    intestazione();
    for (const velmora::Riga_Ordine& r : righe) {
        riga(normale, 1, r.codice);
        scrivi(normale, 37, y, r.descrizione.toString());
        scrivi(normale, 172, y, velmora::Format_Number(r.qta.toDouble(), maschera));
        for (const QString& nota : r.noteRiga.toString().split(QStringLiteral("\r\n"))) {
            riga(normale, 37, nota);
        }
    }
    riga(grassetto, 0, testata.titoloNote);
    riga(normale, 22, testata.note);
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
        std::fputs("usage: bench_ordine_file --home DIR [--sizes 100,1000,10000] [--runs N] [--archive N]\n",
                   stderr);
        return 2;
    }
    std::vector<int> dimensioni;
    for (const QString& n : option("--sizes", QStringLiteral("100,1000,10000")).split(QLatin1Char(','))) {
        dimensioni.push_back(n.toInt());
    }
    const int runs = std::max(1, option("--runs", QStringLiteral("11")).toInt());
    const int archivio = option("--archive", QStringLiteral("2000")).toInt();

    QTemporaryDir copia;
    const QString root = copia.filePath(QStringLiteral("VELMORA"));
    QDir().mkpath(root + QStringLiteral("/ORDERS"));
    const velmora::InstallFolder sorgente(home);
    if (!QFile::copy(sorgente.path(QStringLiteral("DATI.IDB")), root + QStringLiteral("/DATI.IDB"))) {
        std::fprintf(stderr, "cannot copy the database of %s\n", qPrintable(home));
        return 1;
    }

    velmora::ScriptedBoxes boxes;
    velmora::ScriptedShell shell;
    velmora::SystemClock clock;
    velmora::Sessione sessione(velmora::InstallFolder(root), boxes, shell, clock);
    velmora::Gestione_Cliente gestione(sessione);
    try {
        sessione.Connetti();
        if (!gestione.Listino_Presente()) {
            std::fputs("no customer has signed in on this database\n", stderr);
            return 1;
        }
        gestione.Riprendi_Cliente();
        if (sessione.Terminata()) {
            std::fprintf(stderr, "the customer cannot be taken up: %s\n",
                         qPrintable(boxes.shown().join(" | ")));
            return 1;
        }
        sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());

        std::vector<QString> codici;
        {
            velmora::db::Statement query(
                sessione.Connessione(),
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

        std::printf("median of %d runs; memory: growth of the resident set during the call\n\n", runs);
        std::printf("%6s %6s %10s %9s %10s %9s %7s %10s %9s\n", "lines", "pages", "files ms", "files MB",
                    "bound ms", "bound MB", "ratio", "ms/line", "PDF MB");
        std::vector<double> tempi;
        for (const int n : dimensioni) {
            velmora::Ordine ordine(sessione);
            ordine.Cancella_Ordine();
            for (int i = 0; i < n; ++i) {
                velmora::Riga_Ordine riga;
                riga.cliente = sessione.Cliente().Codice_Cliente();
                riga.progr = i + 1;
                riga.codice = codici[static_cast<size_t>(i) % codici.size()];
                riga.descrizione = QStringLiteral("Article %1 with a description of ordinary length").arg(i);
                riga.qta = 1.0 + i % 17;
                riga.prezzo = 12.5;
                QStringList nota{QStringLiteral("Deliver together with the pallet number %1").arg(i)};
                for (int j = 1; j <= i % 3; ++j) {
                    nota << QStringLiteral("further line %1 of the note").arg(j);
                }
                riga.noteRiga = nota.join(QStringLiteral("\r\n"));
                ordine.Memorizza_Riga(riga);
            }
            ordine.Salva_Testata(QStringLiteral("Warehouse 2\nUnit 4, Riverside Park\nLeeds"),
                                 QStringLiteral("Please deliver in the morning."));
            const std::optional<velmora::Dati_Stampa> testata =
                velmora::Leggi_Dati_Stampa(sessione, gestione);

            std::vector<double> fileMs, fileMb, limiteMs, limiteMb;
            int pagine = 0;
            qint64 byte = 0;
            const QString percorsoLimite = copia.filePath(QStringLiteral("limite.pdf"));
            // One run of each first, not measured: the engine cleans up the lines of the order
            // before while the new ones are first read, and the fonts are loaded.
            for (int r = -1; r < runs; ++r) {
                const Misura limite = Misura_Di([&] { Limite_Inferiore(sessione, *testata, percorsoLimite); });
                std::optional<velmora::File_Ordine> scritti;
                const Misura file = Misura_Di([&] { scritti = velmora::Crea_File_Ordine(sessione, gestione); });
                if (r >= 0) {
                    limiteMs.push_back(limite.ms);
                    limiteMb.push_back(limite.mb);
                    fileMs.push_back(file.ms);
                    fileMb.push_back(file.mb);
                }
                pagine = scritti->pagine;
                byte = QFileInfo(scritti->pdf).size();
                // The next run's name is free at once: no run waits for the next second. The
                // text files stay, under other names, for the favourites below.
                QFile::remove(scritti->pdf);
                QFile::rename(scritti->testo, root + QStringLiteral("/ORDERS/bench_%1_%2.txt").arg(n).arg(r));
            }
            const double ms = Mediana(fileMs);
            tempi.push_back(ms);
            std::printf("%6d %6d %10.1f %9.1f %10.1f %9.1f %7.2f %10.3f %9.2f\n", n, pagine, ms,
                        Mediana(fileMb), Mediana(limiteMs), Mediana(limiteMb), ms / Mediana(limiteMs),
                        ms / std::max(1, n), byte / 1048576.0);
            std::fflush(stdout);
        }
        for (size_t i = 1; i < tempi.size(); ++i) {
            std::printf("time of %d lines / time of %d lines: %.2f (lines x%.0f)\n", dimensioni[i],
                        dimensioni[i - 1], tempi[i] / tempi[i - 1],
                        double(dimensioni[i]) / std::max(1, dimensioni[i - 1]));
        }
        velmora::Ordine(sessione).Cancella_Ordine();

        velmora::Esito_Preferiti esito;
        const Misura tutti = Misura_Di([&] { esito = velmora::Segna_Preferiti(sessione, QString()); });
        std::printf("favourites from all %d text files (%d codes, %d rows marked): %.1f ms\n", esito.file,
                    esito.codici, esito.segnati, tutti.ms);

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
                Misura_Di([&] { righe = velmora::Leggi_Archivio(root + QStringLiteral("/ORDERS")).size(); }).ms);
        }
        std::printf("archive list of %zu PDFs: %.1f ms\n", righe, Mediana(lista));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(velmora::Testo_Errore(e)));
        return 1;
    }
    sessione.Connessione().close(true);
    return 0;
}
