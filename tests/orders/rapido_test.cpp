// The quick order's core: line forms, reading files, matching articles, states, and the one
// durable step that stores the lines.
#include "orders/Rapido.h"

#include <QFile>
#include <QTemporaryDir>

#include "orders/Ordine_Test.h"
#include "platform/files/Cp1252.h"

namespace velmora {
namespace {

TEST(Leggi_Linea_Rapida, EveryFormGivesItsCodeQuantityAndNote) {
    struct Caso {
        const char* linea;
        const char* codice;
        const char* quantita;
        const char* intero;  // the whole line tried as a code first
        const char* nota;    // null: none
    };
    const Caso casi[] = {
        {"VT-1", "VT-1", "", "", nullptr},
        {"  VT-1  ", "VT-1", "", "", nullptr},
        {"VT-1;3", "VT-1", "3", "", nullptr},
        {"VT-1 ; 2,5 ", "VT-1", "2,5", "", nullptr},
        {"VT-1\t4", "VT-1", "4", "", nullptr},
        {"VT-1\t4\tVite zincata", "VT-1", "4", "", nullptr},
        {"VT-1 2,5", "VT-1", "2,5", "VT-1 2,5", nullptr},
        {"AB 12 3", "AB 12", "3", "AB 12 3", nullptr},
        // An order-intake line as the program writes it: the price is left aside, the note kept.
        {"VT-1;2,00000;10,56000", "VT-1", "2,00000", "", nullptr},
        {"VT-1;2,00000;10,56000#nota; con #", "VT-1", "2,00000", "", "nota; con #"},
        {"VT-1;1;descrizione#non nota", "VT-1", "1", "", nullptr},
        // CSV: commas separate fields unless the line has blanks; quotes keep a decimal comma.
        {"VT-1,3", "VT-1", "3", "", nullptr},
        {"\"VT-1\",\"2,5\"", "VT-1", "2,5", "", nullptr},
        {"\"A \"\"B\"\"\";1", "A \"B\"", "1", "", nullptr},
        {"\"AB 12\" 3", "AB 12", "3", "", nullptr},
        {";5", "", "5", "", nullptr},
        {"VT-1;", "VT-1", "", "", nullptr},
        {"801234500103", "801234500103", "", "", nullptr},
    };
    for (const Caso& caso : casi) {
        const Linea_Rapida l = Leggi_Linea_Rapida(QString::fromUtf8(caso.linea), 7);
        SCOPED_TRACE(caso.linea);
        EXPECT_EQ(l.numero, 7);
        EXPECT_EQ(l.codice, QString::fromUtf8(caso.codice));
        EXPECT_EQ(l.quantita, QString::fromUtf8(caso.quantita));
        EXPECT_EQ(l.codiceIntero, QString::fromUtf8(caso.intero));
        EXPECT_EQ(l.nota, caso.nota ? QVariant(QString::fromUtf8(caso.nota)) : QVariant());
    }
}

TEST(Leggi_Linea_Rapida, CleaningBlankLinesAndLineEnds) {
    // Byte-order marks anywhere and control characters go; tabs stay.
    EXPECT_EQ(Pulisci_Linea(u"\uFEFFVT-1\x07;\uFEFF3\x1b\u0085"), QStringLiteral("VT-1;3"));
    EXPECT_EQ(Pulisci_Linea(u"VT-1\t3"), QStringLiteral("VT-1\t3"));
    for (const char16_t* vuota : {u"", u"   ", u";;;", u"\t\t", u" , ; \"\" ", u"\u00A0"}) {
        EXPECT_TRUE(Linea_Vuota(vuota)) << QString::fromUtf16(vuota).toStdString();
    }
    EXPECT_FALSE(Linea_Vuota(u";;0"));
    const QString testo = QStringLiteral("a\r\nb\nc\rd\r\n\r\ne");
    const QList<QStringView> linee = Dividi_Linee(testo);
    ASSERT_EQ(linee.size(), 6);
    EXPECT_EQ(linee[3], u"d");
    EXPECT_TRUE(linee[4].isEmpty());
    EXPECT_EQ(linee[5], u"e");
}

TEST(Decodifica_Testo_Rapido, EncodingsAndWhatIsNoText) {
    struct Caso {
        QByteArray byte;
        QString testo;
    };
    const QString muller = QStringLiteral("MÜLLER-1;2");
    const Caso casi[] = {
        {QByteArray("\xEF\xBB\xBF") + muller.toUtf8(), muller},
        {QByteArray("\xFF\xFE") +
             QByteArray(reinterpret_cast<const char*>(muller.utf16()), muller.size() * 2),
         muller},
        {toCp1252(muller), muller},
        // Valid UTF-8 without a mark is UTF-8, not Windows-1252 read wrongly.
        {muller.toUtf8(), muller},
        {QByteArray("VT-1;1\r\n"), QStringLiteral("VT-1;1\r\n")},
        {QByteArray(), QString()},
    };
    for (const Caso& caso : casi) {
        const Testo_Rapido t = Decodifica_Testo_Rapido(caso.byte, QStringLiteral("f.txt"));
        EXPECT_TRUE(t.errore.isEmpty()) << caso.byte.toHex().toStdString();
        EXPECT_EQ(t.testo, caso.testo);
    }
    // A spreadsheet's own format or a picture: NUL bytes, or control characters everywhere.
    QByteArray zip("PK\x03\x04\x14\x00\x00\x00", 8);
    EXPECT_EQ(Decodifica_Testo_Rapido(zip, QStringLiteral("a.xlsx")).errore, QStringLiteral("A2029"));
    QByteArray controlli;
    for (int i = 0; i < 200; ++i) {
        controlli += static_cast<char>(i % 2 == 0 ? 0x01 : 'A');
    }
    const Testo_Rapido noTesto = Decodifica_Testo_Rapido(controlli, QStringLiteral("b.bin"));
    EXPECT_EQ(noTesto.errore, QStringLiteral("A2029"));
    Testi testi;
    testi.Imposta(2, fixtures::Testi_Lingua(2));
    EXPECT_EQ(Messaggio_Testo_Rapido(testi, noTesto), QStringLiteral("b.bin is not a text file."));
}

TEST(Leggi_File_Rapido, MissingTooLargeAndReadable) {
    QTemporaryDir dir;
    const Testo_Rapido mancante = Leggi_File_Rapido(dir.filePath(QStringLiteral("manca.txt")));
    EXPECT_EQ(mancante.errore, QStringLiteral("A2031"));
    EXPECT_TRUE(mancante.dettaglio.contains(QStringLiteral("manca.txt")));

    QFile grande(dir.filePath(QStringLiteral("grande.csv")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(kMassimoFile + 1));  // sparse: nothing is written
    grande.close();
    EXPECT_EQ(Leggi_File_Rapido(grande.fileName()).errore, QStringLiteral("A2030"));

    QFile buono(dir.filePath(QStringLiteral("buono.csv")));
    ASSERT_TRUE(buono.open(QIODevice::WriteOnly));
    buono.write("Codice;Quantit\xE0\r\nVT-1;2\r\n");
    buono.close();
    const Testo_Rapido letto = Leggi_File_Rapido(buono.fileName());
    EXPECT_TRUE(letto.errore.isEmpty());
    EXPECT_EQ(letto.testo, QStringLiteral("Codice;Quantità\r\nVT-1;2\r\n"));
}

TEST(File_Ordine_Rapido, TextFileBesideThePdfAndTheCustomerOfAName) {
    QTemporaryDir dir;
    QFile testo(dir.filePath(QStringLiteral("01001_20261110_120000.TXT")));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    testo.close();
    EXPECT_EQ(File_Testo_Di_Pdf(dir.filePath(QStringLiteral("01001_20261110_120000.pdf"))), testo.fileName());
    EXPECT_EQ(File_Testo_Di_Pdf(dir.filePath(QStringLiteral("00009_20261110_120000.PDF"))),
              dir.filePath(QStringLiteral("00009_20261110_120000.txt")));
    EXPECT_EQ(Cliente_Da_Nome_File(QStringLiteral("/x/01001_20261110_120000.txt")), 1001);
    EXPECT_EQ(Cliente_Da_Nome_File(QStringLiteral("123456_20261110_120000.TXT")), 123456);
    EXPECT_EQ(Cliente_Da_Nome_File(QStringLiteral("ordine.txt")), std::nullopt);
    EXPECT_EQ(Cliente_Da_Nome_File(QStringLiteral("0100_20261110_120000.txt")), std::nullopt);
}

// The order test's price list (VT-1 10,555, VT-2 100, VT-3 1,5) with barcodes, a code with a
// blank, codes differing only in case and two articles sharing a barcode.
class RapidoTest : public test::Ordine_Test {
protected:
    void SetUp() override {
        test::Ordine_Test::SetUp();
        Listino({"VT 9", "Vite con spazio", 2, 0, 0, 0, 0, 0});
        Listino({"ab-7", "Minuscolo", 3, 0, 0, 0, 0, 0});
        Listino({"AB-7", "Maiuscolo", 4, 0, 0, 0, 0, 0});
        Listino({"DOPPIO-1", "Primo", 5, 0, 0, 0, 0, 0});
        Listino({"DOPPIO-2", "Secondo", 6, 0, 0, 0, 0, 0});
        db::Connection& db = m_sessione->Connessione();
        db.executeImmediate(
            QStringLiteral("UPDATE LISTINO SET BARCODE = '801234500001' WHERE CODICE = 'VT-1'"));
        db.executeImmediate(
            QStringLiteral("UPDATE LISTINO SET BARCODE = '801234500002' WHERE CODICE = 'VT-2'"));
        db.executeImmediate(QStringLiteral(
            "UPDATE LISTINO SET BARCODE = '801234599999' WHERE CODICE STARTING WITH 'DOPPIO'"));
        db.commitRetaining();
        m_rapido = std::make_unique<Rapido>(*m_sessione, *m_ordine);
    }

    std::vector<Riga_Rapida> Leggi(const QString& testo, QString* intestazione = nullptr) {
        m_rapido->Leggi_Ordine();
        Lettura_Rapida lettura(*m_rapido, testo);
        std::vector<Riga_Rapida> righe;
        while (!lettura.Finita()) {
            lettura.Avanza(3, righe);
        }
        m_rapido->Segna_Stati(righe);
        if (intestazione) {
            *intestazione = lettura.Intestazione();
        }
        return righe;
    }

    std::unique_ptr<Rapido> m_rapido;
};

TEST_F(RapidoTest, MatchingAndStatesOfEachLine) {
    struct Caso {
        QString linea;
        Stato_Rapido stato;
        const char* codice;  // the article found, or the code as read
        double quantita;     // 0: not a good quantity
    };
    const QString lunga(10000, QLatin1Char('X'));
    const Caso casi[] = {
        {QStringLiteral("VT-1"), Stato_Rapido::Trovato, "VT-1", 1},
        {QStringLiteral("vt-3;2"), Stato_Rapido::Trovato, "VT-3", 2},  // no exact match: without case
        {QStringLiteral("Ab-7"), Stato_Rapido::Ambiguo, "Ab-7", 1},    // two codes without case
        {QStringLiteral("AB-7 2"), Stato_Rapido::Trovato, "AB-7", 2},  // an exact match wins
        {QStringLiteral("801234500002\t3"), Stato_Rapido::Trovato, "VT-2", 3},
        {QStringLiteral("8012345000029"), Stato_Rapido::Trovato, "VT-2", 1},  // with its check digit
        {QStringLiteral("8012345000028"), Stato_Rapido::Codice_Sconosciuto, "8012345000028", 1},
        {QStringLiteral("80123450000"), Stato_Rapido::Codice_Sconosciuto, "80123450000", 1},  // exact only
        {QStringLiteral("801234599999"), Stato_Rapido::Ambiguo, "801234599999", 1},
        {QStringLiteral("VT 9"), Stato_Rapido::Trovato, "VT 9", 1},
        {QStringLiteral("VT 9 4"), Stato_Rapido::Trovato, "VT 9", 4},
        {QStringLiteral("vt 9"), Stato_Rapido::Trovato, "VT 9", 1},
        {QStringLiteral("VT-1 4"), Stato_Rapido::Trovato, "VT-1", 4},
        {QStringLiteral("V T-1;1"), Stato_Rapido::Codice_Sconosciuto, "V T-1", 1},
        {QStringLiteral("ZZ-404;1"), Stato_Rapido::Codice_Sconosciuto, "ZZ-404", 1},
        {lunga, Stato_Rapido::Codice_Sconosciuto, nullptr, 1},
        {QStringLiteral(";7"), Stato_Rapido::Codice_Sconosciuto, "", 7},
        {QStringLiteral("VT-1;abc"), Stato_Rapido::Quantita_Errata, "VT-1", 0},
        {QStringLiteral("VT-1;-1"), Stato_Rapido::Quantita_Errata, "VT-1", 0},
        {QStringLiteral("VT-1;0"), Stato_Rapido::Quantita_Errata, "VT-1", 0},
        {QStringLiteral("VT-1;1e9"), Stato_Rapido::Quantita_Errata, "VT-1", 0},
        {QStringLiteral("VT-1;2.5"), Stato_Rapido::Quantita_Errata, "VT-1", 0},
        {QStringLiteral("VT-1;100000000"), Stato_Rapido::Quantita_Errata, "VT-1", 0},
        {QStringLiteral("VT-1; 2,5 "), Stato_Rapido::Trovato, "VT-1", 2.5},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.linea.left(40).toStdString());
        // Each line alone, so that no line repeats another.
        std::vector<Riga_Rapida> righe = {m_rapido->Riga(caso.linea, 1)};
        m_rapido->Segna_Stati(righe);
        const Riga_Rapida& r = righe[0];
        EXPECT_EQ(Parola_Stato(r.stato), Parola_Stato(caso.stato));
        EXPECT_EQ(r.Codice_Mostrato(), caso.codice ? QString::fromUtf8(caso.codice) : caso.linea);
        EXPECT_EQ(r.quantita.value_or(0), caso.quantita);
        EXPECT_EQ(r.Aggiungibile(), caso.stato == Stato_Rapido::Trovato);
    }
}

TEST_F(RapidoTest, AlreadyInTheOrderAndRepeatedLinesAreKeptAndFlagged) {
    Aggiungi("VT-2", 1);
    QString intestazione;
    const std::vector<Riga_Rapida> righe =
        Leggi(QStringLiteral("Codice\tQuantità\r\n\r\nVT-1\t2\r\n;;;\r\nvt-1\t3\r\nVT-2\t1\r\nVT-3;abc\r\n"
                             "VT-3;1\r\n"),
              &intestazione);
    EXPECT_EQ(intestazione, QStringLiteral("Codice\tQuantità"));
    ASSERT_EQ(righe.size(), 5u);
    // Line numbers count every line of the input, blank ones too.
    EXPECT_EQ(righe[0].linea.numero, 3);
    EXPECT_EQ(righe[4].linea.numero, 8);
    EXPECT_EQ(righe[0].stato, Stato_Rapido::Ripetuto);
    EXPECT_EQ(righe[1].stato, Stato_Rapido::Ripetuto);
    EXPECT_EQ(righe[2].stato, Stato_Rapido::Gia_In_Ordine);
    EXPECT_EQ(righe[3].stato, Stato_Rapido::Quantita_Errata);
    EXPECT_TRUE(righe[3].ripetuto);
    EXPECT_EQ(righe[4].stato, Stato_Rapido::Ripetuto);
    EXPECT_TRUE(righe[2].Aggiungibile());

    // A line alone is never a header; the same line first of many is.
    EXPECT_EQ(Leggi(QStringLiteral("Codice;Quantità")).size(), 1u);
    EXPECT_EQ(Leggi(QStringLiteral("Codice;Quantità\nVT-1")).size(), 1u);
    // A first line that is an article is no header, whatever its quantity.
    EXPECT_EQ(Leggi(QStringLiteral("VT-1;abc\nVT-2")).size(), 2u);
}

TEST_F(RapidoTest, AReadCanWaitForTheTableOfCodesWithoutCase) {
    // As the window reads: a line that needs the table stops the read until the table is read,
    // a few codes at a time.
    m_rapido->Set_Attendi_Tabella(true);
    Lettura_Rapida lettura(*m_rapido, QStringLiteral("VT-1\nvt-3;2\nVT-2\n"));
    std::vector<Riga_Rapida> righe;
    lettura.Avanza(10, righe);
    EXPECT_TRUE(lettura.Attende_Tabella());
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(lettura.Lette(), 1);
    int parti = 0;
    while (!m_rapido->Prepara_Tabella(2)) {
        ++parti;
    }
    EXPECT_EQ(parti, 4);  // eight codes, two at a time
    EXPECT_TRUE(m_rapido->Tabella_Pronta());
    lettura.Avanza(10, righe);
    EXPECT_FALSE(lettura.Attende_Tabella());
    EXPECT_TRUE(lettura.Finita());
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[1].Codice_Mostrato(), QStringLiteral("VT-3"));
    EXPECT_EQ(righe[1].quantita, 2.0);
    // Without waiting (the command line, an edit in the preview) the table is read at once.
    Rapido subito(*m_sessione, *m_ordine);
    subito.Set_Attendi_Tabella(true);
    Riga_Rapida riga = subito.Riga(QStringLiteral("vt-2"), 1);
    EXPECT_EQ(riga.Codice_Mostrato(), QStringLiteral("VT-2"));
    EXPECT_TRUE(subito.Tabella_Pronta());
}

TEST_F(RapidoTest, MoreThanTheLimitOfLinesIsRefusedAsAWhole) {
    Lettura_Rapida troppe(*m_rapido, QString(kMassimoLinee, QLatin1Char('\n')) + QStringLiteral("VT-1"));
    EXPECT_TRUE(troppe.Troppe_Linee());
    std::vector<Riga_Rapida> righe;
    troppe.Avanza(kMassimoLinee + 1, righe);
    EXPECT_TRUE(righe.empty());
    EXPECT_TRUE(troppe.Finita());
    Testi testi;
    testi.Imposta(2, fixtures::Testi_Lingua(2));
    EXPECT_EQ(
        Messaggio_Troppe_Linee(testi, troppe.Linee()),
        QStringLiteral("The text has 500.001 lines: at most 500.000 are read at once. Split it into parts."));

    Lettura_Rapida giuste(*m_rapido, QString(kMassimoLinee - 1, QLatin1Char('\n')) + QStringLiteral("VT-1"));
    EXPECT_FALSE(giuste.Troppe_Linee());
    while (!giuste.Finita()) {
        giuste.Avanza(100000, righe);
    }
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].linea.numero, kMassimoLinee);
}

TEST_F(RapidoTest, AddStoresTheGoodLinesInOneDurableStepComputedAsEveryLine) {
    Precisione(2, QStringLiteral("M"), 10, 5);
    Aggiungi("VT-3", 1);
    Aggiungi("VT-3", 1);
    m_ordine->Elimina_Riga(1001, 2);  // the highest is 1: the batch goes on from there
    const std::vector<Riga_Rapida> righe =
        Leggi(QStringLiteral("VT-1;3\nZZ;1\nVT-2;2,5\nVT-1;0\n801234500001 5\n"));
    std::vector<const Riga_Rapida*> tutte;
    for (const Riga_Rapida& r : righe) {
        tutte.push_back(&r);
    }
    const std::optional<std::vector<Riga_Ordine>> scritte = m_rapido->Aggiungi(tutte);
    ASSERT_TRUE(scritte.has_value());
    ASSERT_EQ(scritte->size(), 3u);
    EXPECT_EQ((*scritte)[0].progr, 2);
    EXPECT_EQ((*scritte)[2].progr, 4);
    // The same values as one line added through the order page's command, and as previewed.
    const int singola = Aggiungi("VT-1", 3);
    const std::optional<Riga_Ordine> attesa = m_ordine->Riga(1001, singola);
    const std::optional<Riga_Ordine> stored = m_ordine->Riga(1001, 2);
    ASSERT_TRUE(attesa && stored);
    for (const auto& [a, b] : {std::pair{stored->importo, attesa->importo},
                               {stored->peso, attesa->peso},
                               {stored->mc, attesa->mc},
                               {stored->prezzo, attesa->prezzo}}) {
        EXPECT_DOUBLE_EQ(a.toDouble(), b.toDouble());
    }
    EXPECT_DOUBLE_EQ(stored->importo.toDouble(), righe[0].importo.toDouble());
    EXPECT_DOUBLE_EQ(stored->peso.toDouble(), 39.6);  // 3 x 12 kg, plus 10 %
    EXPECT_EQ(m_ordine->Riga(1001, 4)->codice, QStringLiteral("VT-1"));
    EXPECT_DOUBLE_EQ(m_ordine->Riga(1001, 4)->qta.toDouble(), 5);
    // Durable: taking the transaction back keeps them.
    m_sessione->Connessione().rollback();
    EXPECT_EQ(m_ordine->Numero_Righe(), 5);
    // The article is in the order now: a new read says so.
    EXPECT_EQ(Leggi(QStringLiteral("VT-2"))[0].stato, Stato_Rapido::Gia_In_Ordine);
}

TEST_F(RapidoTest, ADatabaseErrorOrAStopStoresNothing) {
    Aggiungi("VT-3", 1);
    // The third line's note holds a character the database's code page cannot: the database
    // refuses that line, after two were inserted.
    const std::vector<Riga_Rapida> righe =
        Leggi(QStringLiteral("VT-1;1\nVT-2;2\nVT-1;1,00000;9,00000#nota \u03A9\nVT-2;1\n"));
    std::vector<const Riga_Rapida*> tutte;
    for (const Riga_Rapida& r : righe) {
        ASSERT_TRUE(r.Aggiungibile());
        tutte.push_back(&r);
    }
    EXPECT_THROW(m_rapido->Aggiungi(tutte), db::DatabaseError);
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);
    m_sessione->Connessione().rollback();
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);

    // Stopped half-way through a long batch: nothing either.
    std::vector<Riga_Rapida> molte = Leggi(QString(QStringLiteral("VT-1;1\n")).repeated(700));
    std::vector<const Riga_Rapida*> puntatori;
    for (const Riga_Rapida& r : molte) {
        puntatori.push_back(&r);
    }
    std::vector<qsizetype> chiamate;
    const auto ferma = [&chiamate](qsizetype fatte) {
        chiamate.push_back(fatte);
        return fatte < 512;
    };
    EXPECT_FALSE(m_rapido->Aggiungi(puntatori, ferma).has_value());
    EXPECT_EQ(chiamate, (std::vector<qsizetype>{256, 512}));
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);

    // The order goes on as before: the next batch is stored whole.
    tutte.erase(tutte.begin() + 2);
    const auto scritte = m_rapido->Aggiungi(tutte);
    ASSERT_TRUE(scritte.has_value());
    EXPECT_EQ(scritte->size(), 3u);
    EXPECT_EQ(scritte->front().progr, 2);
    EXPECT_EQ(m_ordine->Numero_Righe(), 4);
}

TEST_F(RapidoTest, OrderAgainTakesTodaysPricesAndCodesThatLeftTheListAreUnknown) {
    // An order-intake file of last month, at last month's prices, with a note and an article that
    // has since left the price list.
    const QByteArray file =
        "VT-1;2,00000;9,00000\r\nVT-2;1,50000;80,00000#consegna al mattino\r\n"
        "VT-OLD;3,00000;4,00000\r\n";
    const Testo_Rapido testo = Decodifica_Testo_Rapido(file, QStringLiteral("01001_20261110_120000.txt"));
    ASSERT_TRUE(testo.errore.isEmpty());
    const std::vector<Riga_Rapida> righe = Leggi(testo.testo);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[2].stato, Stato_Rapido::Codice_Sconosciuto);
    std::vector<const Riga_Rapida*> tutte = {&righe[0], &righe[1], &righe[2]};
    const auto scritte = m_rapido->Aggiungi(tutte);
    ASSERT_TRUE(scritte.has_value());
    ASSERT_EQ(scritte->size(), 2u);
    const std::optional<Riga_Ordine> prima = m_ordine->Riga(1001, 1);
    const std::optional<Riga_Ordine> seconda = m_ordine->Riga(1001, 2);
    EXPECT_DOUBLE_EQ(prima->prezzo.toDouble(), 10.555);
    EXPECT_DOUBLE_EQ(prima->importo.toDouble(), 21.12);
    EXPECT_DOUBLE_EQ(seconda->prezzo.toDouble(), 100);
    EXPECT_DOUBLE_EQ(seconda->qta.toDouble(), 1.5);
    EXPECT_EQ(seconda->noteRiga.toString(), QStringLiteral("consegna al mattino"));
    EXPECT_TRUE(prima->noteRiga.isNull());
}

}  // namespace
}  // namespace velmora
