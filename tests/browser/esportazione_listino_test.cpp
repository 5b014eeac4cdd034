// The price list exported from the catalogue page: the rows the grid shows or the whole list, read
// back with Python's csv module and openpyxl; Cancel and failures leave nothing under the name.
#include "browser/Esportazione_Listino.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "browser/Modello_Catalogo.h"
#include "browser/ui/Dialogo_Esporta_Listino.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "catalogue/Tabelle_Lavoro.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"

namespace velmora {
namespace {

// The first column of every row of a CSV or XLSX file after the title row, as Python reads it.
const char* const kCodici = R"(
import json, sys, csv
path, sep = sys.argv[1], sys.argv[2]
if path.endswith(".xlsx"):
    import openpyxl
    righe = [[c.value for c in r] for r in openpyxl.load_workbook(path).active.iter_rows()]
else:
    with open(path, encoding="utf-8-sig", newline="") as f:
        righe = list(csv.reader(f, delimiter=sep))
print(json.dumps([r[0] for r in righe[1:]]))
)";

// Runs the script with python3, passing the file and ";" as the CSV delimiter, and waits at most
// 60 seconds. A failing run records a test failure and returns whatever JSON was printed, usually
// nothing. CSV codes come out right only when the export uses that delimiter.
QStringList Codici_Letti(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(kCodici), file, QStringLiteral(";")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList codici;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        codici << v.toString();
    }
    return codici;
}

// Only `attesi` in the folder: no temporary file left behind.
QStringList File_Nella_Cartella(const QString& cartella) {
    // Hidden files are listed too, so a leftover dot-named temporary would show. Sorting by name
    // makes the comparison with fixed lists independent of directory order. Only files are listed,
    // never subfolders.
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Fixture with a real database session holding a 1200-article price list and an empty output
// folder.
class EsportazioneListino : public test::Sessione_Test {
protected:
    // Row i gets code "A" plus i padded to four digits and a description of "Vite" for multiples
    // of 3, else "Dado", followed by 1200 − i. Even i go to group G1, odd i to G2, and all rows
    // are in S1. For example, i = 6 gives A0006, "Vite 1194", G1.
    void SetUp() override {
        Crea_Database(fixtures::Minimo());
        Connetti_Sessione();
        db::Connection& db = m_sessione->Connessione();
        ASSERT_TRUE(Crea_Tabella_Listino(db, m_boxes));
        ASSERT_TRUE(Crea_Tabelle_Ordini(db, m_boxes));
        // The new tables are committed before the indices are built on them.
        db.commit();
        Crea_Indici_Listino(db);
        db::Statement ins(db, QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE, PREZZO_LIST, NETTO, GR, "
                                             "SG, STATO, IMAGE) VALUES (:C, :D, :P, :N, :GR, 'S1', '0', 'F')"));
        // More rows than one report of progress, so that Cancel meets an export under way.
        for (int i = 0; i < 1200; ++i) {
            ins.set(QStringLiteral("C"), QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')));
            ins.set(QStringLiteral("D"), (i % 3 == 0 ? QStringLiteral("Vite ") : QStringLiteral("Dado ")) +
                                             QString::number(1200 - i));
            ins.set(QStringLiteral("P"), 1.0 + i);
            ins.set(QStringLiteral("N"), 0.5 + i);
            ins.set(QStringLiteral("GR"), i % 2 == 0 ? QStringLiteral("G1") : QStringLiteral("G2"));
            ins.execute();
        }
        // The rows are committed while the transaction stays open for the session's later reads.
        db.commitRetaining();
        // Italian texts feed the column titles and messages of the export and the grid.
        m_sessione->Testi().Imposta(0, fixtures::Testi_Lingua(0));
        // A dedicated subfolder, so the file listings see only what the exports leave.
        m_cartella = m_dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(m_cartella));
    }

    // Builds the writer directly, bypassing the dialog. The format comes from the name's
    // extension, and the writer uses the catalogue's export columns, the customer's unit-price
    // decimals and masks.
    Scrittura_Listino Scrittura(const QString& nome) {
        const Cliente_Corrente& c = m_sessione->Cliente();
        return Scrittura_Listino(Formato_Da_Nome(nome), QDir(m_cartella).filePath(nome),
                                 Colonne_Esportazione(Colonne_Catalogo(), m_sessione->Testi()),
                                 c.Precisione().decimaliUnitari, 0, c.Maschere(), m_sessione->Testi());
    }

    QString m_cartella;
};

// Exports the grid's shown rows, first as CSV then as XLSX, and checks both the codes and their
// order.
TEST_F(EsportazioneListino, ShownRowsKeepTheGridsSearchFilterAndOrder) {
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Titoli_Griglia();
    pagina.Apri_Catalogo(false);
    // Sorted by description, "vite" searched, group G1 only.
    pagina.Seleziona_Ordine(Ordinamento::Descrizione);
    pagina.Ricerca()->setText(QStringLiteral("Vite"));
    pagina.Esegui_Ricerca(Qt::Key_E);
    Filtro_Catalogo& filtro = pagina.Modello()->Query().Filtro();
    filtro.filtroGruppo = QStringLiteral("G1");
    filtro.filtroSottogruppo = QStringLiteral("S1");
    filtro.attivo = true;
    // The group and subgroup filter is set directly on the model's query and then reapplied on top
    // of the search.
    pagina.Modello()->Riapplica_Filtro();

    // "Vite" and G1: every sixth article, by description as text.
    QList<std::pair<QString, QString>> perDescrizione;
    // Multiples of 6 are both multiples of 3 ("Vite") and even (G1), giving 200 rows. The
    // descriptions sort as text, so "Vite 1200" comes before "Vite 126".
    for (int i = 0; i < 1200; i += 6) {
        perDescrizione.append({QStringLiteral("Vite %1").arg(1200 - i), QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'))});
    }
    std::sort(perDescrizione.begin(), perDescrizione.end());
    QStringList attesi;
    for (const auto& [descrizione, codice] : perDescrizione) {
        attesi << codice;
    }
    ASSERT_EQ(attesi.size(), 200);  // every sixth article: "Vite" and G1

    for (const char* nome : {"mostrate.csv", "mostrate.xlsx"}) {
        SCOPED_TRACE(nome);
        const QString file = QDir(m_cartella).filePath(QString::fromLatin1(nome));
        // The one-shot connection makes each pass configure only its own dialog. The OK click is
        // deferred to the event loop with a zero timer instead of running inside the signal
        // handler.
        QObject::connect(&pagina, &Pagina_Catalogo::Esportazione_Aperta, &pagina, [&](QDialog* d) {
            auto* dialogo = static_cast<Dialogo_Esporta_Listino*>(d);
            (file.endsWith(QLatin1String(".csv")) ? dialogo->Formato_Csv() : dialogo->Formato_Xlsx())->setChecked(true);
            dialogo->Righe_Mostrate()->setChecked(true);
            dialogo->Percorso()->setText(file);
            QTimer::singleShot(0, dialogo, [dialogo] { dialogo->Bottoni()->button(QDialogButtonBox::Ok)->click(); });
        }, Qt::SingleShotConnection);
        // Triggering the action opens the dialog, which emits Esportazione_Aperta.
        pagina.Azione_Esporta()->trigger();
        // Any captured error message fails the pass and is printed.
        EXPECT_TRUE(m_boxes.errors().isEmpty()) << m_boxes.errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Codici_Letti(file), attesi);
    }
    // Only the two exported names remain, with no temporary file.
    EXPECT_EQ(File_Nella_Cartella(m_cartella), (QStringList{QStringLiteral("mostrate.csv"), QStringLiteral("mostrate.xlsx")}));
    // The grid itself has kept its rows and its place.
    EXPECT_EQ(pagina.Modello()->Riga(0)->codice, attesi.value(0));
}

// The same kind of export under the case-insensitive, any-order word search.
TEST_F(EsportazioneListino, ShownRowsOfTheSearchThatIgnoresCase) {
    // Words in any order and in any case find what the grid shows, and the export writes the
    // same rows: the description order, "Vite" with "12" in its description or its code.
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Titoli_Griglia();
    pagina.Apri_Catalogo(false);
    pagina.Imposta_Tollerante(true);
    Modello_Catalogo* modello = pagina.Modello();
    // The search is run only once the model reports its index ready, waiting up to 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return modello->Indice_Pronto(); }, 30000));
    pagina.Seleziona_Ordine(Ordinamento::Descrizione);
    pagina.Ricerca()->setText(QStringLiteral("12 vITE"));
    pagina.Esegui_Ricerca(Qt::Key_E);
    // The model fills lazily, so every batch is fetched before its rows are compared.
    while (modello->canFetchMore(QModelIndex())) {
        modello->fetchMore(QModelIndex());
    }
    QStringList mostrati;
    for (int row = 0; row < modello->rowCount(); ++row) {
        mostrati << modello->Riga(row)->codice;
    }
    QList<std::pair<QString, QString>> perDescrizione;
    // Multiples of 3 are the "Vite" rows of both groups, kept when the description or code
    // contains "12". For example, i = 0 gives "Vite 1200" and i = 12 gives code A0012.
    for (int i = 0; i < 1200; i += 3) {
        const QString descrizione = QStringLiteral("Vite %1").arg(1200 - i);
        const QString codice = QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'));
        if (descrizione.contains(QLatin1String("12")) || codice.contains(QLatin1String("12"))) {
            perDescrizione.append({descrizione, codice});
        }
    }
    std::sort(perDescrizione.begin(), perDescrizione.end());
    QStringList attesi;
    for (const auto& [descrizione, codice] : perDescrizione) {
        attesi << codice;
    }
    // Guards against a comparison of two empty lists passing unnoticed.
    ASSERT_FALSE(attesi.isEmpty());
    EXPECT_EQ(mostrati, attesi);

    const QString file = QDir(m_cartella).filePath(QStringLiteral("tollerante.csv"));
    QObject::connect(&pagina, &Pagina_Catalogo::Esportazione_Aperta, &pagina, [&](QDialog* d) {
        auto* dialogo = static_cast<Dialogo_Esporta_Listino*>(d);
        dialogo->Formato_Csv()->setChecked(true);
        dialogo->Righe_Mostrate()->setChecked(true);
        dialogo->Percorso()->setText(file);
        QTimer::singleShot(0, dialogo, [dialogo] { dialogo->Bottoni()->button(QDialogButtonBox::Ok)->click(); });
    }, Qt::SingleShotConnection);
    pagina.Azione_Esporta()->trigger();
    EXPECT_TRUE(m_boxes.errors().isEmpty()) << m_boxes.errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Codici_Letti(file), attesi);
}

// A "Dado" search is active, yet the whole-list option must ignore it and write all 1200 codes.
// Cancelling must leave a pre-existing file untouched.
TEST_F(EsportazioneListino, WholeListAndCancelLeavesTheOldFile) {
    Pagina_Catalogo pagina(*m_sessione);
    pagina.Titoli_Griglia();
    pagina.Apri_Catalogo(false);
    pagina.Ricerca()->setText(QStringLiteral("Dado"));
    pagina.Esegui_Ricerca(Qt::Key_O);
    for (const char* nome : {"listino.csv", "listino.xlsx"}) {
        SCOPED_TRACE(nome);
        const QString file = QDir(m_cartella).filePath(QString::fromLatin1(nome));
        {
            QFile vecchio(file);
            ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
            vecchio.write("old");
        }
        // The dialog is built directly on the page's model and current columns, and Esporta is
        // called instead of going through the action.
        Dialogo_Esporta_Listino dialogo(*m_sessione, *pagina.Modello(), pagina.Colonne_Correnti());
        dialogo.Intero_Listino()->setChecked(true);
        (file.endsWith(QLatin1String(".csv")) ? dialogo.Formato_Csv() : dialogo.Formato_Xlsx())->setChecked(true);
        dialogo.Percorso()->setText(file);

        // Cancel at the first report of progress: the old file stays as it was, nothing else.
        int rapporti = 0;
        // Each progress dialog gets a counter on its canceled signal. Its first push button, taken
        // to be Cancel, is clicked from the event loop.
        auto annulla = QObject::connect(&dialogo, &Dialogo_Esporta_Listino::Progresso_Aperto, &dialogo,
                                        [&rapporti](QProgressDialog* p) {
                                            QObject::connect(p, &QProgressDialog::canceled, p, [&rapporti] { ++rapporti; });
                                            // The dialog's own Cancel button, as soon as events run.
                                            QTimer::singleShot(0, p, [p] { p->findChild<QPushButton*>()->click(); });
                                        });
        // A cancelled export reports false, after exactly one cancel.
        EXPECT_FALSE(dialogo.Esporta());
        EXPECT_EQ(rapporti, 1);
        // Disconnected so the next export runs to the end.
        QObject::disconnect(annulla);
        QFile letto(file);
        ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
        EXPECT_EQ(letto.readAll(), QByteArray("old"));
        letto.close();

        // Then the whole list, in code order, under the name.
        EXPECT_TRUE(dialogo.Esporta());
        // Codes run A0000 to A1199 in code order, including the "Vite" rows the search had hidden.
        const QStringList codici = Codici_Letti(file);
        ASSERT_EQ(codici.size(), 1200);
        EXPECT_EQ(codici.front(), QStringLiteral("A0000"));
        EXPECT_EQ(codici.back(), QStringLiteral("A1199"));
    }
    EXPECT_EQ(File_Nella_Cartella(m_cartella), (QStringList{QStringLiteral("listino.csv"), QStringLiteral("listino.xlsx")}));
    EXPECT_TRUE(m_boxes.errors().isEmpty());
}

// Every failure path must throw Errore_Esportazione or return false, and leave the output folder
// empty.
TEST_F(EsportazioneListino, FailuresLeaveNothing) {
    // A folder that does not exist: refused at once.
    EXPECT_THROW(Scrittura_Listino(Formato_Esportazione::Xlsx, m_dir.filePath(QStringLiteral("none/x.xlsx")),
                                   Colonne_Esportazione(Colonne_Catalogo(), m_sessione->Testi()), 2, 0,
                                   m_sessione->Cliente().Maschere(), m_sessione->Testi()),
                 Errore_Esportazione);
    // Stopped part of the way, or dropped without Concludi: nothing in the folder.
    for (const char* nome : {"a.csv", "a.xlsx"}) {
        SCOPED_TRACE(nome);
        {
            // The callback allows the first report and refuses the second; by then the writer
            // holds 500 rows. The writer is destroyed at the end of the block without being
            // concluded.
            Scrittura_Listino scrittura = Scrittura(QString::fromLatin1(nome));
            int volte = 0;
            EXPECT_FALSE(Esporta_Listino(m_sessione->Connessione(), scrittura,
                                         [&volte](qint64, qint64) { return ++volte < 2; }));
            EXPECT_EQ(scrittura.Righe(), 500);
        }
        EXPECT_TRUE(File_Nella_Cartella(m_cartella).isEmpty()) << File_Nella_Cartella(m_cartella).join(u' ').toStdString();
        {
            Scrittura_Listino scrittura = Scrittura(QString::fromLatin1(nome));
            // A writer destroyed after one row without Concludi must also leave nothing.
            Riga_Catalogo riga;
            riga.codice = QStringLiteral("X");
            scrittura.Scrivi(riga);
        }
        EXPECT_TRUE(File_Nella_Cartella(m_cartella).isEmpty());
    }
    // A name that is a folder: the rename fails, the temporary file goes.
    ASSERT_TRUE(QDir(m_cartella).mkdir(QStringLiteral("cartella.xlsx")));
    // The export's final rename onto the existing folder fails. The folder itself stays but is not
    // listed, since only files count.
    Scrittura_Listino scrittura = Scrittura(QStringLiteral("cartella.xlsx"));
    EXPECT_THROW(Esporta_Listino(m_sessione->Connessione(), scrittura), Errore_Esportazione);
    EXPECT_TRUE(File_Nella_Cartella(m_cartella).isEmpty());
}

}  // namespace
}  // namespace velmora
