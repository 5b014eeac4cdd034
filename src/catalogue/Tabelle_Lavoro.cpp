#include "catalogue/Tabelle_Lavoro.h"

#include <array>
#include <initializer_list>

#include "session/Riporto_Ordini.h"

namespace velmora {

namespace {

void Tenta_Senza_Errore(db::Connection& connection, const QString& sql) {
    try {
        connection.executeImmediate(sql);
    } catch (const db::DatabaseError&) {
        // The table may not exist, the column may exist already.
    }
}

bool Esegui(db::Connection& connection, std::initializer_list<const char*> statements) {
    try {
        for (const char* sql : statements) {
            connection.executeImmediate(QString::fromLatin1(sql));
        }
    } catch (const db::DatabaseError&) {
        return false;
    }
    return true;
}

// Page records (RDB$PAGES) of table numbers that the engine will give the next new tables.
int Pagine_Pendenti(db::Connection& connection) {
    db::Statement conta(connection, QStringLiteral("SELECT COUNT(*) FROM RDB$PAGES WHERE RDB$RELATION_ID >= "
                                                   "(SELECT RDB$RELATION_ID FROM RDB$DATABASE)"));
    const int n = conta.first() ? conta.value(0).toInt() : 0;
    conta.closeCursor();
    return n;
}

}  // namespace

void Ripara_Numeri_Tabelle(db::Connection& connection) {
    // A process killed while the engine committed new tables leaves their page records behind
    // (they are not undone with the tables), under the numbers the next new tables receive: no
    // index could then be made on those tables, and every later sign-in would fail. A table made
    // and dropped under each such number takes its records away.
    for (int volta = 0; volta < 64 && Pagine_Pendenti(connection) > 0; ++volta) {
        connection.executeImmediate(QStringLiteral("CREATE TABLE VELMORA_RIPARAZIONE (X INTEGER)"));
        connection.commit();
        connection.executeImmediate(QStringLiteral("DROP TABLE VELMORA_RIPARAZIONE"));
        connection.commit();
    }
}

bool Crea_Tabella_Listino(db::Connection& connection, Boxes& boxes) {
    try {
        Ripara_Numeri_Tabelle(connection);
    } catch (const db::DatabaseError&) {
        // Creating the tables tells what is wrong.
    }
    Tenta_Senza_Errore(connection, QStringLiteral("DROP TABLE LISTINO"));
    Tenta_Senza_Errore(connection, QStringLiteral("ALTER TABLE T_AN3_4LG ADD SGL_STAT_3 VARCHAR(1)"));
    const bool ok = Esegui(
        connection,
        {
            "CREATE TABLE LISTINO ("
            "CODICE VARCHAR(30), DESCRIZIONE VARCHAR(200), MEMO TESTO, UM VARCHAR(3), IVA VARCHAR(3), "
            "GR VARCHAR(6), SG VARCHAR(6), GRUPPONE VARCHAR(6), PREZZO NUMERICO, SC1 NUMERICO, SC2 NUMERICO, "
            "NETTO NUMERICO, PREZZO_LIST NUMERICO, SCONTO NUMERICO, IMAGE VARCHAR(1), DATA_LIST DATE, "
            "BARCODE VARCHAR(30), STATO VARCHAR(1), PREFERITI VARCHAR(1), SC_QTA VARCHAR(1), SC_QTA_CUM "
            "VARCHAR(1), "
            "METRI_1 NUMERICO, METRI_2 NUMERICO, METRI_3 NUMERICO, PESO NUMERICO, QTA_CONF NUMERICO)",
            "CREATE UNIQUE INDEX IDX_CODICE ON LISTINO(CODICE)",
        });
    if (!ok) {
        boxes.message(QStringLiteral("Error Creating Table LISTINO!"));
    }
    return ok;
}

namespace {

struct Indice_Listino {
    const char* nome;
    const char* crea;
};

constexpr std::array<Indice_Listino, 7> kIndiciListino{{
    {"IDX_DESCRIZIONE", "CREATE INDEX IDX_DESCRIZIONE ON LISTINO(DESCRIZIONE)"},
    {"IDX_GRUPPONE", "CREATE INDEX IDX_GRUPPONE ON LISTINO(GRUPPONE)"},
    {"IDX_GR", "CREATE INDEX IDX_GR ON LISTINO(GR)"},
    {"IDX_PREZZO_LIST", "CREATE INDEX IDX_PREZZO_LIST ON LISTINO(PREZZO_LIST)"},
    {"IDX_NETTO", "CREATE INDEX IDX_NETTO ON LISTINO(NETTO)"},
    {"IDX_BARCODE", "CREATE INDEX IDX_BARCODE ON LISTINO(BARCODE)"},
    {"IDX_DATA_LIST", "CREATE DESC INDEX IDX_DATA_LIST ON LISTINO(DATA_LIST)"},
}};

}  // namespace

void Togli_Indici_Listino(db::Connection& connection) {
    for (const Indice_Listino& indice : kIndiciListino) {
        Tenta_Senza_Errore(connection, QStringLiteral("DROP INDEX ") + QLatin1String(indice.nome));
    }
    connection.commit();
}

void Crea_Indici_Listino(db::Connection& connection, int parte, int parti) {
    for (size_t k = static_cast<size_t>(parte); k < kIndiciListino.size(); k += static_cast<size_t>(parti)) {
        connection.executeImmediate(QString::fromLatin1(kIndiciListino[k].crea));
        connection.commit();
    }
}

bool Crea_Tabelle_Ordini(db::Connection& connection, Boxes& boxes) {
    // An order in progress is never dropped, whatever left it there: a sign-in cut short after
    // restoring a carried-over order, or a sign-in again on the same database.
    const bool inCorso = Ordine_In_Corso(connection);
    const bool tieniRighe = inCorso && connection.tableExists(QStringLiteral("ORDINI"));
    const bool tieniTestate = inCorso && connection.tableExists(QStringLiteral("T_ORDINI"));
    if (!tieniRighe) {
        Tenta_Senza_Errore(connection, QStringLiteral("DROP TABLE ORDINI"));
    }
    if (!tieniRighe && !Esegui(connection,
                {
                    "CREATE TABLE ORDINI ("
                    "CLIENTE INTEGER NOT NULL, PROGR INTEGER NOT NULL, CODICE VARCHAR(30), DESCRIZIONE "
                    "VARCHAR(200), "
                    "MEMO TESTO, UM VARCHAR(3), IVA VARCHAR(3), PREZZO NUMERICO, SC1 NUMERICO, SC2 NUMERICO, "
                    "QTA NUMERICO, IMPORTO NUMERICO, NOTE_RIGA TESTO, PESO NUMERICO, MC NUMERICO)",
                    "CREATE UNIQUE INDEX IDX_PROGR ON ORDINI(CLIENTE, PROGR)",
                })) {
        boxes.message(QStringLiteral("Error Creating Table ORDINI!"));
        return false;
    }
    if (!tieniTestate) {
        Tenta_Senza_Errore(connection, QStringLiteral("DROP TABLE T_ORDINI"));
    }
    if (!tieniTestate && !Esegui(connection,
                {
                    "CREATE TABLE T_ORDINI (CLIENTE INTEGER NOT NULL, DESTINATARIO TESTO, NOTE TESTO)",
                    "CREATE UNIQUE INDEX IDX_CLI ON T_ORDINI(CLIENTE)",
                })) {
        boxes.message(QStringLiteral("Error Creating Table T_ORDINI!"));
        return false;
    }
    return true;
}

}  // namespace velmora
