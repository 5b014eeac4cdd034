#include "browser/Query_Catalogo.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "browser/Liste_Filtro.h"
#include "browser/Memo_Articolo.h"
#include "browser/Modello_Catalogo.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "catalogue/Tabelle_Lavoro.h"
#include "common/Sessione_Test.h"
#include "common/Verifica_Modello.h"
#include "fixtures/Fornitore.h"
#include "session/Sessione.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

struct Articolo {
    const char* codice;
    const char* descrizione;
    double listino;
    double netto;
    double sconto;
    const char* gruppone;
    const char* gr;
    const char* sg;
    const char* barcode;  // nullptr: null
    const char* stato;
    const char* preferiti;  // nullptr: null
    const char* image;
    int giorniFa;
};

// A price list written directly, with exact values for every rule of the grid.
const Articolo kArticoli[] = {
    {"AB1", "Vite zincata", 10, 9, 10, "B1", "G1", "S1", "800100", "0", "T", "T", 10},
    {"CD2", "Bullone ab", 30, 30, 0, "B1", "G1", "S2", "801000", "2", nullptr, "F", 5},
    {"EF3", "Dado AB", 20, 25, -25, "B2", "G2", "S1", "900000", "3", "T", "F", 20},
    {"GH 4", "Rondella", 5, 4, 20, "B2", "G2", "S1", "", "4", nullptr, "T", 1},
    {"IJ5", "Tassello 100% nylon", 12.5, 11, 12.5, "B1", "G3", "S1", nullptr, "0", nullptr, "F", 30},
    {"KL6", "Chiodo_speciale", 999999999, 1, 0, "B3", "G3", "S2", "700000", "1", nullptr, "F", 2},
};

class CatalogoTest : public test::Sessione_Test {
protected:
    void SetUp() override {
        Crea_Database(fixtures::Minimo());
        Connetti_Sessione();
        db::Connection& db = m_sessione->Connessione();
        ASSERT_TRUE(Crea_Tabella_Listino(db, m_boxes));
        ASSERT_TRUE(Crea_Tabelle_Ordini(db, m_boxes));
        db.commit();
        Crea_Indici_Listino(db);
        db::Statement ins(db, QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE, PREZZO_LIST, NETTO, "
                                             "SCONTO, GRUPPONE, GR, SG, BARCODE, STATO, "
                                             "PREFERITI, IMAGE, DATA_LIST, MEMO) VALUES (:C, :D, :PL, :N, "
                                             ":S, :GP, :GR, :SG, :B, :ST, :P, :I, :DT, :M)"));
        for (const Articolo& a : kArticoli) {
            ins.set(QStringLiteral("C"), QString::fromLatin1(a.codice));
            ins.set(QStringLiteral("D"), QString::fromLatin1(a.descrizione));
            ins.set(QStringLiteral("PL"), a.listino);
            ins.set(QStringLiteral("N"), a.netto);
            ins.set(QStringLiteral("S"), a.sconto);
            ins.set(QStringLiteral("GP"), QString::fromLatin1(a.gruppone));
            ins.set(QStringLiteral("GR"), QString::fromLatin1(a.gr));
            ins.set(QStringLiteral("SG"), QString::fromLatin1(a.sg));
            ins.set(QStringLiteral("B"), a.barcode ? QVariant(QString::fromLatin1(a.barcode)) : QVariant());
            ins.set(QStringLiteral("ST"), QString::fromLatin1(a.stato));
            ins.set(QStringLiteral("P"),
                    a.preferiti ? QVariant(QString::fromLatin1(a.preferiti)) : QVariant());
            ins.set(QStringLiteral("I"), QString::fromLatin1(a.image));
            ins.set(QStringLiteral("DT"), QDateTime(QDate(2026, 12, 10).addDays(-a.giorniFa), QTime(0, 0)));
            ins.set(QStringLiteral("M"), QStringLiteral("Note di %1").arg(QString::fromLatin1(a.codice)));
            ins.execute();
        }
        db.executeImmediate(
            QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE) VALUES (1001, 7, 'CD2')"));
        db.commitRetaining();
        m_sessione->Testi().Imposta(0, fixtures::Testi_Lingua(0));
        Decimali(2);
    }

    // Unit prices with `unitari` decimals; the display masks follow.
    void Decimali(int unitari) {
        Precisione precisione;
        precisione.decimaliUnitari = unitari;
        m_sessione->Cliente().Imposta_Precisione(precisione);
    }

    QStringList Codici(Ordinamento ordine, const QString& parametro, const Filtro_Catalogo& filtro = {}) {
        Query_Catalogo query(m_sessione->Connessione());
        query.Imposta_Ordine(ordine);
        query.Filtro() = filtro;
        query.Apri(parametro);
        while (query.Carica(2) > 0) {
        }
        QStringList out;
        for (const Riga_Catalogo& r : query.Righe()) {
            out << r.codice;
        }
        return out;
    }
};

TEST(Parametro_Ricerca, Rules) {
    struct Case {
        const char* testo;
        bool parziale;
        const char* atteso;
    } cases[] = {
        {"", true, "%%"},    {"   ", true, "%%"},        {"", false, ""},        {" ab  ", true, "% ab%"},
        {"ab", false, "ab"}, {"  800 ", false, "  800"}, {"%_'", true, "%%_'%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parametro_Ricerca(QString::fromLatin1(c.testo), c.parziale), QString::fromLatin1(c.atteso))
            << c.testo;
    }
}

TEST(Ordinamento, NumberedZeroToSeven) {
    // The command line numbers the orders 0 to 7 in this sequence; other numbers are no order.
    const Ordinamento attesi[] = {Ordinamento::Codice,      Ordinamento::Descrizione, Ordinamento::Gruppone,
                                  Ordinamento::Gr,          Ordinamento::Prezzo_List, Ordinamento::Netto,
                                  Ordinamento::Barcode,     Ordinamento::Data_List};
    for (int numero = 0; numero < 8; ++numero) {
        ASSERT_EQ(Ordinamento_Da_Numero(numero), attesi[numero]) << numero;
        EXPECT_EQ(Numero_Ordinamento(attesi[numero]), numero);
        EXPECT_EQ(Ordine_Catalogo_Info(attesi[numero]).ordine, attesi[numero]) << numero;
    }
    for (const int numero : {-1, 8, 100}) {
        EXPECT_FALSE(Ordinamento_Da_Numero(numero)) << numero;
    }
}

TEST_F(CatalogoTest, EveryOrderLoadsItsQuery) {
    const auto l = [](std::initializer_list<const char*> codes) {
        QStringList out;
        for (const char* c : codes) {
            out << QString::fromLatin1(c);
        }
        return out;
    };
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%%")), l({"AB1", "CD2", "EF3", "GH 4", "IJ5", "KL6"}));
    // Case-sensitive, code or description.
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%ab%")), l({"CD2"}));
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%AB%")), l({"AB1", "EF3"}));
    EXPECT_EQ(Codici(Ordinamento::Descrizione, QStringLiteral("%%")), l({"CD2", "KL6", "EF3", "GH 4", "IJ5", "AB1"}));
    EXPECT_EQ(Codici(Ordinamento::Gruppone, QString()).mid(0, 3), l({"AB1", "CD2", "IJ5"}));
    EXPECT_EQ(Codici(Ordinamento::Prezzo_List, QString()), l({"GH 4", "AB1", "IJ5", "EF3", "CD2", "KL6"}));
    EXPECT_EQ(Codici(Ordinamento::Netto, QString()), l({"KL6", "GH 4", "AB1", "IJ5", "EF3", "CD2"}));
    // From the barcode onwards; empty and null barcodes are not listed.
    EXPECT_EQ(Codici(Ordinamento::Barcode, QStringLiteral("800")), l({"AB1", "CD2", "EF3"}));
    EXPECT_EQ(Codici(Ordinamento::Data_List, QString()), l({"GH 4", "KL6", "CD2", "AB1", "EF3", "IJ5"}));
    // The user's own wildcards act as wildcards; quotes, other scripts and long texts are just text.
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%100\\%%")), QStringList());
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%o_s%")), l({"KL6"}));
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%l'x%")), QStringList());
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%Жук%")), QStringList());
    EXPECT_EQ(Codici(Ordinamento::Codice, QLatin1Char('%') + QString(200, QLatin1Char('x')) + QLatin1Char('%')), QStringList());
    EXPECT_EQ(Codici(Ordinamento::Barcode, QString(200, QLatin1Char('9'))), QStringList());
}

TEST_F(CatalogoTest, FilterRule) {
    Filtro_Catalogo preferiti;
    preferiti.attivo = true;
    preferiti.soloPreferiti = true;
    preferiti.filtroGruppone = QStringLiteral("B2");  // no effect while only favourites are shown
    EXPECT_EQ(Codici(Ordinamento::Gruppone, QString()), Codici(Ordinamento::Gruppone, QString(), Filtro_Catalogo{}));
    EXPECT_EQ(Codici(Ordinamento::Gruppone, QString(), preferiti), (QStringList{QStringLiteral("AB1"), QStringLiteral("EF3")}));

    Filtro_Catalogo gruppo;
    gruppo.attivo = true;
    gruppo.filtroGruppo = QStringLiteral("G2");
    gruppo.filtroSottogruppo = QStringLiteral("S1");
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%%"), gruppo),
              (QStringList{QStringLiteral("EF3"), QStringLiteral("GH 4")}));
    gruppo.filtroGruppone = QStringLiteral("B1");  // a group of another big group: nothing
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%%"), gruppo), QStringList());

    Filtro_Catalogo prezzi;
    prezzi.attivo = true;
    prezzi.filtroPrezzoIn = 10;
    prezzi.filtroPrezzoFin = 20;  // both bounds inclusive
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%%"), prezzi),
              (QStringList{QStringLiteral("AB1"), QStringLiteral("EF3"), QStringLiteral("IJ5")}));
    prezzi.filtroPrezzoFin = 0;  // no price criterion at all
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%%"), prezzi).size(), 6);
    prezzi.filtroPrezzoIn = 30;
    prezzi.filtroPrezzoFin = 999999999;
    EXPECT_EQ(Codici(Ordinamento::Codice, QStringLiteral("%%"), prezzi),
              (QStringList{QStringLiteral("CD2"), QStringLiteral("KL6")}));
}

TEST_F(CatalogoTest, CalculatedFieldsAndMasks) {
    Query_Catalogo query(m_sessione->Connessione());
    query.Apri(QStringLiteral("%%"));
    query.Carica(10);
    std::map<QString, Riga_Catalogo> righe;
    for (const Riga_Catalogo& r : query.Righe()) {
        righe[r.codice] = r;
    }
    const auto cella = [&](const char* codice, const char* campo) {
        return Cella_Catalogo(righe.at(QString::fromLatin1(codice)),
                              Campo_Da_Nome(QString::fromLatin1(campo)).value(),
                              m_sessione->Cliente().Maschere(), m_sessione->Testi());
    };
    EXPECT_EQ(cella("IJ5", "Vedi_Sconto").testo, QStringLiteral("12,50 %"));
    EXPECT_TRUE(cella("IJ5", "Vedi_Sconto").destra);
    EXPECT_EQ(cella("CD2", "Vedi_Sconto").testo, QString());
    EXPECT_EQ(cella("EF3", "Vedi_Sconto").testo, QString());
    EXPECT_EQ(cella("KL6", "PREZZO_LIST").testo, QStringLiteral("999.999.999,00"));
    EXPECT_EQ(cella("AB1", "DATA_LIST").testo, QStringLiteral("30/11/2026"));
    EXPECT_EQ(cella("AB1", "Vedi_Stato").testo, QStringLiteral("Disponibile"));
    EXPECT_EQ(cella("EF3", "Vedi_Stato").testo, QStringLiteral("In esaurimento"));
    EXPECT_EQ(cella("CD2", "InOrdine").immagine, 1);  // an order line has this code
    EXPECT_EQ(cella("CD2", "Vedi_Codice").testo, QStringLiteral("7"));
    EXPECT_EQ(cella("AB1", "InOrdine").immagine, 0);
    EXPECT_EQ(cella("AB1", "Flag_Immagine").immagine, 2);
    EXPECT_EQ(cella("CD2", "Flag_Immagine").immagine, 0);
    // The raw values: numbers, dates and flags, whatever the mask.
    EXPECT_EQ(cella("KL6", "PREZZO_LIST").valore, QVariant(999999999.0));
    EXPECT_EQ(cella("AB1", "DATA_LIST").valore, QVariant(QDate(2026, 11, 30)));
    EXPECT_EQ(cella("CD2", "InOrdine").valore, QVariant(true));
    Decimali(0);
    EXPECT_EQ(cella("KL6", "PREZZO_LIST").testo, QStringLiteral("999.999.999"));
    EXPECT_EQ(cella("KL6", "PREZZO_LIST").valore, QVariant(999999999.0));
    // Field names are matched without regard to case; other names are no field.
    EXPECT_EQ(Campo_Da_Nome(QStringLiteral("prezzo_list")), Campo_Catalogo::Prezzo_List);
    EXPECT_FALSE(Campo_Da_Nome(QStringLiteral("MEMO")).has_value());
    EXPECT_EQ(Path_Immagine(QStringLiteral("/v"), QStringLiteral("AB 1  ")),
              QStringLiteral("/v/IMAGES/AB 1.JPG"));
}

TEST_F(CatalogoTest, ModelFetchesInBatches) {
    db::Statement ins(m_sessione->Connessione(),
                      QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE) VALUES (:C, :C)"));
    for (int i = 0; i < 244; ++i) {
        ins.set(QStringLiteral("C"), QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0')));
        ins.execute();
    }
    Modello_Catalogo modello(*m_sessione);
    test::Verifica_Modello verifica(&modello);
    modello.Seleziona_Ordine(Ordinamento::Codice);
    EXPECT_EQ(modello.rowCount(), Modello_Catalogo::kPrimoLotto);
    ASSERT_TRUE(modello.canFetchMore(QModelIndex()));
    modello.fetchMore(QModelIndex());
    EXPECT_EQ(modello.rowCount(), 150);
    modello.fetchMore(QModelIndex());
    EXPECT_EQ(modello.rowCount(), 250);
    modello.fetchMore(QModelIndex());  // finds the end
    EXPECT_EQ(modello.rowCount(), 250);
    EXPECT_FALSE(modello.canFetchMore(QModelIndex()));
    EXPECT_EQ(modello.data(modello.index(0, 0)).toString(), QStringLiteral("AB1"));
    // Images are values for the view to draw: CD2 is in the order.
    const int inOrdine = modello.Colonna_Di(QStringLiteral("InOrdine"));
    EXPECT_EQ(modello.data(modello.index(1, inOrdine), Ruolo_Immagine).toInt(), 1);
    EXPECT_TRUE(modello.data(modello.index(1, inOrdine), Qt::DecorationRole).isNull());
    // The sort mark sits on the code column in order 0, on the price-list date in order 7.
    EXPECT_EQ(modello.Colonna_Ordinata(), 0);
    modello.Seleziona_Ordine(Ordinamento::Data_List);
    EXPECT_EQ(modello.Colonna_Ordinata(), modello.Colonna_Di(QStringLiteral("DATA_LIST")));
}

// Qt's model tester watches the model through every change a person makes on the page: a new
// order, a search, a filter set and cleared, batches fetched, the in-order mark refreshed, other
// columns, a close and a release. The rows are those of the query each time.
TEST_F(CatalogoTest, ModelKeepsTheItemModelContractThroughSearchFilterSortAndReload) {
    db::Statement ins(m_sessione->Connessione(),
                      QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE) VALUES (:C, :C)"));
    for (int i = 0; i < 130; ++i) {
        ins.set(QStringLiteral("C"), QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0')));
        ins.execute();
    }
    Modello_Catalogo modello(*m_sessione);
    test::Verifica_Modello verifica(&modello);
    // Every row of the current opening, fetched as a scrolling view fetches them.
    const auto tutte = [&modello] {
        while (modello.canFetchMore(QModelIndex())) {
            modello.fetchMore(QModelIndex());
        }
        QStringList out;
        for (int row = 0; row < modello.rowCount(); ++row) {
            out << modello.data(modello.index(row, 0), Ruolo_Codice).toString();
        }
        return out;
    };

    modello.Seleziona_Ordine(Ordinamento::Codice);
    EXPECT_EQ(modello.rowCount(), Modello_Catalogo::kPrimoLotto);
    EXPECT_EQ(tutte(), Codici(Ordinamento::Codice, QStringLiteral("%%")));
    EXPECT_EQ(modello.rowCount(), 136);

    modello.Seleziona_Ordine(Ordinamento::Descrizione);
    modello.Riapri(Parametro_Ricerca(QStringLiteral("ab"), true));
    const QStringList trovate =
        Codici(Ordinamento::Descrizione, Parametro_Ricerca(QStringLiteral("ab"), true));
    ASSERT_FALSE(trovate.isEmpty());
    EXPECT_EQ(tutte(), trovate);

    Filtro_Catalogo soloPreferiti;
    soloPreferiti.attivo = true;
    soloPreferiti.soloPreferiti = true;
    modello.Seleziona_Ordine(Ordinamento::Prezzo_List);
    modello.Query().Filtro() = soloPreferiti;
    modello.Riapplica_Filtro();
    EXPECT_EQ(tutte(), Codici(Ordinamento::Prezzo_List, QString(), soloPreferiti));
    EXPECT_EQ(modello.rowCount(), 2);
    modello.Query().Filtro().Azzera();
    modello.Seleziona_Ordine(Ordinamento::Prezzo_List);
    EXPECT_EQ(tutte(), Codici(Ordinamento::Prezzo_List, QString()));

    modello.Aggiorna_In_Ordine(QStringLiteral("CD2"), 7);
    modello.Aggiorna_In_Ordine();
    const Colonne colonne = modello.Colonne();
    modello.Set_Colonne(colonne.mid(0, 2));
    EXPECT_EQ(modello.columnCount(), 2);
    modello.Set_Colonne(colonne);
    EXPECT_EQ(modello.columnCount(), colonne.size());
    modello.Chiudi();
    EXPECT_EQ(modello.rowCount(), 0);
    modello.Seleziona_Ordine(Ordinamento::Codice);
    EXPECT_EQ(modello.rowCount(), Modello_Catalogo::kPrimoLotto);
    modello.Rilascia();
    EXPECT_EQ(modello.rowCount(), 0);
}

// The tester's findings do fail a test: a model that tells of a row it never added.
TEST(Verifica_Modello, ABrokenModelFailsTheTest) {
    class Modello_Rotto final : public QAbstractListModel {
    public:
        int rowCount(const QModelIndex& parent = QModelIndex()) const override {
            return parent.isValid() ? 0 : 2;
        }
        QVariant data(const QModelIndex& index, int role) const override {
            return role == Qt::DisplayRole && index.isValid() ? QVariant(index.row()) : QVariant();
        }
        void Finge_Inserimento() {
            beginInsertRows(QModelIndex(), 2, 2);
            endInsertRows();
        }
    };
    Modello_Rotto rotto;
    test::Verifica_Modello verifica(&rotto);
    EXPECT_NONFATAL_FAILURE(rotto.Finge_Inserimento(), "QAbstractItemModelTester");
}

TEST_F(CatalogoTest, ModelTellsAFailingCellOnce) {
    // The state texts are missing: every state cell fails, and the page hears of it once.
    QHash<QString, QString> testi = fixtures::Testi_Lingua(0);
    for (int codice = 89; codice <= 93; ++codice) {
        testi.remove(QStringLiteral("A%1").arg(codice));
    }
    m_sessione->Testi().Imposta(0, testi);
    Modello_Catalogo modello(*m_sessione);
    QSignalSpy errori(&modello, &Modello_Catalogo::Errore);
    modello.Seleziona_Ordine(Ordinamento::Codice);
    const int stato = modello.Colonna_Di(QStringLiteral("Vedi_Stato"));
    for (int row = 0; row < modello.rowCount(); ++row) {
        EXPECT_TRUE(modello.data(modello.index(row, stato)).isNull());
    }
    // Told after the view has finished asking, and only once.
    EXPECT_EQ(errori.count(), 0);
    ASSERT_TRUE(errori.wait(2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(errori.count(), 1);
    EXPECT_TRUE(errori.first().first().toString().contains(QStringLiteral("A89")));
    // Other columns show as usual.
    EXPECT_EQ(modello.data(modello.index(0, 0)).toString(), QStringLiteral("AB1"));
}

TEST_F(CatalogoTest, PageSearchSortAndFilterLikeAPerson) {
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Titoli_Griglia();
    pagina.resize(800, 500);
    pagina.show();
    pagina.Apri_Catalogo(false);
    Modello_Catalogo* modello = pagina.Modello();
    test::Verifica_Modello verifica(modello);
    EXPECT_EQ(modello->rowCount(), 6);
    EXPECT_EQ(modello->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codice"));

    QTest::keyClicks(pagina.Ricerca(), QStringLiteral("AB"));
    EXPECT_EQ(modello->rowCount(), 2);
    EXPECT_EQ(modello->Query().Parametro(), QStringLiteral("%AB%"));
    // A navigation key moves the current row without running the query again.
    QTest::keyClick(pagina.Ricerca(), Qt::Key_Down);
    EXPECT_EQ(pagina.Griglia()->currentIndex().row(), 1);
    // The detail pane follows right after.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pagina.Memo()->toPlainText() == QStringLiteral("Note di EF3"); }));

    // A title click on the list price: search box disabled, every article by price.
    pagina.Griglia()->horizontalHeader()->sectionClicked(modello->Colonna_Di(QStringLiteral("PREZZO_LIST")));
    EXPECT_EQ(modello->Ordine_Catalogo(), Ordinamento::Prezzo_List);
    EXPECT_FALSE(pagina.Ricerca()->isEnabled());
    EXPECT_EQ(modello->rowCount(), 6);
    EXPECT_EQ(modello->data(modello->index(0, 0)).toString(), QStringLiteral("GH 4"));
    // A title without an order changes nothing.
    pagina.Griglia()->horizontalHeader()->sectionClicked(modello->Colonna_Di(QStringLiteral("UM")));
    EXPECT_EQ(modello->Ordine_Catalogo(), Ordinamento::Prezzo_List);

    // A price that is not a number: "Error!", the filter stays off.
    pagina.Prezzo_In()->setText(QStringLiteral("dieci"));
    pagina.Applica_Filtro();
    EXPECT_EQ(m_boxes.shown().last(), QStringLiteral("Error!"));
    EXPECT_EQ(modello->rowCount(), 6);
    pagina.Prezzo_In()->setText(QStringLiteral("10"));
    pagina.Prezzo_Fin()->setText(QStringLiteral("20,00"));
    pagina.Applica_Filtro();
    EXPECT_EQ(modello->rowCount(), 3);
    // The filter stays across orders.
    pagina.Griglia()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(modello->rowCount(), 3);
    pagina.Azzera_Filtro();
    EXPECT_EQ(modello->rowCount(), 6);
    EXPECT_EQ(pagina.Prezzo_Fin()->text(), QStringLiteral("999999999"));

    // Barcode search: cancelled changes nothing, a barcode lists from it onwards.
    pagina.Ricerca_Barcode();
    EXPECT_EQ(modello->Ordine_Catalogo(), Ordinamento::Codice);
    m_boxes.answerInput(QStringLiteral("801  "));
    pagina.Ricerca_Barcode();
    EXPECT_EQ(modello->Ordine_Catalogo(), Ordinamento::Barcode);
    EXPECT_EQ(modello->rowCount(), 2);

    // Previously ordered articles: the search box is emptied and the barcode order runs with "%%",
    // which lists every article with a barcode; of those, the favourites.
    pagina.Gia_Ordinati();
    EXPECT_EQ(modello->rowCount(), 2);
    EXPECT_TRUE(pagina.Ricerca()->text().isEmpty());
}

TEST_F(CatalogoTest, PicturesNotesAndStatusFollowTheRow) {
    QDir().mkpath(m_root + QStringLiteral("/IMAGES"));
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(m_root + QStringLiteral("/IMAGES/ab1.jpg"), "JPG"));  // found whatever its case
    QFile notAPicture(m_root + QStringLiteral("/IMAGES/CD2.JPG"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("this is no picture");
    notAPicture.close();

    QLabel stato;
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Set_Pannello_Stato(&stato);
    pagina.Titoli_Griglia();
    pagina.resize(800, 500);
    pagina.show();
    pagina.Apri_Catalogo(false);
    const auto vai = [&](int row) {
        pagina.Griglia()->setCurrentIndex(pagina.Modello()->index(row, 0));
        pagina.Aggiorna_Dettaglio();
    };
    vai(0);  // AB1: picture, state 0
    EXPECT_FALSE(pagina.Immagine()->pixmap().isNull());
    EXPECT_EQ(stato.text(), QString());
    QTest::mouseDClick(pagina.Immagine(), Qt::LeftButton);
    ASSERT_EQ(m_shell.opened().size(), 1);
    EXPECT_TRUE(m_shell.opened().first().endsWith(QStringLiteral("/IMAGES/ab1.jpg")));

    m_boxes.clear();
    vai(1);  // CD2: a file that is no picture, state 2
    EXPECT_TRUE(pagina.Immagine()->pixmap().isNull());
    EXPECT_EQ(m_boxes.errors().size(), 1);
    EXPECT_EQ(stato.text(), fixtures::Testi_Lingua(0).value(QStringLiteral("A79")));
    EXPECT_EQ(pagina.Memo()->toPlainText(), QStringLiteral("Note di CD2"));

    vai(2);  // EF3: no file, state 3
    EXPECT_TRUE(pagina.Immagine()->pixmap().isNull());
    EXPECT_EQ(stato.text(), fixtures::Testi_Lingua(0).value(QStringLiteral("A78")));
}

TEST_F(CatalogoTest, FailuresThePageSwallows) {
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Titoli_Griglia();
    pagina.show();
    pagina.Apri_Catalogo(false);
    pagina.Griglia()->setCurrentIndex(pagina.Modello()->index(0, 0));
    m_boxes.clear();
    // The bands cannot be read: no dialog and no message.
    db::Connection& db = m_sessione->Connessione();
    db.executeImmediate(QStringLiteral("DROP TABLE T_AN3_4FASCE_LS"));
    db.commitRetaining();
    QSignalSpy aperti(&pagina, &Pagina_Catalogo::Fasce_Aperte);
    pagina.Mostra_Fasce(false);
    EXPECT_EQ(aperti.count(), 0);
    // Show all cannot open the catalogue: the list stays empty, without a message.
    pagina.Rilascia();
    db.executeImmediate(QStringLiteral("DROP TABLE LISTINO"));
    db.commitRetaining();
    pagina.Mostra_Tutto();
    QCoreApplication::processEvents();
    EXPECT_EQ(pagina.Modello()->rowCount(), 0);
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
}

TEST_F(CatalogoTest, FilterPanelListsAndChoices) {
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Titoli_Griglia();
    pagina.show();
    pagina.Apri_Catalogo(false);
    QComboBox* grupponi = pagina.Combo_Gruppone();
    QComboBox* gruppi = pagina.Combo_Gruppo();
    ASSERT_EQ(grupponi->count(), 1);
    EXPECT_EQ(grupponi->itemText(0), QStringLiteral("Ferramenta 0"));
    EXPECT_EQ(grupponi->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cod."));
    ASSERT_EQ(gruppi->count(), 1);
    EXPECT_EQ(gruppi->model()->columnCount(), 3);

    // A group chosen without a big group: its rows, whatever their big group.
    gruppi->setCurrentIndex(0);
    pagina.Applica_Filtro();
    EXPECT_EQ(pagina.Modello()->rowCount(), 1);
    EXPECT_EQ(pagina.Modello()->data(pagina.Modello()->index(0, 0)).toString(), QStringLiteral("AB1"));
    // With the big group chosen too, and the article's big group another one: nothing.
    grupponi->setCurrentIndex(0);
    gruppi->setCurrentIndex(0);
    pagina.Applica_Filtro();
    EXPECT_EQ(pagina.Modello()->rowCount(), 0);
    // The choices take only entries of their lists: text that names none gives the choice back,
    // and the panel shows what the filter applies.
    grupponi->setEditText(QStringLiteral("Nessuno"));
    pagina.Applica_Filtro();
    EXPECT_EQ(grupponi->currentText(), QStringLiteral("Ferramenta 0"));
    EXPECT_EQ(pagina.Modello()->rowCount(), 0);
    // Emptied, a choice is no choice; a part of one entry's text is that entry.
    grupponi->setEditText(QString());
    gruppi->setEditText(QStringLiteral("viti"));
    pagina.Applica_Filtro();
    EXPECT_EQ(grupponi->currentIndex(), -1);
    EXPECT_EQ(gruppi->currentText(), gruppi->itemText(0));
    EXPECT_EQ(pagina.Modello()->rowCount(), 1);
    pagina.Azzera_Filtro();
    EXPECT_TRUE(grupponi->currentText().isEmpty());
    EXPECT_EQ(pagina.Modello()->rowCount(), 6);
}

TEST_F(CatalogoTest, FilterListsAndNotesWithoutThePage) {
    const int lingua = m_sessione->Cliente().Lingua_Corrente();
    Liste_Filtro liste(m_sessione->Connessione());
    const QList<Voce_Gruppone> grupponi = liste.Grupponi(lingua);
    ASSERT_EQ(grupponi.size(), 1);
    EXPECT_EQ(grupponi[0].descrizione, QStringLiteral("Ferramenta 0"));
    const QList<Voce_Gruppo> tutti = liste.Gruppi(lingua, std::nullopt);
    ASSERT_EQ(tutti.size(), 1);
    EXPECT_FALSE(tutti[0].gr.isEmpty());
    EXPECT_FALSE(tutti[0].descrizione.isEmpty());
    // Run again with other values: the big group's own groups, none of a big group that is not there.
    const QList<Voce_Gruppo> suoi = liste.Gruppi(lingua, grupponi[0].codice);
    ASSERT_EQ(suoi.size(), 1);
    EXPECT_EQ(suoi[0].gr, tutti[0].gr);
    EXPECT_EQ(suoi[0].sg, tutti[0].sg);
    EXPECT_TRUE(liste.Gruppi(lingua, QStringLiteral("ZZ")).isEmpty());

    Memo_Articolo memo(m_sessione->Connessione());
    EXPECT_EQ(memo.Leggi(QStringLiteral("EF3")), QStringLiteral("Note di EF3"));
    EXPECT_TRUE(memo.Leggi(QStringLiteral("ZZ9")).isEmpty());
    EXPECT_EQ(memo.Leggi(QStringLiteral("GH 4")), QStringLiteral("Note di GH 4"));
}

TEST_F(CatalogoTest, AGroupChoiceThatLeavesTheListGoesWithIt) {
    // A second big group with a group of its own.
    db::Connection& db = m_sessione->Connessione();
    db.executeImmediate(QStringLiteral("INSERT INTO T_AN3_3 (GR_CODICE, GR_GRUPPONE) VALUES ('G2', 'BX')"));
    db.executeImmediate(
        QStringLiteral("INSERT INTO R_GRUPPONI (GRPL_CODICE, GRPL_LINGUA, GRPL_DESCRIZIONE) "
                       "VALUES ('BX', 0, 'Elettrico')"));
    db.executeImmediate(
        QStringLiteral("INSERT INTO T_AN3_4LG (GRL_CODICE, SGL_CODICE, SGL_LINGUA, SGL_DESCRIZIONE) "
                       "VALUES ('G2', 'S1', 0, 'Cavi')"));
    db.commitRetaining();
    QLabel modo;
    Traduzioni traduzioni(m_sessione->Cliente());
    traduzioni.Installa(0);
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Set_Pannello_Modo(&modo);
    pagina.Titoli_Griglia();
    pagina.show();
    pagina.Apri_Catalogo(false);
    QComboBox* grupponi = pagina.Combo_Gruppone();
    QComboBox* gruppi = pagina.Combo_Gruppo();
    ASSERT_EQ(gruppi->count(), 2);
    gruppi->setCurrentIndex(gruppi->findText(QStringLiteral("Viti 0")));
    // Choosing the other big group: its list has no "Viti", so the group choice empties.
    grupponi->setCurrentIndex(grupponi->findText(QStringLiteral("Elettrico")));
    EXPECT_EQ(gruppi->count(), 1);
    EXPECT_TRUE(gruppi->currentText().isEmpty());
    EXPECT_EQ(gruppi->currentIndex(), -1);
    // The status bar says when rows are left out, and which way.
    EXPECT_TRUE(modo.text().isEmpty());
    pagina.Applica_Filtro();
    // No article of the big group "Elettrico": the empty grid says so too.
    EXPECT_EQ(modo.text(), QStringLiteral("Filtro attivo \u00b7 Nessun articolo trovato"));
    pagina.Gia_Ordinati();
    EXPECT_EQ(modo.text(), QStringLiteral("Solo articoli già ordinati"));
    pagina.Azzera_Filtro();
    EXPECT_TRUE(modo.text().isEmpty());
}

// The status bar's first panel says what leaves rows out of the grid, and only that: a filter that
// narrows the list, the search text in force, a barcode not found, an empty result; a greyed
// search box says why.
TEST_F(CatalogoTest, TheStatusTellsWhatLeavesRowsOut) {
    QLabel modo;
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Set_Pannello_Modo(&modo);
    pagina.Titoli_Griglia();
    pagina.show();
    pagina.Apri_Catalogo(false);
    Modello_Catalogo* modello = pagina.Modello();
    const QString filtroAttivo = QStringLiteral("Filter on");  // no translation installed here
    EXPECT_TRUE(modo.text().isEmpty());
    // The panel applied untouched, or with a big group that is no entry of the list: nothing is
    // narrowed, nothing is said.
    pagina.Applica_Filtro();
    EXPECT_TRUE(modo.text().isEmpty()) << modo.text().toStdString();
    pagina.Combo_Gruppone()->setEditText(QStringLiteral("Nessuno"));
    pagina.Applica_Filtro();
    EXPECT_TRUE(modo.text().isEmpty()) << modo.text().toStdString();
    // A price range does narrow it.
    pagina.Prezzo_In()->setText(QStringLiteral("10"));
    pagina.Prezzo_Fin()->setText(QStringLiteral("20"));
    pagina.Applica_Filtro();
    EXPECT_EQ(modo.text(), filtroAttivo);
    // Search texts: the one in force is named; one that finds nothing says so.
    QTest::keyClicks(pagina.Ricerca(), QStringLiteral("AB"));
    EXPECT_EQ(modo.text(), filtroAttivo + QStringLiteral(" \u00b7 Search text \"AB\""));
    QTest::keyClicks(pagina.Ricerca(), QStringLiteral("X"));
    EXPECT_EQ(modello->rowCount(), 0);
    EXPECT_EQ(modo.text(),
              filtroAttivo + QStringLiteral(" \u00b7 Search text \"ABX\" \u00b7 No article found"));
    pagina.Azzera_Filtro();
    EXPECT_EQ(modo.text(), QStringLiteral("Search text \"ABX\" \u00b7 No article found"));
    // "Show all" keeps the text in the box but lists everything: nothing to say.
    pagina.Mostra_Tutto();
    EXPECT_EQ(pagina.Ricerca()->text(), QStringLiteral("ABX"));
    EXPECT_EQ(modello->rowCount(), 6);
    EXPECT_TRUE(modo.text().isEmpty()) << modo.text().toStdString();
    // A key in a price field takes the kept search text up again: the status names it.
    QTest::keyClick(pagina.Prezzo_Fin(), Qt::Key_Return);
    EXPECT_EQ(modello->rowCount(), 0);
    EXPECT_EQ(modo.text(), QStringLiteral("Search text \"ABX\" \u00b7 No article found"));

    // Barcodes: found, between two (the list goes on from the next), past the last.
    const struct {
        const char* barcode;
        int righe;
        const char* stato;
    } barcode[] = {
        {"801000", 2, ""},
        {"8005", 2, "Barcode \"8005\" not found"},
        {"99", 0, "Barcode \"99\" not found \u00b7 No article found"},
    };
    for (const auto& caso : barcode) {
        m_boxes.answerInput(QString::fromLatin1(caso.barcode));
        pagina.Ricerca_Barcode();
        EXPECT_EQ(modello->rowCount(), caso.righe) << caso.barcode;
        EXPECT_EQ(modo.text(), QString::fromUtf8(caso.stato)) << caso.barcode;
    }

    // The price order takes no search text: the greyed box says why, and stops once enabled.
    pagina.Griglia()->horizontalHeader()->sectionClicked(modello->Colonna_Di(QStringLiteral("PREZZO_LIST")));
    EXPECT_FALSE(pagina.Ricerca()->isEnabled());
    EXPECT_FALSE(pagina.Ricerca()->placeholderText().isEmpty());
    EXPECT_EQ(pagina.Ricerca()->toolTip(), pagina.Ricerca()->placeholderText());
    pagina.Griglia()->horizontalHeader()->sectionClicked(modello->Colonna_Di(QStringLiteral("CODICE")));
    EXPECT_TRUE(pagina.Ricerca()->isEnabled());
    EXPECT_TRUE(pagina.Ricerca()->placeholderText().isEmpty());
    EXPECT_TRUE(pagina.Ricerca()->toolTip().isEmpty());
}

}  // namespace
}  // namespace velmora
