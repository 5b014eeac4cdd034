// The order carried across a database replacement through the two dBase tables.
#include "catalogue/Riporto_Ordini.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/Passi_Catalogo.h"
#include "common/Ordine_Generato.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "platform/files/Dbase.h"
#include "session/Gestione_Cliente.h"

namespace velmora {
namespace {

fixtures::Dati Dati(double prezzo) {
    fixtures::Dati d = fixtures::Minimo();
    for (const char* codice : {"AB-1", "AB-2"}) {
        fixtures::Articolo a;
        a.codice = QString::fromLatin1(codice);
        a.gr = QStringLiteral("G1");
        a.sg = QStringLiteral("S1");
        d.articoli.push_back(a);
        d.prezzi.push_back({a.codice, 0, 1, prezzo, QVariant()});
    }
    return d;
}

// A signed-in installation; `sostituisci` replaces its database with a new one first, as an
// update does, so the next sign-in builds the working tables again.
class RiportoTest : public test::Sessione_Test {
protected:
    void SetUp() override {
        Installa(Dati(10));
        Accedi();
    }

    void Accedi() {
        m_gestione.reset();
        Connetti_Sessione();
        m_gestione = std::make_unique<Gestione_Cliente>(*m_sessione);
        Passi_Catalogo passi(*m_sessione, *m_gestione, nullptr);
        m_gestione->Accesso_Cliente(QStringLiteral("ROSSI"), 0, passi);
        ASSERT_FALSE(m_sessione->Terminata()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    }

    void Sostituisci(double prezzo) {
        m_sessione->Connessione().close(true);
        QFile::remove(m_root + QStringLiteral("/DATI.IDB"));
        Crea_Database(Dati(prezzo));
        Accedi();
    }

    db::Connection& Db() { return m_sessione->Connessione(); }

    QStringList Righe() { return test::Righe_Ordine(Db()); }
    QStringList Testate() { return test::Testate_Ordine(Db()); }

    // An order of `linee` lines on the two articles.
    void Ordine(int linee) {
        test::Riempi_Ordine(Db(), linee, {QStringLiteral("AB-1"), QStringLiteral("AB-2")});
    }

    std::unique_ptr<Gestione_Cliente> m_gestione;
};

TEST_F(RiportoTest, AnOrderOf300LinesComesBackValueForValue) {
    Ordine(300);
    const QStringList prima = Righe();
    const QStringList testatePrima = Testate();
    ASSERT_EQ(prima.size(), 300);
    Salva_Ordini(Db(), m_sessione->Cartella());

    // The new database has other prices: the restored lines keep their stored values.
    Sostituisci(99);
    EXPECT_EQ(Righe(), prima);
    EXPECT_EQ(Testate(), testatePrima);
    EXPECT_TRUE(m_boxes.errors().isEmpty());
    // The saved copy is emptied once the order is back, and a second sign-in restores nothing.
    EXPECT_EQ(dbase::TableReader(m_root + QStringLiteral("/App_Ordini.DBF")).storedRecordCount(), 0);
    EXPECT_EQ(dbase::TableReader(m_root + QStringLiteral("/App_T_Ordini.DBF")).storedRecordCount(), 0);
    // What was restored is durable: another connection sees it after this one is dropped unclosed.
    m_sessione->Connessione().close(false);
    m_sessione->Connetti();
    EXPECT_EQ(Righe().size(), 300);
}

TEST_F(RiportoTest, AnEmptyOrderSavesNothingNotEvenTheHeader) {
    Db().executeImmediate(QStringLiteral("UPDATE T_ORDINI SET DESTINATARIO = 'perso'"));
    Salva_Ordini(Db(), m_sessione->Cartella());
    EXPECT_EQ(dbase::TableReader(m_root + QStringLiteral("/App_T_Ordini.DBF")).storedRecordCount(), 0);
    Sostituisci(10);
    EXPECT_TRUE(Righe().isEmpty());
    EXPECT_EQ(Testate(), QStringList{QStringLiteral("1001||")});
}

TEST_F(RiportoTest, ASaveThatCannotBeWrittenThrowsAndLeavesTheOldCopy) {
    Ordine(3);
    Salva_Ordini(Db(), m_sessione->Cartella());
    const auto leggi = [this](const char* nome) {
        QFile f(m_root + QLatin1Char('/') + QString::fromLatin1(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray righe = leggi("App_Ordini.DBF");
    const QByteArray testate = leggi("App_T_Ordini.DBF");
    Db().executeImmediate(QStringLiteral("DELETE FROM ORDINI WHERE PROGR > 2"));
    // The lines table cannot take its new files: a folder stands where its memo file goes.
    QFile::remove(m_root + QStringLiteral("/App_Ordini.DBT"));
    ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/App_Ordini.DBT/x")));
    EXPECT_ANY_THROW(Salva_Ordini(Db(), m_sessione->Cartella()));
    // The pair stays as the last save left it.
    EXPECT_EQ(leggi("App_Ordini.DBF"), righe);
    EXPECT_EQ(leggi("App_T_Ordini.DBF"), testate);
}

// The saved copy's four files (tables and memo files) as they are now, and put back later.
QHash<QString, QByteArray> Copia_Salvata(const QString& root) {
    QHash<QString, QByteArray> copia;
    for (const char* nome : {"App_Ordini.DBF", "App_Ordini.DBT", "App_T_Ordini.DBF", "App_T_Ordini.DBT"}) {
        QFile f(root + QLatin1Char('/') + QString::fromLatin1(nome));
        if (f.open(QIODevice::ReadOnly)) {
            copia.insert(QString::fromLatin1(nome), f.readAll());
        }
    }
    return copia;
}

void Rimetti_Copia(const QString& root, const QHash<QString, QByteArray>& copia) {
    for (auto it = copia.begin(); it != copia.end(); ++it) {
        QFile f(root + QLatin1Char('/') + it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(it.value());
    }
}

TEST_F(RiportoTest, ASignInKeepsTheOrderInProgressAndNeverRestoresItTwice) {
    Ordine(5);
    const QStringList prima = Righe();
    const QStringList testatePrima = Testate();
    // A sign-in again on the same database (velmora-cli sign-in) keeps the order as it is.
    Accedi();
    EXPECT_EQ(Righe(), prima);
    EXPECT_EQ(Testate(), testatePrima);

    // Carried across an update; then the saved copy is found again, as after a sign-in that was
    // cut short once it had restored the order: nothing is restored twice, and the copy goes.
    Salva_Ordini(Db(), m_sessione->Cartella());
    const QHash<QString, QByteArray> copia = Copia_Salvata(m_root);
    ASSERT_EQ(copia.size(), 4);
    Sostituisci(99);
    ASSERT_EQ(Righe(), prima);
    Rimetti_Copia(m_root, copia);
    Accedi();
    EXPECT_EQ(Righe(), prima);
    EXPECT_EQ(Testate(), testatePrima);
    EXPECT_TRUE(m_boxes.errors().isEmpty()) << m_boxes.errors().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dbase::TableReader(m_root + QStringLiteral("/App_Ordini.DBF")).storedRecordCount(), 0);

    // An order of other lines is never mixed with a saved one: the copy stays, and that is told.
    Rimetti_Copia(m_root, copia);
    Db().executeImmediate(QStringLiteral("DELETE FROM ORDINI WHERE PROGR > 2"));
    Db().commitRetaining();
    const QStringList rimaste = Righe();
    Accedi();
    EXPECT_EQ(Righe(), rimaste);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("App_Ordini.DBF")));
    EXPECT_EQ(dbase::TableReader(m_root + QStringLiteral("/App_Ordini.DBF")).storedRecordCount(), 5);
}

// The save of a database found not valid never replaces a copy that waits for its sign-in, and
// saves nothing for an order without lines.
TEST_F(RiportoTest, ASaveBeforeMovingADatabaseAsideKeepsAWaitingCopy) {
    EXPECT_FALSE(Salva_Ordini_Se_Presenti(Db(), m_sessione->Cartella()));
    EXPECT_FALSE(QFile::exists(m_root + QStringLiteral("/App_Ordini.DBF")));
    Ordine(3);
    EXPECT_TRUE(Salva_Ordini_Se_Presenti(Db(), m_sessione->Cartella()));
    const QHash<QString, QByteArray> copia = Copia_Salvata(m_root);
    Db().executeImmediate(QStringLiteral("DELETE FROM ORDINI WHERE PROGR = 2"));
    EXPECT_FALSE(Salva_Ordini_Se_Presenti(Db(), m_sessione->Cartella()));
    EXPECT_EQ(Copia_Salvata(m_root), copia);
}

TEST_F(RiportoTest, ARestoreThatFailsHalfWayKeepsNothingAndTheSavedCopy) {
    // Two saved lines with the same number: the second one is refused by the unique index.
    {
        dbase::TableWriter t(m_root + QStringLiteral("/App_T_Ordini.DBF"), Campi_File_Testate());
        t.append({1001, QStringLiteral("Destinatario salvato"), QVariant()});
        t.commit();
        dbase::TableWriter r(m_root + QStringLiteral("/App_Ordini.DBF"), Campi_File_Righe());
        for (int i = 0; i < 2; ++i) {
            r.append({1001, 7, QStringLiteral("AB-1"), QStringLiteral("Vite"), QVariant(),
                      QStringLiteral("PZ"), QVariant(), 1.0, QVariant(), QVariant(), 1.0, 1.0, QVariant(),
                      0.0, 0.0});
        }
        r.commit();
    }
    Sostituisci(10);
    EXPECT_TRUE(Righe().isEmpty());
    EXPECT_EQ(Testate(), QStringList{QStringLiteral("1001||")});
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("App_Ordini.DBF")));
    EXPECT_EQ(dbase::TableReader(m_root + QStringLiteral("/App_Ordini.DBF")).storedRecordCount(), 2);
}

// The field list of a table as python3-dbf, an implementation of its own, reads it.
QJsonArray Campi_Letti(const QString& percorso) {
    QProcess processo;
    processo.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/dbf_tool.py")});
    EXPECT_TRUE(processo.waitForStarted());
    processo.write(QJsonDocument(QJsonObject{{QStringLiteral("op"), QStringLiteral("read")},
                                             {QStringLiteral("path"), percorso}})
                       .toJson(QJsonDocument::Compact));
    processo.closeWriteChannel();
    EXPECT_TRUE(processo.waitForFinished(120000));
    const QByteArray uscita = processo.readAllStandardOutput();
    EXPECT_EQ(processo.exitCode(), 0)
        << uscita.toStdString() << processo.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(uscita).object()[QStringLiteral("fields")].toArray();
}

TEST(RiportoTabelle, CarryOverTablesHaveTheirFixedFields) {
    struct Expected {
        const char* name;
        char type;
        int length;
        int decimals;
    };
    const QList<Expected> lines = {{"CLIENTE", 'N', 9, 0},    {"PROGR", 'N', 9, 0},   {"CODICE", 'C', 30, 0},
                                   {"DESCR", 'C', 200, 0},    {"MEMO", 'M', 10, 0},   {"UM", 'C', 3, 0},
                                   {"IVA", 'C', 3, 0},        {"PREZZO", 'N', 18, 9}, {"SC1", 'N', 18, 9},
                                   {"SC2", 'N', 18, 9},       {"QTA", 'N', 18, 9},    {"IMPORTO", 'N', 18, 9},
                                   {"NOTE_RIGA", 'M', 10, 0}, {"PESO", 'N', 18, 9},   {"MC", 'N', 18, 9}};
    const QList<Expected> headers = {{"CLIENTE", 'N', 9, 0}, {"DESTINA", 'M', 10, 0}, {"NOTE", 'M', 10, 0}};
    QTemporaryDir dir;
    for (const auto& [fields, expected] :
         {std::pair{Campi_File_Righe(), lines}, std::pair{Campi_File_Testate(), headers}}) {
        // Checked in the header of a written file, as an independent reader sees it.
        const QString path = dir.filePath(QStringLiteral("T%1.DBF").arg(expected.size()));
        dbase::TableWriter(path, fields, dbase::Format::DBase3Plus).commit();
        const QJsonArray seen = Campi_Letti(path);
        ASSERT_EQ(seen.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QJsonObject field = seen[i].toObject();
            EXPECT_EQ(field["name"].toString(), QLatin1String(expected[i].name));
            EXPECT_EQ(field["type"].toString(), QString(QLatin1Char(expected[i].type))) << expected[i].name;
            EXPECT_EQ(field["length"].toInt(), expected[i].length) << expected[i].name;
            EXPECT_EQ(field["decimals"].toInt(), expected[i].decimals) << expected[i].name;
        }
        EXPECT_EQ(dbase::readDefinition(path).fields, fields);
    }
}

}  // namespace
}  // namespace velmora
