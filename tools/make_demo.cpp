// velmora-make-demo: builds a supplier database of any size, and optionally a whole demo
// installation folder around it.
//
//   velmora-make-demo --home DIR [--articles N] [--seed S] [--server DIR] [--port P] [--db-only]
//                     [--selectable] [--program FILE] [--updates-only]
//   velmora-make-demo --home DIR [--server DIR] --serve
//
// The demo's FORNITORE.INI points at the demo supplier's FTP server on 127.0.0.1, on port P or
// else on a port free when the demo is made, so that demos made side by side do not share one.
// --serve runs that server (Debian's python3-pyftpdlib) on the demo's server folder and port
// until it is ended.
//
// With a server folder the demo supplier also offers updates: a newer database and news in
// password archives, the speed-test files, article pictures (new, changed and unchanged ones)
// and a control file naming a newer program (FILE, by default the Velmora beside this tool or in
// the build tree, else this tool itself).
// --updates-only writes only those offers into the server folder, for a demo made earlier.
// The demo supplier signs its database, news and control file with a demo key made for the run
// (each .minisig beside its file) and writes that key into the demo's FORNITORE.INI, so that the
// demo always checks signatures.
#include <algorithm>
#include <unistd.h>
#include <cstdio>

#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>

#include "extras/Notizie.h"
#include "fixtures/Fornitore.h"
#include "platform/files/Cp1252.h"
#include "platform/files/Dbase.h"
#include "updates/Firma.h"

namespace {

void Scrivi(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        file.write(velmora::toCp1252(crlf));
    }
}

// A product picture: a coloured card with the article code.
void Immagine(const QString& path, const QString& codice, int indice) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((indice * 37) % 360, 60, 235));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(60, 60, 60), 3));
    painter.setBrush(QColor::fromHsv((indice * 37) % 360, 140, 200));
    painter.drawRoundedRect(QRect(60, 40, 200, 120), 18, 18);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 170, 320, 50), Qt::AlignCenter, codice);
    painter.end();
    image.save(path, "JPG", 85);
}

// A news picture: a banner with a title.
void Banner(const QString& path, const QString& titolo, int tinta) {
    QImage image(640, 300, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(tinta, 50, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(tinta, 150, 190));
    painter.drawEllipse(QPointF(560, 60), 150, 150);
    painter.setBrush(QColor::fromHsv((tinta + 40) % 360, 120, 210));
    painter.drawRoundedRect(QRectF(40, 190, 260, 70), 14, 14);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(QRect(40, 40, 560, 120), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, titolo);
    painter.end();
    image.save(path, path.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive) ? "BMP" : "JPG", 85);
}

// The supplier's logo for the contact dialog.
void Logo(const QString& path) {
    QImage image(178, 186, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 90, 50), 8));
    painter.setBrush(QColor(192, 220, 192));
    painter.drawEllipse(QRectF(14, 10, 150, 150));
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(110);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(30, 90, 50));
    painter.drawText(QRect(14, 10, 150, 150), Qt::AlignCenter, QStringLiteral("V"));
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(QRect(0, 160, 178, 26), Qt::AlignCenter, QStringLiteral("VELMORA"));
    painter.end();
    image.save(path, "JPG", 90);
}

// NEWS/NEWS.DBF with its memo file and pictures: three items in each language, in the order the
// supplier stored them (the table is read in file order).
void News(const QString& cartella) {
    QDir().mkpath(cartella);
    struct Voce {
        const char* immagine;
        const char* titoli[4];
        const char* testi[4];
    };
    // clang-format off
    const Voce voci[] = {
        {"SPRING.JPG  ",
         {"Nuovo catalogo di primavera", "Nouveau catalogue de printemps", "New spring catalogue", "Neuer Frühjahrskatalog"},
         {"Il nuovo catalogo di primavera è disponibile.\r\nPiù di 300 articoli nuovi per giardino e ferramenta.\r\nChiedete al vostro referente le condizioni di lancio.",
          "Le nouveau catalogue de printemps est disponible.\r\nPlus de 300 nouveaux articles pour le jardin et la quincaillerie.\r\nDemandez les conditions de lancement à votre interlocuteur.",
          "The new spring catalogue is out.\r\nMore than 300 new articles for garden and hardware.\r\nAsk your contact for the launch terms.",
          "Der neue Frühjahrskatalog ist da.\r\nÜber 300 neue Artikel für Garten und Eisenwaren.\r\nFragen Sie Ihren Ansprechpartner nach den Einführungskonditionen."}},
        {"",
         {"", "", "", ""},
         {"Chiusura estiva: il magazzino resta chiuso dal 10 al 23 agosto.\r\nGli ordini ricevuti in quei giorni partono il 24 agosto.",
          "Fermeture estivale : l'entrepôt est fermé du 10 au 23 août.\r\nLes commandes reçues pendant ces jours partent le 24 août.",
          "Summer closing: the warehouse is closed from 10 to 23 August.\r\nOrders received on those days leave on 24 August.",
          "Betriebsferien: das Lager ist vom 10. bis 23. August geschlossen.\r\nIn dieser Zeit eingehende Bestellungen gehen am 24. August hinaus."}},
        {"tools.bmp",
         {"Utensili professionali", "Outillage professionnel", "Professional tools", "Profi-Werkzeuge"},
         {"Nuova linea di utensili professionali con garanzia di cinque anni.\r\nSconto di lancio del 10 % fino a fine mese.",
          "Nouvelle gamme d'outils professionnels garantis cinq ans.\r\nRemise de lancement de 10 % jusqu'à la fin du mois.",
          "A new line of professional tools with a five-year guarantee.\r\nLaunch discount of 10 % until the end of the month.",
          "Neue Profi-Werkzeuglinie mit fünf Jahren Garantie.\r\nEinführungsrabatt von 10 % bis Monatsende."}},
    };
    // clang-format on
    const QDate oggi = QDate::currentDate();
    velmora::dbase::TableWriter tabella(cartella + QStringLiteral("/NEWS.DBF"), velmora::Campi_News());
    int progr = 0;
    for (int v = 0; v < 3; ++v) {
        const Voce& voce = voci[v];
        const QString immagine = QString::fromLatin1(voce.immagine).trimmed();
        for (int lingua = 0; lingua < 4; ++lingua) {
            // Each language its own picture; the table names it in capitals, whatever the file's case.
            const QString nome = immagine.isEmpty()
                                     ? QString()
                                     : immagine.left(immagine.lastIndexOf(QLatin1Char('.'))) +
                                           QString::number(lingua) +
                                           immagine.mid(immagine.lastIndexOf(QLatin1Char('.')));
            if (!nome.isEmpty()) {
                Banner(cartella + QLatin1Char('/') + nome, QString::fromUtf8(voce.titoli[lingua]), v * 110);
            }
            tabella.append({oggi.addDays(-20 * v), QString::fromUtf8(voce.testi[lingua]),
                            nome.isEmpty() ? QString() : nome.toUpper() + QStringLiteral("   "), ++progr,
                            lingua});
        }
    }
    tabella.commit();
}

// Makes a zip archive of the files of `cartella`, protected by the supplier's archive password.
bool Zip(const QString& archivio, const QString& cartella, const QStringList& file, const QString& password) {
    QFile::remove(archivio);
    QStringList argomenti{QStringLiteral("-q"), QStringLiteral("-j")};
    if (!password.isEmpty()) {
        argomenti << QStringLiteral("-P") << password;
    }
    argomenti << archivio;
    for (const QString& f : file) {
        argomenti << cartella + QLatin1Char('/') + f;
    }
    QProcess processo;
    processo.start(QStringLiteral("zip"), argomenti);
    if (!processo.waitForFinished(600000) || processo.exitCode() != 0) {
        std::fprintf(stderr, "zip %s failed: %s%s\n", qPrintable(archivio),
                     processo.readAllStandardOutput().constData(),
                     processo.readAllStandardError().constData());
        return false;
    }
    return true;
}

QByteArray Casuali(int byte, quint32 seme) {
    QRandomGenerator generatore(seme);
    QByteArray dati(byte, Qt::Uninitialized);
    for (char& c : dati) {
        c = static_cast<char>(generatore.generate() & 0xFF);
    }
    return dati;
}

bool Scrivi_Dati(const QString& path, const QByteArray& dati, const QDateTime& ora = QDateTime()) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dati) != dati.size()) {
        return false;
    }
    file.flush();
    if (ora.isValid()) {
        file.setFileTime(ora, QFileDevice::FileModificationTime);
    }
    return true;
}

// FILE.minisig beside FILE, signed with the demo supplier's key.
bool Firma(const QString& file, const velmora::Coppia_Chiavi& chiavi) {
    QFile dati(file);
    if (!dati.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(file));
        return false;
    }
    const QString commento = QStringLiteral("timestamp:%1\tfile:%2")
                                 .arg(QDateTime::currentSecsSinceEpoch())
                                 .arg(QFileInfo(file).fileName());
    return Scrivi_Dati(file + QString::fromLatin1(velmora::kEstensioneFirma),
                      velmora::Firma_Dati(dati.readAll(), chiavi, commento));
}

// UpdateKey= in [Fornitore] of the demo's FORNITORE.INI, replacing an older demo key.
bool Scrivi_Chiave(const QString& home, const QString& chiave) {
    const QString percorso = home + QStringLiteral("/FORNITORE.INI");
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(percorso));
        return false;
    }
    QStringList righe = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    righe.erase(std::remove_if(righe.begin(), righe.end(),
                               [](const QString& r) {
                                   return r.startsWith(QLatin1String("UpdateKey="), Qt::CaseInsensitive);
                               }),
                righe.end());
    const qsizetype sezione = righe.indexOf(QStringLiteral("[Fornitore]"));
    righe.insert(sezione < 0 ? righe.size() : sezione + 1, QStringLiteral("UpdateKey=") + chiave);
    if (sezione < 0) {
        righe.insert(righe.size() - 1, QStringLiteral("[Fornitore]"));
    }
    Scrivi(percorso, righe.join(QLatin1Char('\n')));
    return true;
}

// The demo supplier's updates: a newer database, news, speed-test files, pictures and a newer
// program, as the update dialog finds them on the server, signed.
bool Offerte(const QString& home, const QString& server, int articoli, quint32 seme,
             const QString& programma) {
    const QString velmora = server + QStringLiteral("/Velmora");
    const QString password = QStringLiteral("8142");
    QDir().mkpath(velmora);
    QTemporaryDir lavoro;

    // The next database: the same customers, the catalogue of the next week.
    velmora::fixtures::Dati dati = velmora::fixtures::Realistico(articoli, seme + 1);
    try {
        velmora::fixtures::Crea(lavoro.path(), dati);
    } catch (const velmora::db::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return false;
    }
    if (!Zip(velmora + QStringLiteral("/dbvelmora.zip"), lavoro.path(), {QStringLiteral("DATI.IDB")},
             password)) {
        return false;
    }

    // News in the four languages, with pictures, in the program's own dBase format.
    const QString news = lavoro.filePath(QStringLiteral("news"));
    QDir().mkpath(news);
    const char* testi[4][3] = {
        {"Nuovo catalogo autunno: oltre 300 articoli nuovi.",
         "Sconto del 10% sugli utensili fino a fine mese.", "Il magazzino resta chiuso il 24 dicembre."},
        {"Nouveau catalogue d'automne : plus de 300 articles.",
         "Remise de 10 % sur l'outillage jusqu'à la fin du mois.", "L'entrepôt est fermé le 24 décembre."},
        {"New autumn catalogue: more than 300 new articles.", "10% off tools until the end of the month.",
         "The warehouse is closed on 24 December."},
        {"Neuer Herbstkatalog: über 300 neue Artikel.", "10 % Rabatt auf Werkzeuge bis Monatsende.",
         "Das Lager bleibt am 24. Dezember geschlossen."},
    };
    const QStringList immagini = {QStringLiteral("catalogo.jpg"), QStringLiteral("sconto.jpg"), QString()};
    for (int i = 0; i < 2; ++i) {
        Immagine(news + QLatin1Char('/') + immagini[i],
                 i == 0 ? QStringLiteral("CATALOGO") : QStringLiteral("-10%"), i * 5 + 3);
    }
    try {
        velmora::dbase::TableWriter tabella(news + QStringLiteral("/NEWS.DBF"), velmora::Campi_News());
        int progr = 0;
        for (int lingua = 0; lingua < 4; ++lingua) {
            for (int n = 0; n < 3; ++n) {
                tabella.append({QDate::currentDate().addDays(-7 * n), QString::fromUtf8(testi[lingua][n]),
                                immagini[n], ++progr, lingua});
            }
        }
        tabella.commit();
    } catch (const velmora::dbase::DbaseError& e) {
        std::fprintf(stderr, "NEWS.DBF: %s\n", qPrintable(e.text()));
        return false;
    }
    if (!Zip(velmora + QStringLiteral("/nwvelmora.zip"), news,
             {QStringLiteral("NEWS.DBF"), QStringLiteral("NEWS.DBT"), immagini[0], immagini[1]}, password)) {
        return false;
    }

    // The speed test: two archives of different sizes.
    for (const auto& [nome, byte] : {std::pair{"Test1", 100 * 1024}, std::pair{"Test2", 400 * 1024}}) {
        const QString file = lavoro.filePath(QString::fromLatin1(nome) + QStringLiteral(".bin"));
        if (!Scrivi_Dati(file, Casuali(byte, byte)) ||
            !Zip(velmora + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".zip"),
                 lavoro.path(), {QString::fromLatin1(nome) + QStringLiteral(".bin")}, QString())) {
            return false;
        }
    }

    // Pictures: the installation's own, unchanged (same size and time); some of them redrawn;
    // and pictures of articles the installation has none of.
    const QString items = velmora + QStringLiteral("/Images/Items");
    QDir().mkpath(items);
    const QDir locali(home + QStringLiteral("/IMAGES"));
    int uguali = 0;
    int cambiate = 0;
    for (const QFileInfo& locale : locali.entryInfoList({QStringLiteral("*.JPG")}, QDir::Files, QDir::Name)) {
        const QString destinazione = items + QLatin1Char('/') + locale.fileName();
        QFile::remove(destinazione);
        if ((uguali + cambiate) % 10 == 9) {
            Immagine(destinazione, locale.completeBaseName() + QStringLiteral(" *"), uguali + cambiate + 100);
            QFile nuova(destinazione);
            nuova.open(QIODevice::ReadWrite);
            nuova.setFileTime(locale.lastModified().addSecs(3600), QFileDevice::FileModificationTime);
            ++cambiate;
        } else {
            QFile::copy(locale.absoluteFilePath(), destinazione);
            QFile copia(destinazione);
            copia.open(QIODevice::ReadWrite);
            copia.setFileTime(locale.lastModified(), QFileDevice::FileModificationTime);
            ++uguali;
        }
    }
    int nuove = 0;
    for (size_t i = 0; i < dati.articoli.size() && nuove < 120; ++i) {
        const QString nome = dati.articoli[i].codice + QStringLiteral(".JPG");
        if (dati.articoli[i].flagImmagine != QLatin1String("T") && !locali.exists(nome)) {
            Immagine(items + QLatin1Char('/') + nome, dati.articoli[i].codice, static_cast<int>(i) + 7);
            ++nuove;
        }
    }

    // A newer program: this build's version with the last number one higher.
    QStringList numeri = QString::fromLatin1(VELMORA_VERSION).split(QLatin1Char('.'));
    while (numeri.size() < 4) {
        numeri << QStringLiteral("0");
    }
    numeri[3] = QString::number(numeri[3].toInt() + 1);
    const QString versione = numeri.mid(0, 4).join(QLatin1Char('.'));
    QFile sorgente(programma);
    if (!sorgente.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(programma));
        return false;
    }
    const QByteArray eseguibile = sorgente.readAll();
    const QString exe = velmora + QStringLiteral("/UpdateExe");
    QDir().mkpath(exe);
    if (!Scrivi_Dati(exe + QStringLiteral("/Velmora_New"), eseguibile)) {
        return false;
    }
    const QByteArray inf =
        "; The demo supplier's program update, read by Velmora's version check.\r\n[Velmora]\r\nVersion=" +
        versione.toLatin1() +
        "\r\nFiles=1\r\n\r\n[File1]\r\nName=Velmora_New\r\nSize=" + QByteArray::number(eseguibile.size()) +
        "\r\nSHA256=" + QCryptographicHash::hash(eseguibile, QCryptographicHash::Sha256).toHex() +
        "\r\nTarget=Velmora_New\r\n";
    if (!Scrivi_Dati(exe + QStringLiteral("/UpdateVelmora.INF"), inf)) {
        return false;
    }
    const velmora::Coppia_Chiavi chiavi = velmora::Nuova_Coppia_Chiavi();
    for (const QString& file :
         {velmora + QStringLiteral("/dbvelmora.zip"), velmora + QStringLiteral("/nwvelmora.zip"),
          exe + QStringLiteral("/UpdateVelmora.INF")}) {
        if (!Firma(file, chiavi)) {
            return false;
        }
    }
    if (!Scrivi_Chiave(home, chiavi.Testo_Pubblica())) {
        return false;
    }
    std::printf(
        "Demo supplier offers: dbvelmora.zip, nwvelmora.zip (12 news), Test1.zip, Test2.zip, "
        "%d pictures (%d unchanged, %d changed, the others new), program %s; signed with the demo key %s\n",
        static_cast<int>(QDir(items).entryList(QDir::Files).size()), uguali, cambiate, qPrintable(versione),
        qPrintable(chiavi.Testo_Pubblica()));
    return true;
}

// A port of 127.0.0.1 that nobody listens on now.
quint16 Porta_Libera() {
    QTcpServer prova;
    return prova.listen(QHostAddress::LocalHost, 0) ? prova.serverPort() : 2121;
}

// The port of Host=127.0.0.1:PORT in the demo's FORNITORE.INI, 0 when there is none.
quint16 Porta_Demo(const QString& home) {
    QFile file(home + QStringLiteral("/FORNITORE.INI"));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QString& riga : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"))) {
        if (riga.startsWith(QLatin1String("Host=127.0.0.1:"), Qt::CaseInsensitive)) {
            return riga.mid(riga.indexOf(QLatin1Char(':')) + 1).trimmed().toUShort();
        }
    }
    return 0;
}

// Runs the demo supplier's FTP server in place of this process.
int Servi(const QString& home, const QString& server) {
    const quint16 porta = Porta_Demo(home);
    if (porta == 0 || !QDir(server).exists()) {
        std::fprintf(stderr, "%s is no demo installation folder with a server folder %s\n", qPrintable(home),
                     qPrintable(server));
        return 1;
    }
    std::printf("Demo supplier's FTP server: 127.0.0.1:%u, folder %s\n", porta, qPrintable(server));
    std::fflush(stdout);
    const QByteArray portaTesto = QByteArray::number(porta);
    const QByteArray cartella = QFile::encodeName(server);
    execl("/usr/bin/python3", "python3", "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", portaTesto.constData(), "-d",
          cartella.constData(), "-u", "velmora", "-P", "velmora", "-w", static_cast<char*>(nullptr));
    std::perror("velmora-make-demo: /usr/bin/python3 -m pyftpdlib (package python3-pyftpdlib)");
    return 1;
}

// The program the demo server offers as newer: the Velmora beside this tool (installed) or in
// the build tree's src folder, so that taking the update in a demo leaves a working program;
// this tool itself when neither is there.
QString Programma_Predefinito() {
    const QDir qui(QCoreApplication::applicationDirPath());
    for (const QString& percorso : {qui.filePath(QStringLiteral("Velmora")), qui.filePath(QStringLiteral("../src/Velmora"))}) {
        if (QFileInfo(percorso).isExecutable()) {
            return QFileInfo(percorso).canonicalFilePath();
        }
    }
    return QCoreApplication::applicationFilePath();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&args](const char* name, const QString& fallback) {
        const qsizetype at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    const QString home = option("--home", QString());
    const bool aiuto = args.contains(QStringLiteral("--help"));
    if (home.isEmpty() || aiuto) {
        std::fputs(
            "Usage: velmora-make-demo --home DIR [--articles N] [--seed S] [--server DIR] [--port P] "
            "[--db-only] [--selectable] [--program FILE] [--updates-only]\n"
            "  or:  velmora-make-demo --home DIR [--server DIR] --serve\n"
            "\n"
            "Makes a demo installation folder for Velmora: a supplier database, the files of a\n"
            "complete installation, pictures, news, and the demo supplier's server folder with\n"
            "updates to offer. Then start the demo supplier's FTP server with --serve and Velmora\n"
            "with VELMORA_HOME=DIR.\n"
            "\n"
            "  --home DIR        the demo installation folder\n"
            "  --articles N      articles in the database (default 5000)\n"
            "  --seed S          seed of the made-up data (default 1)\n"
            "  --server DIR      the demo supplier's server folder (default DIR/../server)\n"
            "  --port P          the FTP server's port on 127.0.0.1 (default: one free now)\n"
            "  --db-only         only the database\n"
            "  --selectable      the selectable kind of the supplier's price procedure\n"
            "  --program FILE    the newer program the server offers (default: the Velmora beside this tool\n"
            "                    or in the build tree, else this file)\n"
            "  --updates-only    only the server's update offers, for a demo made earlier\n"
            "  --serve           run the demo supplier's FTP server (python3-pyftpdlib) until\n"
            "                    it is ended, account velmora, password velmora\n"
            "  --help            print this help\n",
            aiuto ? stdout : stderr);
        return aiuto ? 0 : 2;
    }
    const int articoli = option("--articles", QStringLiteral("5000")).toInt();
    const quint32 seme = option("--seed", QStringLiteral("1")).toUInt();
    const QString server = option("--server", QDir(home).absoluteFilePath(QStringLiteral("../server")));
    const QString programma = option("--program", Programma_Predefinito());
    if (args.contains(QStringLiteral("--serve"))) {
        return Servi(home, server);
    }
    const QString portaScelta = option("--port", QString());
    const quint16 porta = portaScelta.isEmpty() ? Porta_Libera() : portaScelta.toUShort();
    if (porta == 0) {
        std::fprintf(stderr, "--port %s is no port number\n", qPrintable(portaScelta));
        return 2;
    }
    if (args.contains(QStringLiteral("--updates-only"))) {
        return Offerte(home, server, articoli, seme, programma) ? 0 : 1;
    }

    QElapsedTimer timer;
    timer.start();
    velmora::fixtures::Dati dati = velmora::fixtures::Realistico(articoli, seme);
    // The selectable kind of the price procedure, which a set-based statement can join.
    dati.proceduraSelezionabile = args.contains(QStringLiteral("--selectable"));
    const qint64 generated = timer.elapsed();
    try {
        velmora::fixtures::Crea(home, dati);
    } catch (const velmora::db::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    std::printf("Supplier database with %d articles: %s/DATI.IDB (%.1f s, of which %.1f s making the data)\n",
                articoli, qPrintable(QDir(home).absolutePath()), timer.elapsed() / 1000.0,
                generated / 1000.0);
    if (args.contains(QStringLiteral("--db-only"))) {
        return 0;
    }

    // The rest of a complete installation.
    Scrivi(home + QStringLiteral("/AGGPGM.INI"), QStringLiteral("[Installazione]\nVersione=1\n"));
    Scrivi(home + QStringLiteral("/FB2.TXT"), QStringLiteral("Firebird 3\n"));
    Scrivi(
        home + QStringLiteral("/VELMORA.INI"),
        QStringLiteral(
            "[Utente]\nNome=Mario Rossi\nSocieta=Rossi Ferramenta S.r.l.\nIndirizzo=Via dell'Industria 31\n"
            "Citta=Milano\nCap=20121\nNazione=Italia\ne-mail=mario.rossi@rossi-ferramenta.example\n"
            "Note=Consegna al mattino\nLingua=0\n"));
    // The supplier server's folders: the program uploads only into folders that exist.
    for (const char* cartella : {"Velmora/Ordini", "Velmora/BackOrders", "Velmora/AggUltimati",
                                 "Velmora/Images/Items", "Velmora/UpdateExe"}) {
        QDir(server).mkpath(QString::fromLatin1(cartella));
    }
    Scrivi(home + QStringLiteral("/FORNITORE.INI"),
           QStringLiteral("[Fornitore]\nHost=127.0.0.1:%1\nUser=velmora\nPassword=velmora\n"
                          "Email=ordini@velmora.example\nRagioneSociale=Velmora Forniture S.p.A.\n"
                          "Indirizzo=Via Europa 12\nCitta=24040 Bergamo (BG)\nTelefono=+39 035 555 0100\n"
                          "Fax=+39 035 555 0199\nLogo=LOGO.JPG\n")
               .arg(porta));
    Logo(home + QStringLiteral("/LOGO.JPG"));
    QDir().mkpath(home + QStringLiteral("/ORDERS"));
    try {
        News(home + QStringLiteral("/NEWS"));
    } catch (const velmora::dbase::DbaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    QDir().mkpath(home + QStringLiteral("/IMAGES"));
    // Every article flagged with a picture has its picture, as in a real installation; a code
    // that cannot name a file ("/" in it) has none, and the catalogue shows an empty box.
    int pictures = 0;
    for (size_t i = 0; i < dati.articoli.size(); ++i) {
        const velmora::fixtures::Articolo& a = dati.articoli[i];
        if (a.flagImmagine == QLatin1String("T") && !a.codice.contains(QLatin1Char('/'))) {
            Immagine(home + QStringLiteral("/IMAGES/") + a.codice + QStringLiteral(".JPG"), a.codice,
                     static_cast<int>(i));
            ++pictures;
        }
    }
    std::printf("Demo installation folder: %s (%d pictures); supplier server folder: %s, served on "
                "127.0.0.1:%u by velmora-make-demo --home %s --server %s --serve\n",
                qPrintable(QDir(home).absolutePath()), pictures, qPrintable(QDir(server).absolutePath()), porta,
                qPrintable(QDir(home).absolutePath()), qPrintable(QDir(server).absolutePath()));
    return Offerte(home, server, articoli, seme, programma) ? 0 : 1;
}
