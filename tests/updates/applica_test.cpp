// Applying the downloads: a new database that carries the order across, bad archives that change
// nothing, an order that cannot be saved, news, the program marker, an abort.
#include "updates/Applica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Aggiornamento_Test.h"
#include "Minisign.h"
#include "output/Invio.h"
#include "platform/ftp/FtpConfig.h"
#include "updates/Scaricamento.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

// The program around the applying step, as tests see it: every call recorded in order; the update
// notice really goes to the server.
class Registro final : public Operazioni_Applica {
public:
    // Keeps the session by reference, so a Registro must be built again whenever the test opens a
    // new session, as the first test does with `secondo` after Apri_Sessione.
    explicit Registro(Sessione& sessione) : m_sessione(sessione) {}

    void Svuota_News() override { chiamate << QStringLiteral("Svuota_News"); }
    void Mostra_News() override { chiamate << QStringLiteral("Mostra_News"); }
    // Always reports success, so whenever the applying step calls it, Esito_Applica::programma
    // comes back holding true, as the first test expects.
    bool Aggiorna_Programma() override {
        chiamate << QStringLiteral("Aggiorna_Programma");
        return true;
    }
    // Reads the FTP account from the installation folder at each call and sends the real notice.
    // The first test then finds exactly one file in Velmora/AggUltimati on the server, while the
    // failing cases find none there.
    bool Segnala_Aggiornamento() override {
        chiamate << QStringLiteral("Segnala_Aggiornamento");
        FtpClient ftp(readFtpAccount(m_sessione.Cartella()));
        return velmora::Segnala_Aggiornamento(m_sessione, ftp);
    }
    void Conserva_Modifiche() override { chiamate << QStringLiteral("Conserva_Modifiche"); }
    void Rilascia_Tabelle() override { chiamate << QStringLiteral("Rilascia_Tabelle"); }
    void Riapri_Tabelle() override { chiamate << QStringLiteral("Riapri_Tabelle"); }
    // Step names such as "unpacking", "checked", "saved", "replaced" and "news" land in the same
    // list as the overridden calls. This lets one comparison check how the steps and the callbacks
    // interleave.
    void Passo(const QString& nome) override { chiamate << nome; }

    QStringList chiamate;

private:
    Sessione& m_sessione;
};

// Each test starts signed in, with the server started while the database was closed and the
// connection opened again afterwards (Prepara).
class Applica : public test::Aggiornamento_Test {
protected:
    void SetUp() override { Prepara(); }

    // Opens a connection of its own on DATI.IDB on disk and counts NUOVO-1, the article that only
    // Nuovo_Database adds. It returns true only when exactly one such row exists, telling the
    // supplier's new database apart from the installed one.
    bool Database_Nuovo() {
        db::Connection db;
        db.open(m_root + QStringLiteral("/DATI.IDB"));
        db::Statement q(db, QStringLiteral("SELECT COUNT(*) FROM T_AN7 WHERE ART_CODICE = 'NUOVO-1'"));
        const bool nuovo = q.first() && q.value(0).toInt() == 1;
        q.closeCursor();
        db.close(false);
        return nuovo;
    }

    // The archives as the dialog's downloads leave them.
    void Scarica(const Selezione& scelta) {
        // Downloads from the test server into the installation folder, just as the dialog would.
        // In these tests the first Selezione field brings dbvelmora.zip and the third brings
        // nwvelmora.zip. Any download error fails the test at once.
        FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
        const Esito_Scaricamento esito = Scarica_Aggiornamenti(ftp, m_sessione->Cartella(), scelta, nullptr);
        ASSERT_TRUE(esito.errori.isEmpty()) << esito.errori.join(QLatin1Char('\n')).toStdString();
    }

    // The picture sits under img/ in the archive, yet after applying it is listed among the NEWS
    // files. `tabella` lets a test tell the new NEWS.DBF from an old one by its content.
    void Offri_News(const QByteArray& tabella = "news table") {
        Crea_Zip(m_server->Path(QStringLiteral("Velmora/nwvelmora.zip")),
                {{QStringLiteral("NEWS/NEWS.DBF"), tabella},
                 {QStringLiteral("NEWS/NEWS.DBT"), "memo"},
                 {QStringLiteral("img/saldi.jpg"), "picture"}});
    }

    // Files only, sorted by name, so that lists can be compared in a stable order.
    QStringList News() const {
        return QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(Applica, ANewDatabaseCarriesA300LineOrderToTheNextSignIn) {
    Ordine_Lungo300();
    const QStringList prima = Righe_Dell_Ordine(m_sessione->Connessione());
    // 300 lines plus the one header that Righe_Dell_Ordine appends as "T|…" gives 301.
    ASSERT_EQ(prima.size(), 301);
    Offri_Database();
    Offri_News();
    Scarica(Selezione{true, false, true, true});
    Registro registro(*m_sessione);
    QSignalSpy chiusura(m_sessione.get(), &Sessione::Chiusura_Richiesta);

    // The second argument is the abort flag (the abort test passes true). The third is the closing
    // message, which is the only box expected here.
    const Esito_Applica esito =
        Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("Download completed"), registro);

    EXPECT_TRUE(esito.risultato);
    EXPECT_EQ(esito.database.esito, Esito_Database::Sostituito) << esito.database.dettaglio.toStdString();
    EXPECT_TRUE(esito.news);
    EXPECT_EQ(esito.programma, std::optional<bool>(true));
    EXPECT_EQ(esito.notifica, std::optional<bool>(true));
    // The fixed order: the order saved before the database is let go, the database before the
    // news, the program after both, the notice before the closing message, the end of the
    // program before the news page.
    EXPECT_EQ(
        registro.chiamate,
        QStringList(
            {QStringLiteral("unpacking"), QStringLiteral("checked"), QStringLiteral("Conserva_Modifiche"),
             QStringLiteral("saved"), QStringLiteral("Rilascia_Tabelle"), QStringLiteral("replaced"),
             QStringLiteral("Svuota_News"), QStringLiteral("news"), QStringLiteral("Aggiorna_Programma"),
             QStringLiteral("Segnala_Aggiornamento"), QStringLiteral("Mostra_News")}));
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Download completed")});
    EXPECT_EQ(chiusura.count(), 1);
    EXPECT_TRUE(m_sessione->Terminata());
    // A replaced database ends the session and leaves the connection closed; the program must
    // start again.
    EXPECT_FALSE(m_sessione->Connessione().isOpen());
    EXPECT_TRUE(Database_Nuovo());
    // The 300 lines wait in App_Ordini.DBF; the header is not counted among its records.
    EXPECT_EQ(Righe_Salvate(), 300);
    EXPECT_EQ(Sul_Server(QStringLiteral("Velmora/AggUltimati")),
              QStringList{QStringLiteral("01001_20261210_093005.INI")});
    EXPECT_EQ(News(), QStringList({QStringLiteral("NEWS.DBF"), QStringLiteral("NEWS.DBT"),
                                   QStringLiteral("saldi.jpg")}));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/dbvelmora.zip")));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/nwvelmora.zip")));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/AGGNEW.TXT")));
    // No temporary entry whose name starts with "." is left in the installation folder.
    EXPECT_TRUE(Nascosti().isEmpty()) << Nascosti().join(QLatin1Char(' ')).toStdString();

    // Another database arrives before anyone signed in on this one (it has no order tables): the
    // order waiting in the dBase tables stays there.
    m_boxes.clear();
    Offri_Database();
    Scarica(Selezione{true, false, false, false});
    // A fresh session stands for the next start, which is why the Registro is made again on it.
    Apri_Sessione();
    Registro secondo(*m_sessione);
    const Esito_Applica ancora = Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("again"), secondo);
    EXPECT_EQ(ancora.database.esito, Esito_Database::Sostituito) << ancora.database.dettaglio.toStdString();
    // This database was never signed into and has no order tables, so the save step is skipped and
    // the 300 waiting records stay untouched.
    EXPECT_FALSE(secondo.chiamate.contains(QStringLiteral("saved")));
    EXPECT_EQ(Righe_Salvate(), 300);

    // The next sign-in finds the order as it was, value for value, at the prices it was taken at.
    Prossimo_Accesso();
    EXPECT_EQ(Righe_Dell_Ordine(m_sessione->Connessione()), prima);
    // 0 rather than -1: the table file is still there, but its records were taken back into the
    // order.
    EXPECT_EQ(Righe_Salvate(), 0);
}

TEST_F(Applica, ABadDatabaseArchiveChangesNothing) {
    Ordine_Lungo300(12);
    const QStringList prima = Righe_Dell_Ordine(m_sessione->Connessione());
    const QString archivio = m_root + QStringLiteral("/dbvelmora.zip");
    // A valid archive written straight into the installation folder, kept as `buono` to derive the
    // broken variants from.
    Crea_Zip(archivio, {{QStringLiteral("DATI.IDB"), Nuovo_Database()}});
    const QByteArray buono = Leggi_File(archivio);
    QByteArray capovolto = buono;
    // Flips bit 0x10 of the middle byte; for a 1000-byte archive that is byte 500.
    capovolto[capovolto.size() / 2] = static_cast<char>(capovolto[capovolto.size() / 2] ^ 0x10);
    // A database without most of the supplier's tables.
    QTemporaryDir altro;
    {
        // The block ends the connection's life before the file is read back as `monco`.
        db::Connection db;
        db.create(altro.filePath(QStringLiteral("DATI.IDB")));
        db.executeImmediate(QStringLiteral("CREATE TABLE T_AN4 (CLI_CODICE INTEGER)"));
    }
    const QByteArray monco = Leggi_File(altro.filePath(QStringLiteral("DATI.IDB")));

    // `prepara` writes one kind of broken dbvelmora.zip, and `dettaglio` is a piece the result's
    // detail text must contain.
    const struct Caso {
        const char* cosa;
        std::function<void()> prepara;
        const char* dettaglio;
    } casi[] = {
        {"truncated", [&] { Scrivi(archivio, buono.left(buono.size() / 2)); }, ""},
        {"a flipped bit", [&] { Scrivi(archivio, capovolto); }, ""},
        {"wrong password",
         [&] {
             // The same good database, but protected by a password other than the default one that
             // Crea_Zip uses.
             Crea_Zip(archivio, {{QStringLiteral("DATI.IDB"), Nuovo_Database()}}, QStringLiteral("1234"));
         },
         "password"},
        {"not a database",
         [&] {
             Crea_Zip(archivio, {{QStringLiteral("DATI.IDB"), QByteArray(200000, 'z')}});
         },
         ""},
        {"without the supplier's tables",
         [&] {
             Crea_Zip(archivio, {{QStringLiteral("DATI.IDB"), monco}});
         },
         "T_AN7"},
        {"no database inside",
         [&] {
             Crea_Zip(archivio, {{QStringLiteral("readme.txt"), "x"}});
         },
         "holds no DATI.IDB"},
        {"an empty download", [&] { Scrivi(archivio, QByteArray()); }, "empty"},
    };
    // All cases run on one session and compare against the same `prima`. This holds only because
    // each failure leaves the database and the order exactly as they were.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        c.prepara();
        m_boxes.clear();
        Registro registro(*m_sessione);
        const Esito_Applica esito =
            Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("closing"), registro);
        EXPECT_FALSE(esito.risultato);
        EXPECT_EQ(esito.database.esito, Esito_Database::Archivio_Non_Valido);
        EXPECT_TRUE(esito.database.dettaglio.contains(QLatin1String(c.dettaglio)))
            << esito.database.dettaglio.toStdString();
        EXPECT_EQ(m_boxes.shown(),
                  QStringList{QStringLiteral("DataBase not valid! Please repeat Download!")});
        // No notice, no closing message, the program goes on with its database and its order.
        EXPECT_FALSE(esito.notifica.has_value());
        EXPECT_FALSE(m_sessione->Terminata());
        ASSERT_TRUE(m_sessione->Connessione().isOpen());
        EXPECT_EQ(Righe_Dell_Ordine(m_sessione->Connessione()), prima);
        // -1: no saved copy was ever written, so the archive is judged before the order is saved.
        EXPECT_EQ(Righe_Salvate(), -1);
        // The broken archive is deleted after each failure, so every case writes its own afresh.
        EXPECT_FALSE(QFileInfo::exists(archivio));
        EXPECT_TRUE(Nascosti().isEmpty()) << Nascosti().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(Sul_Server(QStringLiteral("Velmora/AggUltimati")).isEmpty());
    }
    EXPECT_FALSE(Database_Nuovo());
}

TEST_F(Applica, AnOrderThatCannotBeSavedKeepsTheOldDatabase) {
    Ordine_Lungo300(5);
    const QStringList prima = Righe_Dell_Ordine(m_sessione->Connessione());
    Crea_Zip(m_root + QStringLiteral("/dbvelmora.zip"), {{QStringLiteral("DATI.IDB"), Nuovo_Database()}});
    // The lines table cannot take its memo file: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/App_Ordini.DBT/x")));
    Registro registro(*m_sessione);
    const Esito_Applica esito =
        Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("closing"), registro);
    EXPECT_FALSE(esito.risultato);
    EXPECT_EQ(esito.database.esito, Esito_Database::Ordine_Non_Salvato);
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown().first().startsWith(
        QStringLiteral("The order in progress could not be saved: the DataBase was not replaced!")));
    // The failed save stops the run before the tables are let go, so the open database stays in
    // use.
    EXPECT_FALSE(registro.chiamate.contains(QStringLiteral("Rilascia_Tabelle")));
    EXPECT_FALSE(m_sessione->Terminata());
    ASSERT_TRUE(m_sessione->Connessione().isOpen());
    EXPECT_EQ(Righe_Dell_Ordine(m_sessione->Connessione()), prima);
    EXPECT_FALSE(Database_Nuovo());
    EXPECT_FALSE(esito.notifica.has_value());
}

TEST_F(Applica, NewsAloneKeepTheProgramRunningAndABadNewsArchiveKeepsTheOldNews) {
    QDir().mkpath(m_root + QStringLiteral("/NEWS"));
    Scrivi(m_root + QStringLiteral("/NEWS/NEWS.DBF"), "old news");
    Scrivi(m_root + QStringLiteral("/NEWS/old.jpg"), "old picture");

    // A news archive that does not unpack: the old news stay, the archive goes.
    Scrivi(m_root + QStringLiteral("/nwvelmora.zip"), "PK garbage");
    Registro cattivo(*m_sessione);
    const Esito_Applica male = Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("closing"), cattivo);
    EXPECT_FALSE(male.news);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("News not valid! Please repeat Download!")});
    EXPECT_EQ(News(), QStringList({QStringLiteral("NEWS.DBF"), QStringLiteral("old.jpg")}));
    // A news archive that does not unpack causes no callback at all, not even Svuota_News; that is
    // why the old news files are still there.
    EXPECT_TRUE(cattivo.chiamate.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/nwvelmora.zip")));

    m_boxes.clear();
    Offri_News("new news");
    Scarica(Selezione{false, false, true, false});
    Registro registro(*m_sessione);
    const Esito_Applica esito =
        Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("closing"), registro);
    // News alone do not count as a result that ends the program: the session stays open and no
    // order is saved (-1).
    EXPECT_FALSE(esito.risultato);
    EXPECT_TRUE(esito.news);
    EXPECT_EQ(registro.chiamate, QStringList({QStringLiteral("Svuota_News"), QStringLiteral("news"),
                                              QStringLiteral("Mostra_News")}));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    // old.jpg is gone even though Registro::Svuota_News only records its name, so the applying
    // step itself replaces the folder's contents.
    EXPECT_EQ(News(), QStringList({QStringLiteral("NEWS.DBF"), QStringLiteral("NEWS.DBT"),
                                   QStringLiteral("saldi.jpg")}));
    EXPECT_EQ(Leggi_File(m_root + QStringLiteral("/NEWS/NEWS.DBF")), QByteArray("new news"));
    EXPECT_FALSE(m_sessione->Terminata());
    EXPECT_TRUE(m_sessione->Connessione().isOpen());
    EXPECT_EQ(Righe_Salvate(), -1);
}

TEST_F(Applica, AnAbortDeletesThePartialArchiveAndAppliesNothing) {
    // A partial database download, left as an interrupted transfer would leave it.
    Scrivi(m_root + QStringLiteral("/dbvelmora.zip"), "partial");
    Offri_News();
    Scarica(Selezione{false, false, true, false});
    // The program marker; after an abort it must not survive either.
    Scrivi(m_root + QStringLiteral("/AGGNEW.TXT"), "x");
    const QStringList prima = News();
    Registro registro(*m_sessione);
    const Esito_Applica esito = Applica_Aggiornamenti(*m_sessione, true, QStringLiteral("closing"), registro);
    EXPECT_FALSE(esito.risultato);
    // An abort calls nothing in the program and shows nothing.
    EXPECT_TRUE(registro.chiamate.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/dbvelmora.zip")));
    // Nothing of the aborted run waits to be applied by a later one.
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/nwvelmora.zip")));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/AGGNEW.TXT")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    // A later normal run finds nothing left to apply: no news, and no program step once AGGNEW.TXT
    // is gone.
    const Esito_Applica dopo = Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("closing"), registro);
    EXPECT_FALSE(dopo.news);
    EXPECT_FALSE(dopo.programma.has_value());
    EXPECT_EQ(News(), prima);
}

TEST_F(Applica, SignedArchivesAreAppliedAndForgedOnesChangeNothing) {
    const Traduzioni traduzioni(m_sessione->Cliente());  // the customer's language, English
    QTemporaryDir chiavi;
    Minisign minisign(chiavi.path());
    // Three key pairs: the server's UpdateKey names only "fornitore" and "nuova", while "altro"
    // signs the forgeries.
    const QString fornitore = minisign.Chiave(QStringLiteral("fornitore"));
    const QString nuova = minisign.Chiave(QStringLiteral("nuova"));
    minisign.Chiave(QStringLiteral("altro"));
    // The server starts while the database is closed (see prepara()).
    m_sessione->Connessione().close(true);
    // Both keys are listed, separated by a comma, as they would be while the supplier changes
    // keys.
    Avvia_Server({}, {}, {QStringLiteral("UpdateKey=") + fornitore + QStringLiteral(",") + nuova});
    m_sessione->Connetti();
    const QString db = m_server->Path(QStringLiteral("Velmora/dbvelmora.zip"));
    const QString nw = m_server->Path(QStringLiteral("Velmora/nwvelmora.zip"));
    const QStringList newsPrima = News();
    m_sessione->Testi().Imposta(0, fixtures::Testi_Lingua(0));

    // Signed by another key, then not signed at all: refused before anything is touched.
    for (const bool firmato : {true, false}) {
        SCOPED_TRACE(firmato);
        Offri_Database();
        Offri_News();
        if (firmato) {
            minisign.Firma(db, QStringLiteral("altro"));
            // The news archive is signed in the legacy form, so both signature forms are covered.
            minisign.Firma(nw, QStringLiteral("altro"), true);
        } else {
            QFile::remove(db + QStringLiteral(".minisig"));
            QFile::remove(nw + QStringLiteral(".minisig"));
        }
        FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
        const Esito_Scaricamento scaricato =
            Scarica_Aggiornamenti(ftp, m_sessione->Cartella(), Selezione{true, false, true, false}, nullptr);
        // With no signature files on the server, each of the two archives gives one download
        // error. Signatures from an unknown key download without error and are refused only when
        // applied.
        EXPECT_EQ(scaricato.errori.size(), firmato ? 0 : 2);
        m_boxes.clear();
        Registro registro(*m_sessione);
        const Esito_Applica esito =
            Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("closing"), registro);
        EXPECT_FALSE(esito.risultato);
        EXPECT_EQ(esito.database.esito, Esito_Database::Firma_Non_Valida);
        EXPECT_FALSE(esito.news);
        EXPECT_FALSE(Database_Nuovo());
        EXPECT_EQ(News(), newsPrima);
        EXPECT_TRUE(m_sessione->Connessione().isOpen());
        // The refusal comes before the order is saved, so no saved copy exists.
        EXPECT_EQ(Righe_Salvate(), -1);
        // Told in the user's language (English here), with the reason and the log.
        ASSERT_EQ(m_boxes.shown().size(), 2) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(
            m_boxes.shown()[0].startsWith(QStringLiteral("The update dbvelmora.zip was refused")))
            << m_boxes.shown()[0].toStdString();
        EXPECT_TRUE(m_boxes.shown()[0].contains(firmato ? QStringLiteral("not a known update key")
                                                        : QStringLiteral("no signature file")))
            << m_boxes.shown()[0].toStdString();
        EXPECT_TRUE(m_boxes.shown()[1].contains(QStringLiteral("nwvelmora.zip")));
        EXPECT_TRUE(Nascosti().isEmpty());
        // Neither the archives nor their signatures stay behind to be applied later.
        for (const char* resto :
             {"dbvelmora.zip", "nwvelmora.zip", "dbvelmora.zip.minisig", "nwvelmora.zip.minisig"}) {
            EXPECT_FALSE(QFileInfo::exists(m_root + QLatin1Char('/') + QLatin1String(resto))) << resto;
        }
    }
    QFile log(m_root + QStringLiteral("/VelmoraUpdate.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The refusals are also written to VelmoraUpdate.log in the installation folder.
    EXPECT_TRUE(log.readAll().contains("Refused: dbvelmora.zip"));

    // Signed with the supplier's new key (both known while the keys change): applied.
    Offri_Database();
    Offri_News();
    // The second key named in UpdateKey is accepted just like the first.
    minisign.Firma(db, QStringLiteral("nuova"));
    minisign.Firma(nw, QStringLiteral("nuova"), true);
    Scarica(Selezione{true, false, true, false});
    m_boxes.clear();
    Registro registro(*m_sessione);
    const Esito_Applica esito =
        Applica_Aggiornamenti(*m_sessione, false, QStringLiteral("closing"), registro);
    EXPECT_TRUE(esito.risultato) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(esito.database.esito, Esito_Database::Sostituito);
    EXPECT_TRUE(esito.news);
    EXPECT_TRUE(Database_Nuovo());
}

}  // namespace
}  // namespace velmora
