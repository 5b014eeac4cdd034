// The database update against curl and unzip, in the same run, on the same server; the listing
// and comparison of many pictures; Abort in the update dialog during a download.
//
//   bench_aggiornamento [--size MB] [--runs N] [--pictures N]
//
// Starts the test FTP server (tests/fixtures/ftp_server.py) on 127.0.0.1 offering a dbvelmora.zip
// of about MB megabytes (default 50; a supplier database of 5,000 articles padded with random data,
// protected by the archive password) and measures, N times each (default 5), taking turns:
//  - the program: the download (Scarica_Aggiornamenti) and the database step (Sostituisci_Database:
//    unpacking into a temporary folder with every CRC checked, opening and checking the new
//    database, saving an order of 1,000 lines into the dBase tables, closing the old database,
//    forcing the new file to disk and renaming it into place); the old database, signed in with
//    its order, is copied back before each run and opened, outside the time;
//  - `curl` downloading the archive plus `unzip -P` unpacking it, as processes, wall time.
// Then the time to list and compare N pictures (default 20,000; half of them unchanged locally),
// and the time from Abort in the update dialog to the dialog closed, during a throttled download.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/Passi_Catalogo.h"
#include "fixtures/Fornitore.h"
#include "fixtures/Server_Ftp.h"
#include "platform/system/Boxes.h"
#include "platform/files/Dbase.h"
#include "platform/system/Shell.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"
#include "updates/Applica.h"
#include "updates/Scaricamento.h"
#include "updates/ui/Dialogo_Aggiorna.h"

namespace {

using velmora::fixtures::Server_Ftp;

double Best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QByteArray Casuali(qint64 byte, quint32 stato) {
    QByteArray dati(byte, Qt::Uninitialized);
    for (char& c : dati) {
        stato = stato * 1664525u + 1013904223u;
        c = static_cast<char>(stato >> 24);
    }
    return dati;
}

bool Esegui(const QString& programma, const QStringList& argomenti, const QString& cartella = QString()) {
    QProcess processo;
    if (!cartella.isEmpty()) {
        processo.setWorkingDirectory(cartella);
    }
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(600'000) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programma),
                     processo.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Nothing around the database step: no windows, no news page.
class Nessuna final : public velmora::Operazioni_Applica {
public:
    bool Aggiorna_Programma() override { return true; }
    bool Segnala_Aggiornamento() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    int sizeMb = 50;
    int runs = 5;
    int pictures = 20000;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--size")) {
            sizeMb = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--runs")) {
            runs = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--pictures")) {
            pictures = args[i + 1].toInt();
        }
    }
    if (sizeMb <= 0 || runs <= 0 || pictures < 0) {
        std::fprintf(stderr, "usage: bench_aggiornamento [--size MB] [--runs N] [--pictures N]\n");
        return 2;
    }

    // Servers first: a process started while a database is open would hold it.
    Server_Ftp server;
    Server_Ftp::Opzioni_Server lento;
    lento.throttleBytesPerSecond = 1024 * 1024;
    Server_Ftp slow(lento);
    if (!server.Is_Ready() || !slow.Is_Ready()) {
        std::fprintf(stderr, "FTP server: %s%s\n", qPrintable(server.Error_String()),
                     qPrintable(slow.Error_String()));
        return 1;
    }
    for (Server_Ftp* s : {&server, &slow}) {
        s->Make_Folder(QStringLiteral("Velmora/Images/Items"));
        s->Make_Folder(QStringLiteral("Velmora/UpdateExe"));
    }

    QTemporaryDir lavoro;
    const QString root = lavoro.filePath(QStringLiteral("VELMORA"));
    velmora::ScriptedBoxes boxes;
    velmora::ScriptedShell shell;
    velmora::SystemClock clock;
    velmora::fixtures::Dati dati = velmora::fixtures::Realistico(5000);
    std::printf(
        "Preparing: a signed-in installation with an order of 1,000 lines, a database archive of about "
        "%d MB...\n",
        sizeMb);
    std::fflush(stdout);
    velmora::fixtures::Installa(root, dati);
    server.Write_Supplier_Config(root);
    {
        velmora::Sessione sessione{velmora::InstallFolder(root), boxes, shell, clock};
        sessione.Connetti();
        velmora::Gestione_Cliente gestione(sessione);
        velmora::Passi_Catalogo passi(sessione, gestione, nullptr);
        gestione.Accesso_Cliente(QStringLiteral("ROSSI2024"), 0, passi);
        if (sessione.Terminata()) {
            std::fprintf(stderr, "sign-in failed: %s\n", qPrintable(boxes.shown().join(QLatin1Char('|'))));
            return 1;
        }
        velmora::db::Statement ins(
            sessione.Connessione(),
            QStringLiteral(
                "INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, PREZZO, QTA, IMPORTO, "
                "NOTE_RIGA, PESO, MC) VALUES (1001, :P, :C, :D, :M, 'PZ', :PR, :Q, :I, :N, 1.5, 0.01)"));
        for (int p = 1; p <= 1000; ++p) {
            ins.set(QStringLiteral("P"), p);
            ins.set(QStringLiteral("C"), dati.articoli[static_cast<size_t>(p)].codice);
            ins.set(QStringLiteral("D"), QStringLiteral("Articolo numero %1 con una descrizione").arg(p));
            ins.set(QStringLiteral("M"),
                    p % 3 ? QVariant() : QVariant(QStringLiteral("nota\r\nseconda riga")));
            ins.set(QStringLiteral("PR"), 10.5 + p);
            ins.set(QStringLiteral("Q"), 2.0);
            ins.set(QStringLiteral("I"), 2 * (10.5 + p));
            ins.set(QStringLiteral("N"), p % 4 ? QVariant() : QVariant(QStringLiteral("consegna\nal piano")));
            ins.execute();
        }
        sessione.Connessione().commitRetaining();
        sessione.Connessione().close(true);
    }
    const QString modello = lavoro.filePath(QStringLiteral("signed-in.IDB"));
    QFile::copy(root + QStringLiteral("/DATI.IDB"), modello);

    // The supplier's next database, padded with incompressible data to the archive's size.
    const QString nuova = lavoro.filePath(QStringLiteral("nuovo"));
    velmora::fixtures::Crea(nuova, velmora::fixtures::Realistico(5000, 2));
    {
        velmora::db::Connection db;
        db.open(nuova + QStringLiteral("/DATI.IDB"));
        db.executeImmediate(QStringLiteral("CREATE TABLE RIEMPITIVO (N INTEGER, DATI BLOB SUB_TYPE 0)"));
        db.commit();
        velmora::db::Statement riga(db, QStringLiteral("INSERT INTO RIEMPITIVO (N, DATI) VALUES (:N, :D)"));
        const qint64 blocco = 256 * 1024;
        for (int n = 0; qint64(n) * blocco < qint64(sizeMb) * 1024 * 1024 * 96 / 100; ++n) {
            riga.set(QStringLiteral("N"), n);
            riga.set(QStringLiteral("D"), Casuali(blocco, static_cast<quint32>(n + 1)));
            riga.execute();
        }
        db.close(true);
    }
    const QString archivio = server.Path(QStringLiteral("Velmora/dbvelmora.zip"));
    if (!Esegui(QStringLiteral("zip"),
                {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("8142"), archivio,
                 QStringLiteral("DATI.IDB")},
                nuova)) {
        return 1;
    }
    QFile::copy(archivio, slow.Path(QStringLiteral("Velmora/dbvelmora.zip")));
    const qint64 byteArchivio = QFileInfo(archivio).size();
    std::printf("dbvelmora.zip: %.1f MB (database %.1f MB)\n\n", byteArchivio / 1048576.0,
                QFileInfo(nuova + QStringLiteral("/DATI.IDB")).size() / 1048576.0);

    std::vector<double> nostri, loro;
    const QString url =
        QStringLiteral("ftp://velmora:kubreh4@127.0.0.1:%1/Velmora/dbvelmora.zip").arg(server.Port());
    for (int run = 0; run < runs; ++run) {
        // The program, from the download to the new database in place.
        QFile::remove(root + QStringLiteral("/DATI.IDB"));
        QFile::copy(modello, root + QStringLiteral("/DATI.IDB"));
        double ms = 0;
        {
            velmora::Sessione sessione{velmora::InstallFolder(root), boxes, shell, clock};
            sessione.Connetti();
            velmora::FtpClient ftp(server.Account());
            Nessuna operazioni;
            QElapsedTimer orologio;
            orologio.start();
            velmora::Selezione scelta;
            scelta.database = true;
            const velmora::Esito_Scaricamento scaricato =
                velmora::Scarica_Aggiornamenti(ftp, sessione.Cartella(), scelta, nullptr);
            const velmora::Risultato_Database fatto = velmora::Sostituisci_Database(sessione, operazioni);
            ms = static_cast<double>(orologio.nsecsElapsed()) / 1e6;
            if (!scaricato.errori.isEmpty() || fatto.esito != velmora::Esito_Database::Sostituito) {
                std::fprintf(stderr, "the update failed: %s %s\n",
                             qPrintable(scaricato.errori.join(QLatin1Char(' '))),
                             qPrintable(fatto.dettaglio));
                return 1;
            }
            if (velmora::dbase::TableReader(root + QStringLiteral("/App_Ordini.DBF")).storedRecordCount() !=
                1000) {
                std::fprintf(stderr, "the order was not saved whole\n");
                return 1;
            }
        }
        // curl and unzip: the download and the unpacking alone.
        QTemporaryDir curl;
        QElapsedTimer orologio;
        orologio.start();
        if (!Esegui(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-o"),
                                             curl.filePath(QStringLiteral("dbvelmora.zip")), url}) ||
            !Esegui(QStringLiteral("unzip"),
                    {QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("-P"), QStringLiteral("8142"),
                     curl.filePath(QStringLiteral("dbvelmora.zip")), QStringLiteral("-d"),
                     curl.filePath(QStringLiteral("out"))})) {
            return 1;
        }
        const double base = static_cast<double>(orologio.nsecsElapsed()) / 1e6;
        nostri.push_back(ms);
        loro.push_back(base);
        std::printf("run %d: program %.0f ms, curl + unzip %.0f ms\n", run + 1, ms, base);
        std::fflush(stdout);
    }
    std::printf("\n%-34s %12s %12s %7s %12s %12s %7s\n", "", "program ms", "curl+unzip", "ratio",
                "best prog.", "best base", "ratio");
    std::printf("%-34s %12.0f %12.0f %7.2f %12.0f %12.0f %7.2f\n", "download and apply the database",
                Median(nostri), Median(loro), Median(nostri) / Median(loro), Best(nostri), Best(loro),
                Best(nostri) / Best(loro));

    // Listing and comparing pictures: half of them the installation holds as they are.
    if (pictures > 0) {
        const QString items = server.Path(QStringLiteral("Velmora/Images/Items"));
        const QString immagini = root + QStringLiteral("/IMAGES");
        QDir().mkpath(immagini);
        const QDateTime ora(QDate(2026, 11, 1), QTime(12, 0), Qt::UTC);
        const QByteArray foto = Casuali(2048, 7);
        for (int i = 0; i < pictures; ++i) {
            const QString nome = QStringLiteral("ART%1.JPG").arg(i, 6, 10, QLatin1Char('0'));
            server.Put_File(QStringLiteral("Velmora/Images/Items/") + nome, foto, ora);
            if (i % 2 == 0) {
                QFile locale(immagini + QLatin1Char('/') + nome);
                locale.open(QIODevice::WriteOnly);
                locale.write(foto);
                locale.flush();
                locale.setFileTime(ora, QFileDevice::FileModificationTime);
            }
        }
        std::vector<double> tempi;
        int voluti = 0;
        for (int run = 0; run < runs; ++run) {
            velmora::FtpClient ftp(server.Account());
            ftp.connectAndLogIn();
            QElapsedTimer orologio;
            orologio.start();
            voluti = static_cast<int>(
                velmora::Elenca_Immagini(ftp, velmora::InstallFolder(root), nullptr).file.size());
            tempi.push_back(static_cast<double>(orologio.nsecsElapsed()) / 1e6);
        }
        std::printf("%-34s %12.0f ms median, %.0f ms best (%d listed, %d wanted)\n",
                    "list and compare pictures", Median(tempi), Best(tempi), pictures, voluti);
        QDir(items).removeRecursively();
        QDir().mkpath(items);
    }

    // Abort in the update dialog during a download, to the dialog closed.
    QFile::remove(root + QStringLiteral("/DATI.IDB"));
    slow.Write_Supplier_Config(root);
    std::vector<double> abort;
    for (int run = 0; run < runs; ++run) {
        velmora::Sessione sessione{velmora::InstallFolder(root), boxes, shell, clock};
        velmora::Dialogo_Aggiorna dialogo(sessione, velmora::Testi_Aggiornamento::Senza_Database(),
                                          QDate(1900, 1, 1), false);
        QSignalSpy pronte(&dialogo, &velmora::Dialogo_Aggiorna::Offerte_Pronte);
        QSignalSpy chiuso(&dialogo, &QDialog::finished);
        dialogo.show();
        if (!pronte.wait(120'000)) {
            std::fprintf(stderr, "the dialog offered nothing\n");
            return 1;
        }
        QTest::mouseClick(dialogo.Bottone_Ok(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return dialogo.Barra_File()->value() > 0; }, 60'000)) {
            std::fprintf(stderr, "the download did not start\n");
            return 1;
        }
        QElapsedTimer orologio;
        orologio.start();
        QTest::mouseClick(dialogo.Bottone_Interrompi(), Qt::LeftButton);
        if (chiuso.isEmpty() && !chiuso.wait(10'000)) {
            std::fprintf(stderr, "Abort did not close the dialog\n");
            return 1;
        }
        abort.push_back(static_cast<double>(orologio.nsecsElapsed()) / 1e6);
    }
    std::printf("%-34s %12.1f ms median, %.1f ms worst (%d runs)\n", "Abort to the dialog closed",
                Median(abort), *std::max_element(abort.begin(), abort.end()), runs);
    return 0;
}
