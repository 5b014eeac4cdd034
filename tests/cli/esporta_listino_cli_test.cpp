// velmora-cli listino --xlsx / --export-csv: the price list as an order form, read back by readers
// nobody here wrote (openpyxl, Python's csv module) and compared cell by cell with `listino`; the
// form filled in and imported again as an order.
#include <memory>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Esegui_Cli.h"
#include "fixtures/Fornitore.h"

namespace {

using velmora::test::Esito_Cli;

// Reads an XLSX with openpyxl: title row, cells typed (dates as {"d": ISO}), number formats of
// the second row, the frozen cell and the auto-filter's range.
const char* const kLeggiXlsx = R"(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
def cella(v):
    if isinstance(v, datetime.datetime):
        return {"d": v.date().isoformat(), "t": v.time().isoformat()}
    return v
righe = [[cella(c.value) for c in r] for r in ws.iter_rows()]
formati = [c.number_format for c in ws[2]] if ws.max_row > 1 else []
print(json.dumps({"righe": righe, "formati": formati, "freeze": ws.freeze_panes,
                  "filtro": ws.auto_filter.ref}))
)";

// Reads a CSV with Python's csv module: the rows as lists of texts.
const char* const kLeggiCsv = R"(
import json, sys, csv
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))
)";

// Fills the quantity column of the rows with the given codes, as a spreadsheet saves it again.
const char* const kCompilaCsv = R"(
import sys, csv
path, sep, quantita = sys.argv[1], sys.argv[2], dict(a.split("=", 1) for a in sys.argv[3:])
with open(path, encoding="utf-8-sig", newline="") as f:
    righe = list(csv.reader(f, delimiter=sep))
titoli = righe[0]
for r in righe[1:]:
    if r[0] in quantita:
        r[len(titoli) - 1] = quantita[r[0]]
with open(path, "w", encoding="utf-8-sig", newline="") as f:
    csv.writer(f, delimiter=sep, lineterminator="\r\n").writerows(righe)
)";

// Starts /usr/bin/python3 with the script passed through -c and then its arguments, and waits up
// to 60 seconds. The EXPECT checks do not stop the test, so standard output is returned even after
// a failure. An empty or broken output then parses to an empty JSON value, and the caller's size
// checks report it.
QByteArray Python(const char* script, const QStringList& argomenti) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + argomenti);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Every test must call Prepara first, because m_dir stays null until then and both Cli and L use
// it. Tests call Prepara once per language inside their loop, and each call starts again from an
// empty folder.
class EsportaListinoCli : public ::testing::Test {
protected:
    // A new installation folder with the customer signed in in `lingua`, and an order line.
    void Prepara(int lingua) {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder by
        // default. Clearing both containers keeps a second language from seeing the first one's
        // rows.
        m_dir = std::make_unique<QTemporaryDir>();
        m_codici.clear();
        m_listino.clear();
        velmora::fixtures::Dati dati = velmora::fixtures::Minimo();
        // Three unit decimals match the tests below, which compare list and net prices with three
        // decimals and expect the "#,##0.000" format.
        dati.progr.decimaliUnitari = 3;
        // AB 2 has a space in its code, non-ASCII letters in its description and the only
        // discount. VT-1's description holds ';', ',' and double quotes, so it needs quoting under
        // either separator. VT-1 also has four decimals in its price and the only picture flag.
        // ZZ4 has a four-digit price. The state codes 0, 2, 3 and 4 are the four keys of Stato.
        const struct {
            const char* codice;
            const char* descrizione;
            double prezzo;
            const char* stato;
            const char* immagine;
            double sconto;
        } kArticoli[] = {
            {"AB 2", "D\u00fcbel zincato \u00e0\u00e8", 4.25, "0", "F", 10},
            {"VT-1", "Vite; \"M6\", zincata", 12.3456, "2", "T", 0},
            {"ZZ/3", "Fuori produzione", 7, "3", "F", 0},
            {"ZZ4", "Senza data", 1234.5, "4", "F", 0},
        };
        // Every article gets the same group, subgroup and reserved-customer value, so only the
        // fields from kArticoli differ from row to row.
        for (const auto& k : kArticoli) {
            velmora::fixtures::Articolo a;
            a.codice = QString::fromUtf8(k.codice);
            a.gr = QStringLiteral("G1");
            a.sg = QStringLiteral("S1");
            a.stato = QString::fromLatin1(k.stato);
            a.flagImmagine = QString::fromLatin1(k.immagine);
            a.codeNum = 1234;
            a.riservCli = 1001;
            a.peso = 0.5;
            dati.articoli.push_back(a);
            // Descriptions are written for languages 0 and 2, the two languages the tests sign in
            // with.
            for (int l : {0, 2}) {
                dati.descrizioni.push_back(
                    {a.codice, l, QString::fromUtf8(k.descrizione), QVariant(), QString(), QString()});
            }
            // Only ZZ4 has a null price date. Its DATA_LIST is therefore empty, which the tests
            // expect as an empty cell in both exports.
            const QVariant data = a.codice == QLatin1String("ZZ4") ? QVariant() : QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
            dati.prezzi.push_back({a.codice, 0, 1, k.prezzo, data});
            // Only a nonzero discount gets a special-price row, so AB 2 is the only article whose
            // SCONTO is above zero.
            if (k.sconto != 0) {
                dati.speciali.push_back({1001, 1, a.codice, k.sconto});
            }
        }
        // The installation data must be on disk before the first CLI call, which signs in against
        // it.
        velmora::fixtures::Crea(m_dir->path(), dati);
        // The language chosen at sign-in decides the export's titles and state names, checked
        // through Titoli and Stato.
        const Esito_Cli accesso = Cli({QStringLiteral("sign-in"), QStringLiteral("--password"), QStringLiteral("ROSSI"),
                                       QStringLiteral("--language"), QString::number(lingua)});
        ASSERT_EQ(accesso.codice, 0) << accesso.err.toStdString();
        // One order line for VT-1 makes its "In order" cell the only one marked "!".
        ASSERT_EQ(Cli({QStringLiteral("order"), QStringLiteral("add"), QStringLiteral("VT-1"), QStringLiteral("2")}).codice, 0);
        // The price list as `listino` prints it, by code and column name.
        const Esito_Cli listino = Cli({QStringLiteral("listino")});
        ASSERT_EQ(listino.codice, 0) << listino.err.toStdString();
        const QStringList linee = listino.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList nomi = linee.value(0).split(QLatin1Char('\t'));
        for (qsizetype i = 1; i < linee.size(); ++i) {
            const QStringList campi = linee[i].split(QLatin1Char('\t'));
            QHash<QString, QString> riga;
            for (qsizetype c = 0; c < nomi.size(); ++c) {
                riga.insert(nomi[c], campi.value(c));
            }
            // m_codici keeps the order `listino` prints. The tests pair export row r with
            // m_codici[r - 1], so the export must list the articles in that same order.
            m_codici << riga.value(QStringLiteral("CODICE"));
            m_listino.insert(riga.value(QStringLiteral("CODICE")), riga);
        }
        // One row for each of the four articles defined above.
        ASSERT_EQ(m_codici.size(), 4);
    }

    // Every CLI call runs inside the fixture folder and may take up to 60 seconds.
    Esito_Cli Cli(const QStringList& args) {
        velmora::test::Opzioni_Cli opzioni;
        opzioni.attesaMs = 60000;
        return velmora::test::Esegui_Cli_In(m_dir->path(), args, opzioni);
    }

    // Returns an empty QString for an unknown code or column, because QHash::value
    // default-constructs what it does not find.
    QString L(const QString& codice, const char* campo) const {
        return m_listino.value(codice).value(QString::fromLatin1(campo));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_codici;
    QHash<QString, QHash<QString, QString>> m_listino;
};

// The titles of the default layout, the net price and the quantity, in Italian and English.
QStringList Titoli(int lingua) {
    // Fifteen titles: the default layout followed by net price and quantity. Any language other
    // than 0 gets the English list.
    return lingua == 0 ? QStringList{QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Listino"),
                                     QStringLiteral("Sconto"), QStringLiteral("Data listino"), QStringLiteral("UM"),
                                     QStringLiteral("In ordine"), QStringLiteral("Macrogruppo"), QStringLiteral("Gruppo"),
                                     QStringLiteral("Sottogruppo"), QStringLiteral("Foto"), QStringLiteral("Codice a barre"),
                                     QStringLiteral("Stato"), QStringLiteral("Prezzo netto"), QStringLiteral("Quantità")}
                       : QStringList{QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("List price"),
                                     QStringLiteral("Discount"), QStringLiteral("Price date"), QStringLiteral("UM"),
                                     QStringLiteral("In order"), QStringLiteral("Main group"), QStringLiteral("Group"),
                                     QStringLiteral("Subgroup"), QStringLiteral("Picture"), QStringLiteral("Barcode"),
                                     QStringLiteral("State"), QStringLiteral("Net price"), QStringLiteral("Quantity")};
}

// Maps a state code to its name, Italian for language 0 and English otherwise. An unknown code
// gives an empty string.
QString Stato(const QString& stato, int lingua) {
    static const QHash<QString, QStringList> kStati = {
        {QStringLiteral("0"), {QStringLiteral("Disponibile"), QStringLiteral("Available")}},
        {QStringLiteral("2"), {QStringLiteral("Novità"), QStringLiteral("New")}},
        {QStringLiteral("3"), {QStringLiteral("In esaurimento"), QStringLiteral("Discontinued")}},
        {QStringLiteral("4"), {QStringLiteral("Riservato"), QStringLiteral("Reserved")}}};
    return kStati.value(stato).value(lingua == 0 ? 0 : 1);
}

// A number of the sheet as `listino` writes it (3 or 2 decimals, decimal comma).
QString Come_Listino(double valore, int decimali) {
    // Writes fixed decimals without thousands grouping. For example, 12.3456 with 3 decimals gives
    // "12.346" and then "12,346", and 1234.5 gives "1234,500".
    return QString::number(valore, 'f', decimali).replace(QLatin1Char('.'), QLatin1Char(','));
}

TEST_F(EsportaListinoCli, XlsxHoldsEveryCellOfThePriceList) {
    for (const int lingua : {0, 2}) {
        SCOPED_TRACE(lingua);
        // Each language starts from a fresh installation, signed in again in that language.
        Prepara(lingua);
        const QString file = m_dir->filePath(QStringLiteral("listino.xlsx"));
        const Esito_Cli esporta = Cli({QStringLiteral("listino"), QStringLiteral("--xlsx"), file});
        ASSERT_EQ(esporta.codice, 0) << esporta.err.toStdString();
        const QJsonObject letto = QJsonDocument::fromJson(Python(kLeggiXlsx, {file})).object();
        // Freezing at A2 keeps the title row visible. The filter range A1:O5 covers the 15 columns
        // A to O and the 5 rows of title plus four articles.
        EXPECT_EQ(letto.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));
        EXPECT_EQ(letto.value(QStringLiteral("filtro")).toString(), QStringLiteral("A1:O5"));
        const QJsonArray formati = letto.value(QStringLiteral("formati")).toArray();
        // Formats come from row 2, the first article row, as kLeggiXlsx collects them.
        EXPECT_EQ(formati.at(2).toString(), QStringLiteral("#,##0.000"));      // list price
        EXPECT_EQ(formati.at(4).toString(), QStringLiteral("dd/mm/yyyy"));     // price date
        EXPECT_EQ(formati.at(13).toString(), QStringLiteral("#,##0.000"));     // net price
        const QJsonArray righe = letto.value(QStringLiteral("righe")).toArray();
        ASSERT_EQ(righe.size(), 5);
        QStringList titoli;
        for (const QJsonValue& t : righe.at(0).toArray()) {
            titoli << t.toString();
        }
        EXPECT_EQ(titoli, Titoli(lingua));
        for (qsizetype r = 1; r < righe.size(); ++r) {
            const QJsonArray c = righe.at(r).toArray();
            ASSERT_EQ(c.size(), 15);
            // Row r of the sheet must hold the article that `listino` printed at position r - 1.
            const QString codice = m_codici.value(r - 1);
            SCOPED_TRACE(codice.toStdString());
            // A null cell reads as empty text, so it matches an empty field of the listing.
            const auto testo = [&c](int i) { return c.at(i).isNull() ? QString() : c.at(i).toString(); };
            EXPECT_EQ(testo(0), codice);
            EXPECT_EQ(testo(1), L(codice, "DESCRIZIONE"));
            ASSERT_TRUE(c.at(2).isDouble());
            // Numbers are turned back into the listing's text before comparing. A cell holding
            // 12.3456 or 12.346 both give "12,346".
            EXPECT_EQ(Come_Listino(c.at(2).toDouble(), 3), L(codice, "PREZZO_LIST"));
            const double sconto = L(codice, "SCONTO").replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            if (sconto > 0) {
                ASSERT_TRUE(c.at(3).isDouble());
                EXPECT_EQ(Come_Listino(c.at(3).toDouble(), 2), L(codice, "SCONTO"));
            } else {
                EXPECT_TRUE(c.at(3).isNull());
            }
            // A dated cell comes back from openpyxl as {"d": ISO date}. Its day is rewritten as
            // dd/MM/yyyy to match DATA_LIST.
            if (L(codice, "DATA_LIST").isEmpty()) {
                EXPECT_TRUE(c.at(4).isNull());
            } else {
                const QDate data = QDate::fromString(c.at(4).toObject().value(QStringLiteral("d")).toString(), Qt::ISODate);
                EXPECT_EQ(data.toString(QStringLiteral("dd/MM/yyyy")), L(codice, "DATA_LIST"));
            }
            EXPECT_EQ(testo(5), L(codice, "UM"));
            EXPECT_EQ(testo(6), codice == QLatin1String("VT-1") ? QStringLiteral("!") : QString());
            EXPECT_EQ(testo(7), L(codice, "GRUPPONE"));
            EXPECT_EQ(testo(8), L(codice, "GR"));
            EXPECT_EQ(testo(9), L(codice, "SG"));
            // Only the picture flag "T" shows a check mark, and only VT-1 has it.
            EXPECT_EQ(testo(10), L(codice, "IMAGE") == QLatin1String("T") ? QStringLiteral("\u2713") : QString());
            EXPECT_EQ(testo(11), L(codice, "BARCODE"));
            EXPECT_EQ(testo(12), Stato(L(codice, "STATO"), lingua));
            ASSERT_TRUE(c.at(13).isDouble());
            EXPECT_EQ(Come_Listino(c.at(13).toDouble(), 3), L(codice, "NETTO"));
            // The quantity column starts empty, ready for the customer to fill in.
            EXPECT_TRUE(c.at(14).isNull());
        }
    }
}

TEST_F(EsportaListinoCli, CsvInTheCustomersConventions) {
    // Each case pairs a language with the separator, decimal character and date format the CSV is
    // expected to use.
    const struct {
        int lingua;
        const char* separatore;
        QChar decimale;
        const char* data;
    } kCasi[] = {{0, ";", u',', "dd/MM/yyyy"}, {2, ",", u'.', "yyyy-MM-dd"}};
    for (const auto& caso : kCasi) {
        SCOPED_TRACE(caso.lingua);
        Prepara(caso.lingua);
        const QString file = m_dir->filePath(QStringLiteral("listino.csv"));
        const Esito_Cli esporta = Cli({QStringLiteral("listino"), QStringLiteral("--export-csv"), file});
        ASSERT_EQ(esporta.codice, 0) << esporta.err.toStdString();
        QFile grezzo(file);
        ASSERT_TRUE(grezzo.open(QIODevice::ReadOnly));
        const QByteArray byte = grezzo.readAll();
        EXPECT_TRUE(byte.startsWith("\xEF\xBB\xBF\"")) << "a byte-order mark, then a quoted title";
        // The first data row follows a CRLF, with the code and the description each quoted and the
        // description written in UTF-8.
        EXPECT_TRUE(byte.contains("\r\n\"AB 2\"" + QByteArray(caso.separatore) + "\"D\xC3\xBC" "bel"));

        const QJsonArray righe =
            QJsonDocument::fromJson(Python(kLeggiCsv, {file, QString::fromLatin1(caso.separatore)})).array();
        ASSERT_EQ(righe.size(), 5);
        QStringList titoli;
        for (const QJsonValue& t : righe.at(0).toArray()) {
            titoli << t.toString();
        }
        EXPECT_EQ(titoli, Titoli(caso.lingua));
        // With decimal points the text is turned into the listing's comma form. With decimal
        // commas it is already the same.
        const auto numero = [&caso](QString t) {
            // The sheet's number as `listino` writes it.
            return caso.decimale == u'.' ? t.replace(QLatin1Char('.'), QLatin1Char(',')) : t;
        };
        for (qsizetype r = 1; r < righe.size(); ++r) {
            const QJsonArray c = righe.at(r).toArray();
            ASSERT_EQ(c.size(), 15);
            const QString codice = m_codici.value(r - 1);
            SCOPED_TRACE(codice.toStdString());
            EXPECT_EQ(c.at(0).toString(), codice);
            EXPECT_EQ(c.at(1).toString(), L(codice, "DESCRIZIONE"));
            // A number must not contain the other convention's decimal mark. For example, the
            // English list price "12.346" must carry no comma.
            EXPECT_FALSE(c.at(2).toString().contains(caso.decimale == u'.' ? u',' : u'.'));
            EXPECT_EQ(numero(c.at(2).toString()), L(codice, "PREZZO_LIST"));
            const double sconto = L(codice, "SCONTO").replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            EXPECT_EQ(numero(c.at(3).toString()), sconto > 0 ? L(codice, "SCONTO") : QString());
            // ZZ4's empty cell parses to an invalid QDate. Its toString is empty, which equals
            // ZZ4's empty DATA_LIST.
            const QDate data = QDate::fromString(c.at(4).toString(), QString::fromLatin1(caso.data));
            EXPECT_EQ(data.toString(QStringLiteral("dd/MM/yyyy")), L(codice, "DATA_LIST"));
            EXPECT_EQ(c.at(6).toString(), codice == QLatin1String("VT-1") ? QStringLiteral("!") : QString());
            EXPECT_EQ(c.at(11).toString(), L(codice, "BARCODE"));
            EXPECT_EQ(c.at(12).toString(), Stato(L(codice, "STATO"), caso.lingua));
            EXPECT_EQ(numero(c.at(13).toString()), L(codice, "NETTO"));
            EXPECT_EQ(c.at(14).toString(), QString());
        }
    }
}

TEST_F(EsportaListinoCli, FilledFormComesBackAsAnOrder) {
    // The third quantity is typed with each language's decimal mark, yet the order shows it as
    // "2,5" in both cases.
    const struct {
        int lingua;
        const char* separatore;
        const char* terza;  // the third quantity as the customer types it
        const char* letta;  // as the order shows it
    } kCasi[] = {{0, ";", "2,5", "2,5"}, {2, ",", "2.5", "2,5"}};
    for (const auto& caso : kCasi) {
        SCOPED_TRACE(caso.lingua);
        Prepara(caso.lingua);
        // Clearing the order line from Prepara leaves only the imported lines in the order
        // afterwards.
        ASSERT_EQ(Cli({QStringLiteral("order"), QStringLiteral("clear")}).codice, 0);
        const QString file = m_dir->filePath(QStringLiteral("modulo.csv"));
        ASSERT_EQ(Cli({QStringLiteral("listino"), QStringLiteral("--export-csv"), file}).codice, 0);
        // Three quantities are filled and ZZ/3 is left empty. The script rewrites the file with a
        // byte-order mark and CRLF line endings.
        Python(kCompilaCsv, {file, QString::fromLatin1(caso.separatore), QStringLiteral("AB 2=3"),
                             QStringLiteral("VT-1=12"), QStringLiteral("ZZ4=") + QString::fromLatin1(caso.terza)});

        const Esito_Cli importa =
            Cli({QStringLiteral("order"), QStringLiteral("import"), QStringLiteral("--add"), file});
        EXPECT_EQ(importa.codice, 0) << importa.out.toStdString() << importa.err.toStdString();
        const Esito_Cli elenco = Cli({QStringLiteral("order"), QStringLiteral("list")});
        ASSERT_EQ(elenco.codice, 0);
        const QStringList linee = elenco.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Three lines, because the row with an empty quantity (ZZ/3) adds nothing to the order.
        ASSERT_EQ(linee.size(), 3) << elenco.out.toStdString();
        const QStringList attese[] = {{QStringLiteral("AB 2"), QStringLiteral("3")},
                                      {QStringLiteral("VT-1"), QStringLiteral("12")},
                                      {QStringLiteral("ZZ4"), QString::fromLatin1(caso.letta)}};
        // Lines must come back in the form's order. Field 1 is the code and field 4 starts with
        // the quantity, and startsWith allows any text that follows those characters.
        for (int i = 0; i < 3; ++i) {
            const QStringList campi = linee[i].split(QLatin1Char('\t'));
            EXPECT_EQ(campi.value(1), attese[i][0]);
            EXPECT_TRUE(campi.value(4).startsWith(attese[i][1])) << linee[i].toStdString();
        }
    }
}

TEST_F(EsportaListinoCli, WrongUseAndUnwritableFolder) {
    Prepara(0);
    const QString file = m_dir->filePath(QStringLiteral("x.xlsx"));
    // Asking for both exports at once must fail with exit code 2 and write no file.
    const Esito_Cli entrambi = Cli({QStringLiteral("listino"), QStringLiteral("--xlsx"), file,
                                    QStringLiteral("--export-csv"), file});
    EXPECT_EQ(entrambi.codice, 2);
    EXPECT_FALSE(QFile::exists(file));
    const QString manca = m_dir->filePath(QStringLiteral("no/such/folder/x.xlsx"));
    // A folder that does not exist gives exit code 1, and the error message names the requested
    // path.
    const Esito_Cli cartella = Cli({QStringLiteral("listino"), QStringLiteral("--xlsx"), manca});
    EXPECT_EQ(cartella.codice, 1);
    EXPECT_TRUE(cartella.err.contains(manca)) << cartella.err.toStdString();
    // The plain listing keeps its form.
    EXPECT_TRUE(Cli({QStringLiteral("listino"), QStringLiteral("--csv")}).out.startsWith(QStringLiteral("CODICE;")));
}

}  // namespace
