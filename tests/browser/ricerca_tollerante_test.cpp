#include "browser/Ricerca_Tollerante.h"

#include <QHash>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "browser/Indice_Catalogo.h"
#include "browser/Modello_Catalogo.h"
#include "browser/Piegatura.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "catalogue/Tabelle_Lavoro.h"
#include "common/Esegui_Cli.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"

namespace velmora {
namespace {

// Pairs worked out by hand, not by the program's folding: a search text, an article's text (its
// description, or its code), and whether the search must find it.
struct Coppia {
    const char* cerca;
    const char* testo;
    bool codice;  // the text is the article's code (its description is then null)
    bool trova;
};

// clang-format off
const Coppia kCoppie[] = {
    // case and accents
    {"dübel", "Dübel zincato", false, true},
    {"DUBEL", "dübel", false, true},
    {"Dübel", "DUBEL", false, true},
    {"dubel", "Dobel", false, false},
    {"e", "caffè", false, true},
    {"É", "CAFFE", false, true},
    {"perçage", "PERCAGE", false, true},
    {"percage", "Perçage", false, true},
    {"o", "ø8", false, false},           // ø has no decomposition
    {"Ø", "ø8", false, true},
    {"hay", "L'Haÿ-les-Roses", false, true},
    {"Ÿ", "ÿ", false, true},
    {"ÿ", "Y", false, true},
    {"ß", "Straße", false, true},          // ß stays ß: no "SS"
    {"strasse", "Straße", false, false},
    {"STRASSE", "strasse", false, true},
    {"ẞ", "Straße", false, false},         // the capital sharp s is another letter
    {"æther", "ÆTHER", false, true},
    {"ae", "Æther", false, false},
    {"œuvre", "Œuvre", false, true},
    {"Œ", "cœur", false, true},
    {"oe", "Œuvre", false, false},
    {"ž", "Žuta", false, true},
    {"š", "S", false, true},
    {"du\u0308bel", "Dübel", false, true},  // a decomposed ü typed
    // letters the price list cannot hold
    {"μ", "5 µm", false, true},             // Greek mu and the micro sign fold alike
    {"Μm", "5 µM", false, true},
    {"α", "Alfa", false, false},            // Greek alpha is no Latin A
    {"Ω", "Ohm", false, false},
    {"а", "acciaio", false, false},         // Cyrillic a
    {"с", "C", false, false},               // Cyrillic es
    {"acciaio ж", "acciaio", false, false}, // every word must match
    // % and _ next to accented letters
    {"d_bel", "Dübel", false, true},
    {"dü_el", "DUBEL", false, true},
    {"m_ller", "Müller", false, true},
    {"mü%er", "Mueller", false, true},
    {"ü_", "ü", false, false},
    {"_ü", "über", false, false},
    {"ü_", "Über", false, true},
    {"%", "ÿ", false, true},
    {"caf%é", "CAFFÈ", false, true},
    {"10%", "sconto 10% netto", false, true},
    // every word, in any order
    {"zincato dübel", "Dübel zincato", false, true},
    {"DÜBEL   zincato", "dubel ZINCATO", false, true},
    {"dübel acciaio", "Dübel zincato", false, false},
    {"zinc dub", "Dübel zincato", false, true},
    {"zincato zincato", "Dübel zincato", false, true},
    // codes with blanks, hyphens, dots and slashes
    {"ve004", "VE-004", true, true},
    {"VE 004", "VE-004", true, true},
    {"ve-004", "VE-004", true, true},
    {"ve-004", "VE 004", true, true},
    {"ve.004", "VE/004", true, true},
    {"ve_004", "VE-004", true, true},
    {"004ve", "VE-004", true, false},
    {"ab1", "AB 1", true, true},
    {"a.b/1", "AB1", true, true},
    {"ab12", "AB 1", true, false},
    {"x-1.5", "X1/5", true, true},
    {"é-1", "E.1", true, true},
    {"cœ1", "CŒ-1", true, true},
    {"-", "AB1", true, false},              // nothing of a code asked: only the text itself
    {"-", "AB-1", true, true},
    {"b-1", "AB/1 ", true, true},
    {"ve%4", "VE-004", true, true},
};
// clang-format on

class RicercaTolleranteTest : public test::Sessione_Test {
protected:
    void SetUp() override {
        Crea_Database(fixtures::Minimo());
        Connetti_Sessione();
        ASSERT_TRUE(Crea_Tabella_Listino(Db(), m_boxes));
        ASSERT_TRUE(Crea_Tabelle_Ordini(Db(), m_boxes));
        Db().commit();
        Crea_Indici_Listino(Db());
    }

    db::Connection& Db() { return m_sessione->Connessione(); }

    // One article per pair, named by its barcode "P<n>"; its text is its description or its
    // code, the other column null. Codes are unique: a code that came before gets as many "#"
    // after it as it came before, which no search here looks at. One more article has neither.
    void Articoli_Delle_Coppie() {
        QHash<QString, int> codici;
        db::Statement ins(Db(), QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE, BARCODE, PREFERITI) "
                                               "VALUES (:C, :D, :B, :P)"));
        for (size_t i = 0; i < std::size(kCoppie); ++i) {
            const Coppia& c = kCoppie[i];
            QString testo = QString::fromUtf8(c.testo);
            if (c.codice) {
                testo += QString(codici[testo]++, u'#');
            }
            ins.set(QStringLiteral("C"), c.codice ? QVariant(testo) : QVariant());
            ins.set(QStringLiteral("D"), c.codice ? QVariant() : testo);
            ins.set(QStringLiteral("B"), QStringLiteral("P%1").arg(i));
            ins.set(QStringLiteral("P"), i % 2 == 0 ? QStringLiteral("T") : QStringLiteral("F"));
            ins.execute();
        }
        ins.set(QStringLiteral("C"), QVariant());
        ins.set(QStringLiteral("D"), QVariant());
        ins.set(QStringLiteral("B"), QStringLiteral("NULLI"));
        ins.set(QStringLiteral("P"), QStringLiteral("T"));
        ins.execute();
        Db().commitRetaining();
    }

    // The barcodes of every row a search gives, in its order.
    static QStringList Trovate(Query_Catalogo& query, Ordinamento ordine, const QString& testo) {
        query.Imposta_Ordine(ordine);
        query.Apri(Parametro_Ricerca(testo, true));
        while (query.Carica(500) > 0 || !query.Finita()) {
        }
        QStringList barcode;
        for (const Riga_Catalogo& r : query.Righe()) {
            barcode << r.barcode;
        }
        return barcode;
    }
};

TEST_F(RicercaTolleranteTest, FoldsAsTheTableOfPairsSays) {
    Articoli_Delle_Coppie();
    const std::shared_ptr<const Indice_Catalogo> indice = Indice_Catalogo::Costruisci(Db());
    Query_Catalogo query(Db());
    query.Imposta_Tollerante(true);
    query.Usa_Indice(indice);
    // Row by row along the order, and with every text scanned at once.
    for (const size_t soglia : {size_t{0}, Indice_Catalogo::kSogliaScansione}) {
        Indice_Catalogo::Ricerca::Imposta_Soglia(soglia);
        for (size_t i = 0; i < std::size(kCoppie); ++i) {
            const Coppia& c = kCoppie[i];
            const QString barcode = QStringLiteral("P%1").arg(i);
            for (const Ordinamento ordine : {Ordinamento::Codice, Ordinamento::Descrizione}) {
                const QStringList trovate = Trovate(query, ordine, QString::fromUtf8(c.cerca));
                ASSERT_TRUE(query.Dall_Indice());
                EXPECT_EQ(trovate.contains(barcode), c.trova)
                    << "\"" << c.cerca << "\" in \"" << c.testo << "\", order " << Numero_Ordinamento(ordine)
                    << ", scan after " << soglia;
                EXPECT_FALSE(trovate.contains(QStringLiteral("NULLI"))) << c.cerca;
            }
        }
    }
    Indice_Catalogo::Ricerca::Imposta_Soglia(Indice_Catalogo::kSogliaScansione);
    // The toggle off: the engine's search as before, case and accents counting.
    query.Imposta_Tollerante(false);
    EXPECT_EQ(Trovate(query, Ordinamento::Codice, QStringLiteral("dübel")), QStringList{QStringLiteral("P1")});
    EXPECT_TRUE(Trovate(query, Ordinamento::Codice, QStringLiteral("ve004")).isEmpty());
}

TEST_F(RicercaTolleranteTest, GivesTheOrdersRowsFilteredAndLeavesTheBarcodeOrderAlone) {
    Articoli_Delle_Coppie();
    Query_Catalogo query(Db());
    query.Usa_Indice(Indice_Catalogo::Costruisci(Db()));
    query.Imposta_Tollerante(true);
    const QString testo = QStringLiteral("e");
    for (const Ordinamento ordine : {Ordinamento::Codice, Ordinamento::Descrizione}) {
        // The rows found come in the order's sequence: as the whole table in that order gives them.
        query.Imposta_Tollerante(false);
        const QStringList tutte = Trovate(query, ordine, QString());
        query.Imposta_Tollerante(true);
        const QStringList trovate = Trovate(query, ordine, testo);
        ASSERT_GT(trovate.size(), 10);
        ASSERT_LT(trovate.size(), tutte.size());
        qsizetype dopo = -1;
        for (const QString& b : trovate) {
            const qsizetype at = tutte.indexOf(b);
            EXPECT_GT(at, dopo) << b.toStdString() << " out of order " << Numero_Ordinamento(ordine);
            dopo = at;
        }
        // A blank text: every row with a code or a description, the one with neither left out.
        EXPECT_EQ(Trovate(query, ordine, QStringLiteral("  ")), tutte);
        EXPECT_FALSE(tutte.contains(QStringLiteral("NULLI")));

        // The filter as today: the favourites among the same rows.
        Filtro_Catalogo preferiti;
        preferiti.attivo = true;
        preferiti.soloPreferiti = true;
        query.Filtro() = preferiti;
        QStringList attese;
        for (const QString& b : trovate) {
            if (b.mid(1).toInt() % 2 == 0) {
                attese << b;
            }
        }
        EXPECT_EQ(Trovate(query, ordine, testo), attese);
        query.Filtro().Azzera();
    }
    // The barcode order takes its text as before: the barcodes from "P5" on.
    query.Imposta_Ordine(Ordinamento::Barcode);
    query.Apri(Parametro_Ricerca(QStringLiteral("P5"), false));
    while (query.Carica(500) > 0) {
    }
    ASSERT_FALSE(query.Righe().empty());
    EXPECT_EQ(query.Righe().front().barcode, QStringLiteral("P5"));
    EXPECT_FALSE(query.In_Attesa_Indice());
}

TEST_F(RicercaTolleranteTest, WaitsForTheIndexInsteadOfAskingTheDatabase) {
    Articoli_Delle_Coppie();
    Query_Catalogo query(Db());
    int superato = 0;
    query.indiceSuperato = [&superato] { ++superato; };
    query.Imposta_Tollerante(true);
    query.Imposta_Ordine(Ordinamento::Descrizione);
    // No index yet: no rows, and the search says it waits.
    query.Apri(Parametro_Ricerca(QStringLiteral("dubel"), true));
    EXPECT_TRUE(query.In_Attesa_Indice());
    EXPECT_EQ(query.Carica(50), 0);
    EXPECT_TRUE(query.Righe().empty());

    query.Usa_Indice(Indice_Catalogo::Costruisci(Db()));
    query.Apri(query.Parametro());
    EXPECT_FALSE(query.In_Attesa_Indice());
    EXPECT_GT(query.Carica(1), 0);
    // The table changed under the index: the search stops and waits for it again.
    Db().executeImmediate(QStringLiteral("UPDATE LISTINO SET DESCRIZIONE = 'DÜBEL' WHERE BARCODE = 'P0'"));
    EXPECT_EQ(query.Carica(50), 0);
    EXPECT_TRUE(query.In_Attesa_Indice());
    EXPECT_EQ(superato, 1);
    EXPECT_FALSE(query.Indice());
}

TEST_F(RicercaTolleranteTest, TheMemoryGrowsByTheFoldedTextsAtMost) {
    Articoli_Delle_Coppie();
    size_t testi = 0;
    db::Statement q(Db(), QStringLiteral("SELECT CODICE, DESCRIZIONE FROM LISTINO"));
    q.open();
    while (q.next()) {
        testi += static_cast<size_t>(q.bytes(0).size() + q.bytes(1).size() + 2);
    }
    q.closeCursor();
    const std::shared_ptr<const Indice_Catalogo> indice = Indice_Catalogo::Costruisci(Db());
    // One byte for each byte of the codes and descriptions (and their ends), nothing per row.
    EXPECT_EQ(indice->Memoria_Piegata(), testi);
    EXPECT_GT(indice->Memoria(), 2 * testi);
}

// The "Aa" toggle on the catalogue page.
TEST_F(RicercaTolleranteTest, TheToggleSearchesForgivinglyAndIsRememberedPerFolder) {
    Articoli_Delle_Coppie();
    const auto barcode = [](Modello_Catalogo* modello) {
        while (modello->canFetchMore(QModelIndex())) {
            modello->fetchMore(QModelIndex());
        }
        QStringList out;
        for (int row = 0; row < modello->rowCount(); ++row) {
            out << modello->Riga(row)->barcode;
        }
        return out;
    };
    {
        Pagina_Catalogo pagina(*m_sessione);
        pagina.Titoli_Griglia();
        pagina.resize(800, 500);
        pagina.show();
        pagina.Mostra_Ricerca();
        QToolButton* aa = pagina.Bottone_Tollerante();
        ASSERT_NE(aa, nullptr);
        EXPECT_TRUE(aa->isVisible());
        EXPECT_EQ(aa->text(), QStringLiteral("Aa"));
        EXPECT_FALSE(aa->toolTip().isEmpty());
        EXPECT_FALSE(aa->isChecked());

        // Turned on before the index is ready: the box says it prepares, and the rows come
        // once the index is there.
        pagina.Apri_Catalogo(false);
        QTest::mouseClick(aa, Qt::LeftButton);
        EXPECT_TRUE(aa->isChecked());
        pagina.Ricerca()->setText(QStringLiteral("zincato dübe"));
        QTest::keyClick(pagina.Ricerca(), Qt::Key_L);
        ASSERT_EQ(pagina.Ricerca()->text(), QStringLiteral("zincato dübel"));
        Modello_Catalogo* modello = pagina.Modello();
        // The index builds from the event loop, which has not run yet.
        ASSERT_FALSE(modello->Indice_Pronto());
        EXPECT_TRUE(pagina.Nota_Attesa()->isVisible());
        EXPECT_EQ(modello->rowCount(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return modello->rowCount() > 0; }, 30000));
        EXPECT_FALSE(pagina.Nota_Attesa()->isVisible());
        const QStringList acceso = barcode(modello);
        // The descriptions that hold both words, whatever their case and accents.
        QStringList attese;
        for (size_t i = 0; i < std::size(kCoppie); ++i) {
            const QString testo = QString::fromUtf8(kCoppie[i].testo);
            if (testo == QStringLiteral("Dübel zincato") || testo == QStringLiteral("dubel ZINCATO")) {
                attese << QStringLiteral("P%1").arg(i);
            }
        }
        ASSERT_GE(attese.size(), 5);
        QStringList ordinate = acceso;
        ordinate.sort();
        attese.sort();
        EXPECT_EQ(ordinate, attese);

        // Off: the search as the engine does it, which finds neither.
        QTest::mouseClick(aa, Qt::LeftButton);
        EXPECT_FALSE(aa->isChecked());
        EXPECT_TRUE(barcode(modello).isEmpty());
        QTest::mouseClick(aa, Qt::LeftButton);
        EXPECT_EQ(barcode(modello), acceso);
    }
    EXPECT_TRUE(QSettings(m_root + QStringLiteral("/FINESTRA.INI"), QSettings::IniFormat)
                    .value(QStringLiteral("Catalogo/Ricerca_Tollerante"))
                    .toBool());
    // A new page over the same installation folder starts with the toggle on.
    Pagina_Catalogo pagina(*m_sessione);
    EXPECT_TRUE(pagina.Bottone_Tollerante()->isChecked());
    pagina.Imposta_Tollerante(false);
    Pagina_Catalogo terza(*m_sessione);
    EXPECT_FALSE(terza.Bottone_Tollerante()->isChecked());
}

// velmora-cli catalogue --ignore-case against the window, on a realistic catalogue.
TEST(RicercaTolleranteCli, GivesTheWindowsRowsInTheWindowsOrder) {
    QTemporaryDir dir;
    fixtures::Crea(dir.path(), fixtures::Realistico(1200, 5));
    const test::Esito_Cli accesso =
        test::Esegui_Cli_In(dir.path(), {QStringLiteral("sign-in"), QStringLiteral("--password"),
                                         QStringLiteral("ROSSI2024"), QStringLiteral("--language"), QStringLiteral("3")});
    ASSERT_EQ(accesso.codice, 0) << accesso.err.toStdString();
    const QStringList testi = {QStringLiteral("stahl dübel"), QStringLiteral("STAHL dubel"),
                               QStringLiteral("verzinktem DUBEL"),
                               QStringLiteral("schlussel"), QStringLiteral("a2 edelstahl"),
                               QStringLiteral("0001"), QStringLiteral("_1 s%l"), QStringLiteral("ж")};
    // What the window shows, for each text in orders 0 and 1.
    std::vector<QStringList> finestra;
    {
        ScriptedBoxes boxes;
        ScriptedShell shell;
        SystemClock clock;
        Sessione sessione(InstallFolder(dir.path()), boxes, shell, clock);
        sessione.Connetti();
        Gestione_Cliente cliente(sessione);
        cliente.Riprendi_Cliente();
        sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
        Pagina_Catalogo pagina(sessione);
        pagina.Titoli_Griglia();
        pagina.Apri_Catalogo(false);
        pagina.Imposta_Tollerante(true);
        Modello_Catalogo* modello = pagina.Modello();
        ASSERT_TRUE(QTest::qWaitFor([&] { return modello->Indice_Pronto(); }, 30000));
        for (const int ordine : {0, 1}) {
            pagina.Seleziona_Ordine(*Ordinamento_Da_Numero(ordine));
            for (const QString& testo : testi) {
                pagina.Ricerca()->setText(testo);
                pagina.Esegui_Ricerca(Qt::Key_A);
                while (modello->canFetchMore(QModelIndex())) {
                    modello->fetchMore(QModelIndex());
                }
                QStringList codici;
                for (int row = 0; row < modello->rowCount(); ++row) {
                    codici << modello->Riga(row)->codice;
                }
                finestra.push_back(codici);
            }
        }
    }
    size_t k = 0;
    for (const int ordine : {0, 1}) {
        for (const QString& testo : testi) {
            const test::Esito_Cli cli = test::Esegui_Cli_In(
                dir.path(), {QStringLiteral("catalogue"), QStringLiteral("--order"), QString::number(ordine),
                             QStringLiteral("--search"), testo, QStringLiteral("--ignore-case")});
            ASSERT_EQ(cli.codice, 0) << cli.err.toStdString();
            QStringList codici;
            for (const QString& riga : cli.out.split(u'\n', Qt::SkipEmptyParts)) {
                codici << riga.section(u'\t', 0, 0);
            }
            EXPECT_EQ(codici, finestra[k]) << testo.toStdString() << " order " << ordine;
            ++k;
        }
    }
    // Words in any order, accents and case ignored: the window found German wall plugs of
    // galvanised steel for the first text, the same as for its words swapped.
    EXPECT_FALSE(finestra[0].isEmpty());
    EXPECT_EQ(finestra[0], finestra[1]);
    EXPECT_TRUE(finestra[7].isEmpty());
    // The statements cannot answer it.
    const test::Esito_Cli database = test::Esegui_Cli_In(
        dir.path(), {QStringLiteral("catalogue"), QStringLiteral("--search"), QStringLiteral("x"),
                     QStringLiteral("--ignore-case"), QStringLiteral("--engine"), QStringLiteral("database")});
    EXPECT_EQ(database.codice, 2);
}

}  // namespace
}  // namespace velmora
