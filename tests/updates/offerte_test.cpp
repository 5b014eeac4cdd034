// The update dialog's rules without a window: sizes, the estimate, the option rules, the texts and
// the comparison of the pictures.
#include "updates/Offerte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Stampa_Qt.h"
#include "fixtures/Fornitore.h"
#include "updates/Scaricamento.h"

namespace velmora {
namespace {

// Kb divides by 1024 and rounds exact halves to the even neighbour. So 512 bytes (0.5 KB) gives 0,
// 1536 (1.5) gives 2 and 2560 (2.5) gives 2, while 2561, just past the half, gives 3. A negative
// size gives 0.
TEST(Offerte, SizesInKbRoundHalvesToEvenAndShowGrouped) {
    const struct {
        qint64 byte;
        qint64 kb;
    } casi[] = {{-1, 0}, {0, 0}, {511, 0}, {512, 0}, {513, 1}, {1536, 2}, {2560, 2}, {2561, 3}, {40960, 40}};
    for (const auto& c : casi) {
        EXPECT_EQ(Kb(c.byte), c.kb) << c.byte;
    }
    // 250 pictures of 40 KB each.
    EXPECT_EQ(Testo_Kb(Kb(250 * 40960)), QStringLiteral("10.000 Kb "));
    // Testo_Kb groups thousands with a dot and always ends in a blank, zero included; 250 × 40960
    // bytes is exactly 10000 KB, hence "10.000 Kb ".
    EXPECT_EQ(Testo_Kb(0), QStringLiteral("0 Kb "));
    // The option text is the label, four blanks, then the count in parentheses, grouped with dots
    // the same way as the sizes.
    EXPECT_EQ(Testo_Opzione_Immagini(QStringLiteral("Update Images"), 250),
              QStringLiteral("Update Images    (250 Images)"));
    EXPECT_EQ(Testo_Opzione_Immagini(QStringLiteral("Update Images"), 12345),
              QStringLiteral("Update Images    (12.345 Images)"));
}

TEST(Offerte, EstimateFromTheSpeedTestAndItsUnknownCases) {
    // 1000 KB at 0.01 s per KB, twenty percent added: 12 seconds.
    EXPECT_EQ(
        Testo_Riepilogo(QStringLiteral("Selected Updates"), QStringLiteral("Estimated Time"), 1000, 0.01),
        QStringLiteral("Selected Updates  1.000 Kb   Estimated Time  00:00:12"));
    // Test files of 100 KB and 300 KB fetched in 0.5 s and 1.5 s: 0.005 s per KB.
    const std::optional<double> perKb = Secondi_Per_Kb(0.5, 1.5, 100 * 1024, 300 * 1024);
    // Secondi_Per_Kb works from the differences of the two fetches: one second more for 200 KB
    // more gives 1/200 s per KB, and any cost both fetches share cancels out.
    ASSERT_TRUE(perKb.has_value());
    EXPECT_DOUBLE_EQ(*perKb, 1.0 / 200);
    // Swapping the two files swaps both differences, so the quotient stays the same.
    EXPECT_DOUBLE_EQ(*Secondi_Per_Kb(1.5, 0.5, 300 * 1024, 100 * 1024), 1.0 / 200);
    // Long downloads keep counting hours.
    EXPECT_EQ(Testo_Durata(26 * 3600 + 61), QStringLiteral("26:01:01"));
    // Test files of the same size in whole KB, or one of them missing: the estimate is unknown,
    // never a division by zero.
    for (const auto& [b1, b2] :
         {std::pair<qint64, qint64>{4096, 4096}, {4096, 4400}, {-1, 8192}, {8192, -1}}) {
        // 4400 bytes rounds to 4 KB just like 4096, so the KB difference is zero; -1 marks a test
        // file that could not be fetched; either case yields no value.
        EXPECT_FALSE(Secondi_Per_Kb(0.2, 0.3, b1, b2).has_value()) << b1 << " " << b2;
    }
    // Without a speed the size is still shown and only the time turns into question marks.
    EXPECT_EQ(Testo_Riepilogo(QStringLiteral("S"), QStringLiteral("T"), 2500, std::nullopt),
              QStringLiteral("S  2.500 Kb   T  ??:??:??"));
}

TEST(Offerte, OptionRulesAndThe21DayCheck) {
    const QDate oggi(2026, 12, 10);
    // Each case gives the days since the last update, whether a newer program exists and what is
    // offered; the two strings hold one flag per option in the order database, images, news,
    // program.
    struct Caso {
        const char* cosa;
        int giorni;  // since the last update
        bool programmaNuovo;
        bool immagini;  // pictures wanted
        bool news;      // news offered
        // checked / enabled after the preparation: database, images, news, program
        QString selezionate;
        QString abilitate;
    } casi[] = {
        {"22 days: the database is offered", 22, false, false, true, "1010", "1111"},
        {"21 days: not yet", 21, false, false, true, "0010", "1111"},
        {"a newer program after a recent update", 3, true, false, false, "0001", "0111"},
        {"a newer program with an old database", 40, true, true, false, "1101", "0111"},
        {"all four: the pictures are left out", 40, true, true, true, "1011", "0011"},
        {"three without the program", 40, false, true, true, "1110", "1111"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        Offerte offerte;
        offerte.connesso = true;
        offerte.database = 2 * 1024 * 1024;
        // A size of -1 marks the news as not offered, 50 KB when it is.
        offerte.news = c.news ? 50 * 1024 : -1;
        if (c.immagini) {
            // One wanted picture of 40960 bytes, so the image option has something to offer.
            offerte.immagini.file << Immagine_Da_Scaricare{QStringLiteral("A1.JPG"), QString(), 40960};
            offerte.immagini.byte = 40960;
        }
        // The last update lies the given number of days before the reference day.
        const Opzioni_Aggiornamento o =
            Opzioni_Da_Offerte(offerte, oggi.addDays(-c.giorni), oggi, c.programmaNuovo);
        const auto bit = [](bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); };
        // The table shows the database checked only past 21 days or with the program, locked
        // whenever a newer program exists, and with all four on offer the pictures neither checked
        // nor enabled.
        EXPECT_EQ(QString() + bit(o.database.selezionata) + bit(o.immagini.selezionata) +
                      bit(o.news.selezionata) + bit(o.programma.selezionata),
                  c.selezionate);
        EXPECT_EQ(QString() + bit(o.database.abilitata) + bit(o.immagini.abilitata) + bit(o.news.abilitata) +
                      bit(o.programma.abilitata),
                  c.abilitate);
        // 2 × 1024 × 1024 bytes is exactly 2048 KB, in every case whatever else is offered.
        EXPECT_EQ(o.database.kb, 2048);
    }
    // Oltre_21_Giorni holds for a date long past and not for the same day.
    EXPECT_TRUE(Oltre_21_Giorni(QDate(1900, 1, 1), oggi));
    EXPECT_FALSE(Oltre_21_Giorni(oggi, oggi));

    // The program option's click: checked brings the database and locks it; unchecked frees it.
    Opzioni_Aggiornamento o;
    // Database 100 KB and news 7 KB, with news and program already checked when the click arrives.
    o.database.kb = 100;
    o.news.kb = 7;
    o.news.selezionata = true;
    o.programma.selezionata = true;
    // Checking the program forces the database on and disables it.
    o.Clic_Programma();
    EXPECT_TRUE(o.database.selezionata);
    EXPECT_FALSE(o.database.abilitata);
    // 107 is the database's 100 plus the news' 7.
    EXPECT_EQ(o.Kb_Selezionati(), 107);
    o.programma.selezionata = false;
    // Unchecking the program leaves the database checked but enabled again, so the user may now
    // clear it.
    o.Clic_Programma();
    EXPECT_TRUE(o.database.selezionata);
    EXPECT_TRUE(o.database.abilitata);
}

TEST(Offerte, TextsWithAndWithoutADatabase) {
    // Senza_Database takes only a language index: here 2 yields the English texts and 3 the German
    // word for never.
    const Testi_Aggiornamento inglese = Testi_Aggiornamento::Senza_Database(2);
    // No database: no update ever happened, and the date says so in the machine's language.
    EXPECT_EQ(inglese.database, QStringLiteral("Update Articles DataBase (Last Update never)"));
    EXPECT_EQ(Testi_Aggiornamento::Senza_Database(3).database,
              QStringLiteral("Update Articles DataBase (Last Update nie)"));
    EXPECT_EQ(inglese.informazioni,
              QStringLiteral("Select Upgrade. The program must have a ADSL connection to work properly."));
    EXPECT_EQ(inglese.chiusura, QStringLiteral("Download completed, click to close program"));
    EXPECT_EQ(inglese.titolo, QStringLiteral("Updates"));

    // Testi is filled from the fixture's language-0 table and the expected texts are read from
    // that same table, so the test does not depend on its wording.
    Testi testi;
    testi.Imposta(0, fixtures::Testi_Lingua(0));
    // With a database the label is the A39 text, then in parentheses the A49 text and the last
    // update day written day/month/year.
    const Testi_Aggiornamento italiano = Testi_Aggiornamento::Con_Database(testi, QDate(2026, 11, 2));
    const QHash<QString, QString> t = fixtures::Testi_Lingua(0);
    EXPECT_EQ(italiano.database, t.value(QStringLiteral("A39")) + QStringLiteral(" (") +
                                     t.value(QStringLiteral("A49")) + QStringLiteral(" 02/11/2026)"));
    EXPECT_EQ(italiano.titolo, t.value(QStringLiteral("A42")));
    EXPECT_EQ(italiano.chiusura, t.value(QStringLiteral("M7")));
    EXPECT_EQ(italiano.prefissoTempo, t.value(QStringLiteral("A48")));
}

TEST(Offerte, BeforeAnyCustomerLanguageTheMachinesLanguageSpeaks) {
    const struct {
        QLocale locale;
        int lingua;
        const char* mai;
        const char* parola;  // a word of the missing-settings text in that language
    } casi[] = {
        {QLocale(QLocale::Italian, QLocale::Switzerland), 0, "mai", "cartella"},
        {QLocale(QLocale::French, QLocale::Belgium), 1, "jamais", "dossier"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 2, "never", "folder"},
        {QLocale(QLocale::German, QLocale::Austria), 3, "nie", "Ordner"},
        {QLocale(QLocale::Spanish, QLocale::Spain), 2, "never", "folder"},
        {QLocale::c(), 2, "never", "folder"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Lingua_Sistema goes by language alone, not region: Italian 0, French 1, English 2,
        // German 3, and any other language, the C locale included, falls back to 2.
        const int lingua = Lingua_Sistema(c.locale);
        EXPECT_EQ(lingua, c.lingua);
        EXPECT_EQ(Testo_Mai(lingua), QString::fromUtf8(c.mai));
        const QString cartella = QStringLiteral("/home/anna/VELMORA");
        // Both forms of the text name FORNITORE.INI, put the folder alone on its own line and use
        // the chosen language; only the form without a database also names DATI.IDB.
        for (const bool senzaDatabase : {false, true}) {
            const QString testo = Testo_Installazione_Mancante(lingua, cartella, senzaDatabase);
            EXPECT_TRUE(testo.contains(QStringLiteral("FORNITORE.INI"))) << testo.toStdString();
            EXPECT_EQ(testo.contains(QStringLiteral("DATI.IDB")), senzaDatabase) << testo.toStdString();
            EXPECT_TRUE(testo.contains(QLatin1Char('\n') + cartella + QLatin1Char('\n'))) << testo.toStdString();
            EXPECT_TRUE(testo.contains(QString::fromUtf8(c.parola))) << testo.toStdString();
        }
    }
}

// Each test gets a fresh temporary installation with an empty IMAGES folder, removed together with
// the fixture.
class Immagini : public ::testing::Test {
protected:
    void SetUp() override {
        m_cartella = m_dir.filePath(QStringLiteral("IMAGES"));
        QDir().mkpath(m_cartella);
    }

    // Writes a local picture of the given size, made of 'x' bytes, with the given modification
    // time.
    void Locale(const QString& nome, qint64 byte, const QDateTime& ora) {
        QFile file(m_cartella + QLatin1Char('/') + nome);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(static_cast<int>(byte), 'x'));
        // Flushing before setting the time keeps buffered bytes, written later on close, from
        // moving the time again.
        file.flush();
        file.setFileTime(ora, QFileDevice::FileModificationTime);
    }

    // Builds a listing entry as the FTP client reports it; the time precision defaults to seconds.
    static FtpEntry Voce(const QString& nome, qint64 byte, const QDateTime& ora,
                         FtpEntry::TimePrecision precisione = FtpEntry::TimePrecision::Seconds) {
        FtpEntry e;
        e.name = nome;
        e.size = byte;
        e.modified = ora;
        e.precision = precisione;
        return e;
    }

    QTemporaryDir m_dir;
    QString m_cartella;
};

TEST_F(Immagini, NewChangedAndUnchangedPicturesByNameSizeAndTime) {
    const QDateTime ora(QDate(2026, 11, 20), QTime(14, 30, 16), Qt::UTC);
    Locale(QStringLiteral("SAME.JPG"), 100, ora);
    Locale(QStringLiteral("NEARLY.JPG"), 100, ora.addSecs(1));     // within the two-second steps
    Locale(QStringLiteral("OLDER.JPG"), 100, ora.addSecs(-3600));  // same size, another time
    Locale(QStringLiteral("BIGGER.JPG"), 90, ora);
    Locale(QStringLiteral("lower.jpg"), 100, ora);  // the same name in another case
    // The server gives only the minute for MINUTE.JPG and only the day for DAY.JPG, so locals at
    // 14:30:36 and two hours earlier that day count as equal; DAYOFF.JPG, a day earlier, does not.
    Locale(QStringLiteral("MINUTE.JPG"), 100, ora.addSecs(20));
    Locale(QStringLiteral("DAY.JPG"), 100, ora.addSecs(-7200));
    Locale(QStringLiteral("DAYOFF.JPG"), 100, ora.addDays(-1));
    FtpEntry cartella = Voce(QStringLiteral("sub"), 0, ora);
    // A folder in the listing is never a picture to fetch.
    cartella.type = FtpEntry::Type::Folder;
    const QList<FtpEntry> elenco = {
        Voce(QStringLiteral("SAME.JPG"), 100, ora),
        Voce(QStringLiteral("NEARLY.JPG"), 100, ora),
        Voce(QStringLiteral("OLDER.JPG"), 100, ora),
        Voce(QStringLiteral("BIGGER.JPG"), 100, ora),
        Voce(QStringLiteral("LOWER.JPG"), 100, ora),
        Voce(QStringLiteral("new.jpg"), 70, ora),
        Voce(QStringLiteral("MINUTE.JPG"), 100, QDateTime(ora.date(), QTime(14, 30), Qt::UTC),
             FtpEntry::TimePrecision::Minutes),
        Voce(QStringLiteral("DAY.JPG"), 100, QDateTime(ora.date(), QTime(0, 0), Qt::UTC),
             FtpEntry::TimePrecision::Days),
        Voce(QStringLiteral("DAYOFF.JPG"), 100, QDateTime(ora.date(), QTime(0, 0), Qt::UTC),
             FtpEntry::TimePrecision::Days),
        Voce(QStringLiteral("NOTIME.JPG"), 5, QDateTime()),
        Voce(QStringLiteral("../DATI.IDB"), 5, ora),
        cartella,
    };
    QList<int> avanzamenti;
    // The callback receives the count done after each considered entry; the total is ignored here.
    const Elenco_Immagini risultato =
        Confronta_Immagini(elenco, m_cartella, [&avanzamenti](int fatti, int) { avanzamenti << fatti; });
    QStringList nomi;
    for (const Immagine_Da_Scaricare& i : risultato.file) {
        nomi << i.nome;
    }
    // Sorted without regard to case; a name outside the folder and the sub-folder are left out.
    EXPECT_EQ(nomi, QStringList({QStringLiteral("BIGGER.JPG"), QStringLiteral("DAYOFF.JPG"),
                                 QStringLiteral("new.jpg"), QStringLiteral("NOTIME.JPG"),
                                 QStringLiteral("OLDER.JPG")}));
    // BIGGER 100, DAYOFF 100, new.jpg 70, NOTIME.JPG 5 and OLDER 100: only wanted files add to the
    // bytes.
    EXPECT_EQ(risultato.byte, 100 + 100 + 70 + 5 + 100);
    // Twelve entries are listed; the sub-folder and the name reaching outside the folder are not
    // counted, leaving 10, each reported once to the callback.
    EXPECT_EQ(risultato.elencate, 10);
    EXPECT_EQ(avanzamenti.size(), 10);
    // A picture stored in another case is replaced where it is.
    for (const Immagine_Da_Scaricare& i : risultato.file) {
        if (i.nome == QLatin1String("BIGGER.JPG")) {
            // The local path is the picture folder joined with the name.
            EXPECT_EQ(i.locale, m_cartella + QStringLiteral("/BIGGER.JPG"));
        }
    }

    // The cap: wanted pictures beyond it wait for the next update.
    const Elenco_Immagini limitato = Confronta_Immagini(elenco, m_cartella, {}, 2);
    // With a cap of 2 the first two in sorted order, BIGGER and DAYOFF, are kept for 200 bytes,
    // and the other 3 are counted as excluded.
    EXPECT_EQ(limitato.file.size(), 2);
    EXPECT_EQ(limitato.escluse, 3);
    EXPECT_EQ(limitato.byte, 200);
    // A missing local folder wants every picture.
    EXPECT_EQ(
        Confronta_Immagini({Voce(QStringLiteral("A.JPG"), 1, ora)}, m_dir.filePath(QStringLiteral("none")))
            .file.size(),
        1);
}

}  // namespace
}  // namespace velmora
