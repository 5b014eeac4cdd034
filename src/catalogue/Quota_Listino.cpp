/*
 * Builds one part of a customer's price list on a single connection. Apri prepares the article
 * query for the whole code range or for one interval, and must run before Esegui, which
 * dereferences that query. Esegui walks the articles in code order and skips the repeated rows the
 * joins produce. For each article it computes the price through Calcolo_Prezzo, the quantity-band
 * flags (cached per group and subgroup), the description, the list price and the overall discount,
 * and inserts one LISTINO row. Nothing is committed here: the rows stay in the connection's
 * transaction for the caller.
 */
#include "catalogue/Quota_Listino.h"

#include <cmath>
#include <memory>

#include <QSet>

#include "catalogue/Generale.h"
#include "catalogue/Listino.h"

namespace velmora {

namespace {

// The rounding mode passed to Netto_Sconti and to every Arrotonda call that does not follow the
// customer's unit precision.
const QString kM = QStringLiteral("M");

// A null column counts as 0; any other value goes through double, so it carries only double
// precision even though it is returned as long double.
long double Numero(const QVariant& value) {
    return value.isNull() ? 0.0L : static_cast<long double>(value.toDouble());
}

}  // namespace

Quota_Listino::Quota_Listino(db::Connection& connection, Dati_Listino dati)
    : m_connessione(connection), m_dati(std::move(dati)) {}

// State 1 is excluded here. Esegui still checks for it before writing, so both places must change
// together.
QString Quota_Listino::Condizione_Articoli() {
    return QStringLiteral("WHERE\nART_CODICE BETWEEN :Art_In AND :Art_Fin\nAND ART_STATO <> 1\n");
}

// Only the last part uses an inclusive upper bound, so a code equal to a part's `a` falls into the
// next part and is never read twice.
QString Quota_Listino::Condizione_Parte(bool ultima) {
    // The bounds of the part alone: with the whole range's BETWEEN beside them the engine would
    // walk the code index from the first article and only filter.
    return QStringLiteral("WHERE\nART_CODICE >= :Da AND ART_CODICE ") +
           (ultima ? QStringLiteral("<= :Art_Fin") : QStringLiteral("< :A")) +
           QStringLiteral("\nAND ART_STATO <> 1\n");
}

QString Quota_Listino::Testo_Articoli(const Intervallo_Articoli* parte) {
    // Esegui reads the columns by position. 0 is the code, 1 and 2 are group and subgroup, 17 to
    // 19 and 20 to 22 are the two description joins, and 23 to 25 are the list-price join.
    // Inserting or reordering a column here shifts every index below.
    const QString testo = QStringLiteral(
        "SELECT\nART_CODICE,\nART_GR,\nART_SG,\nART_UM,\nART_NO_SCONTO,\nART_FLAG_IMMAGINE,\n"
        "CAST(ART_STATO AS VARCHAR(1)) AS ART_STATO,\nART_CODE_NUM,\nART_NR_CATALOGO,\nART_PAG_CATALOGO,\n"
        "ART_RISERV_CLI,\nART_DATA_VARIAZIONE_VASK,\nART_METRI_1,\nART_METRI_2,\nART_METRI_3,\nART_PESO,\n"
        "APR_QTA_CONF,\n"
        "D.ALG_ARTICOLO,\nD.ALG_DES_LUNGA,\nD.ALG_NOTE,\nD2.ALG_ARTICOLO,\nD2.ALG_DES_LUNGA,\nD2.ALG_NOTE,\n"
        "L.ALS_ARTICOLO,\nL.ALS_PREZZO,\nL.ALS_ULT_DATA\n"
        "FROM T_AN7\nLEFT JOIN T_AN7_PR\nON T_AN7_PR.APR_ARTICOLO = T_AN7.ART_CODICE\n"
        "AND T_AN7_PR.APR_DEPOSITO = 0\n"
        "LEFT JOIN T_AN7_LG D\nON D.ALG_ARTICOLO = T_AN7.ART_CODICE AND D.ALG_LINGUA = :Lingua\n"
        "LEFT JOIN T_AN7_LG D2\nON D2.ALG_ARTICOLO = T_AN7.ART_CODICE AND D2.ALG_LINGUA = 2\n"
        "LEFT JOIN T_AN7_LS L\nON L.ALS_ARTICOLO = T_AN7.ART_CODICE AND L.ALS_DEPOSITO = 0 "
        "AND L.ALS_LISTINO = :Listino\n");
    // An empty `a` marks the last part, which ends at :Art_Fin instead of before :A.
    const QString condizione = parte ? Condizione_Parte(parte->a.isEmpty()) : Condizione_Articoli();
    return testo + condizione + QStringLiteral("ORDER BY ART_CODICE");
}

// The parameters bound here must match the condition Testo_Articoli chose. The whole range binds
// Art_In and Art_Fin, the last part binds Da and Art_Fin, and any other part binds Da and A.
// Calling Apri again replaces the previous query.
void Quota_Listino::Apri(const Intervallo_Articoli* parte) {
    m_articoli = std::make_unique<db::Statement>(m_connessione, Testo_Articoli(parte));
    m_articoli->set(QStringLiteral("Lingua"), m_dati.lingua);
    m_articoli->set(QStringLiteral("Listino"), m_dati.listino);
    if (!parte) {
        m_articoli->set(QStringLiteral("Art_In"), QString());
        m_articoli->set(QStringLiteral("Art_Fin"), Costruzione_Listino::kFineCodici);
    } else {
        m_articoli->set(QStringLiteral("Da"), parte->da);
        if (parte->a.isEmpty()) {
            m_articoli->set(QStringLiteral("Art_Fin"), Costruzione_Listino::kFineCodici);
        } else {
            m_articoli->set(QStringLiteral("A"), parte->a);
        }
    }
    m_articoli->open();
}

// Returns the rows inserted, which can be fewer than the articles read, because articles skipped
// by state still count toward `avanza`.
int Quota_Listino::Esegui(const std::function<bool()>& avanza) {
    db::Connection& db = m_connessione;
    db::Statement& articoli = *m_articoli;
    const int cliente = m_dati.cliente;
    const int listino = m_dati.listino;
    const bool senzaSconto = m_dati.senzaSconto;
    const Precisione& precisione = m_dati.precisione;
    const std::array<std::int64_t, 7>& ean = m_dati.ean;
    const QHash<QString, QVariant>& grupponi = m_dati.grupponi;
    int righe = 0;

    // Prepared once per part. Prepara_Speciali lets articles without a special percentage skip
    // their own query.
    Calcolo_Prezzo prezzo(db);
    prezzo.Prepara_Speciali(cliente, listino);
    // The articles with bands of their own in this price list: only those need their query.
    QSet<QString> conFasce;
    // If the DISTINCT query fails, this stays false and every article runs its own band query, so
    // the result is the same, only slower.
    bool fasceNote = true;
    try {
        db::Statement proprie(
            db,
            QStringLiteral("SELECT DISTINCT ARTS_ARTICOLO FROM T_AN7FASCE_LS WHERE ARTS_LISTINO = :Listino"));
        proprie.set(QStringLiteral("Listino"), listino);
        proprie.open();
        while (proprie.next()) {
            conFasce.insert(proprie.value(0).toString());
        }
    } catch (const db::DatabaseError&) {
        fasceNote = false;
    }
    db::Statement fasceArticolo(
        db,
        QStringLiteral("SELECT \nARTS_ARTICOLO, \nARTS_CODICE, \nARTS_MAX AS MASSIMO, \nARTS_MIN AS MINIMO, "
                       "\nARTS_SCONTO AS SCONTO\n\n"
                       "FROM T_AN7FASCE_LS\nWHERE\nARTS_ARTICOLO = :Articolo AND\nARTS_LISTINO = :Listino\n"
                       "ORDER BY ARTS_ARTICOLO, ARTS_LISTINO, ARTS_CODICE"));
    db::Statement fasceSottogruppo(
        db, QStringLiteral(
                "SELECT\nSGFL_CODICE, \nSGFL_GRUPPO, \nSGFL_LISTINO, \nSGFL_MAX AS MASSIMO, \nSGFL_MIN AS "
                "MINIMO, \n"
                "SGFL_SCONTO AS SCONTO, \nSGFL_SOTTOGR\nFROM T_AN3_4FASCE_LS\nWHERE\nSGFL_GRUPPO = :Gr AND\n"
                "SGFL_SOTTOGR = :Sg AND\nSGFL_LISTINO = :Listino\nORDER BY SGFL_GRUPPO, SGFL_SOTTOGR, "
                "SGFL_LISTINO, SGFL_CODICE"));
    db::Statement fasceCumulative(
        db, QStringLiteral(
                "SELECT\n\nCUM_GR, \nCUM_LISTINO, \nCUM_MAX AS MASSIMO, \nCUM_MIN AS MINIMO, \nCUM_PROGR, \n"
                "CUM_SCONTO AS SCONTO, \nCUM_SG\n\nFROM SG_SCQTA_CUM \nWHERE\nCUM_GR = :Gr AND\nCUM_SG = :Sg "
                "AND\n"
                "CUM_LISTINO = :Listino\nORDER BY CUM_GR, CUM_SG, CUM_LISTINO, CUM_PROGR"));
    db::Statement inserisci(db, QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE, MEMO, UM, IVA, GR, "
                                               "SG, GRUPPONE, PREZZO, SC1, SC2, NETTO, "
                                               "PREZZO_LIST, SCONTO, IMAGE, DATA_LIST, BARCODE, STATO, "
                                               "SC_QTA, SC_QTA_CUM, METRI_1, METRI_2, METRI_3, PESO, "
                                               "QTA_CONF) VALUES (:CODICE, :DESCRIZIONE, :MEMO, :UM, :IVA, "
                                               ":GR, :SG, :GRUPPONE, :PREZZO, :SC1, :SC2, :NETTO, "
                                               ":PREZZO_LIST, :SCONTO, :IMAGE, :DATA_LIST, :BARCODE, :STATO, "
                                               ":SC_QTA, :SC_QTA_CUM, :METRI_1, :METRI_2, "
                                               ":METRI_3, :PESO, :QTA_CONF)"));
    // Cached per group and subgroup key, because every article of a subgroup shares the same
    // subgroup and cumulative bands.
    struct Fasce_Gruppo {
        bool sottogruppo = false;
        bool cumulative = false;
    };
    QHash<QString, Fasce_Gruppo> fasceGruppo;
    const QString kT = QStringLiteral("T");
    const QString kF = QStringLiteral("F");
    const QString kCrLf = QStringLiteral("\r\n");

    Val_Record valori;
    QString precedente;
    bool primo = true;
    // Deduplication only works because the query is ordered by ART_CODICE, so the extra rows of an
    // article are adjacent.
    while (articoli.next()) {
        const QString codice = articoli.value(0).toString();
        // An article stored twice in a joined table comes in several rows: its row comes from the first.
        if (!primo && codice == precedente) {
            continue;
        }
        primo = false;
        precedente = codice;
        const QString gr = articoli.value(1).toString();
        const QString sg = articoli.value(2).toString();
        const QVariant grVar = articoli.value(1);
        const QVariant sgVar = articoli.value(2);

        // `valori` is reused for every article and overwritten by each call. A price error
        // propagates and ends the part here.
        prezzo.Calcola_Prezzo_Cliente(cliente, listino, codice, 0, precisione, valori);
        long double lordo = valori.valore;
        long double sc1 = valori.sconto1;
        long double sc2 = valori.sconto2;

        // Band flags; a failure here leaves them as far as they got. The subgroup's bands and its
        // cumulative bands are the same for every article of the subgroup: each pair is asked once.
        QString scQta = kF;
        QString scQtaCum = kF;
        try {
            bool proprie = false;
            if (!fasceNote || conFasce.contains(codice)) {
                fasceArticolo.set(QStringLiteral("Articolo"), codice);
                fasceArticolo.set(QStringLiteral("Listino"), listino);
                proprie = fasceArticolo.first();
                fasceArticolo.closeCursor();
            }
            // The NUL separator and the null markers keep keys distinct. Group "AB" with subgroup
            // "C" differs from "A" with "BC", and a null group differs from an empty one, which
            // would otherwise read as the same string.
            const QString chiave =
                gr + QChar(0) + sg + QChar(grVar.isNull() ? 'n' : 'v') + QChar(sgVar.isNull() ? 'n' : 'v');
            auto fasce = fasceGruppo.constFind(chiave);
            if (fasce == fasceGruppo.cend()) {
                Fasce_Gruppo trovate;
                fasceSottogruppo.set(QStringLiteral("Gr"), grVar);
                fasceSottogruppo.set(QStringLiteral("Sg"), sgVar);
                fasceSottogruppo.set(QStringLiteral("Listino"), listino);
                trovate.sottogruppo = fasceSottogruppo.first();
                fasceSottogruppo.closeCursor();
                fasceCumulative.set(QStringLiteral("Gr"), grVar);
                fasceCumulative.set(QStringLiteral("Sg"), sgVar);
                fasceCumulative.set(QStringLiteral("Listino"), listino);
                trovate.cumulative = fasceCumulative.first();
                fasceCumulative.closeCursor();
                fasce = fasceGruppo.insert(chiave, trovate);
            }
            // SC_QTA becomes T when the article or its subgroup has bands. SC_QTA_CUM depends only
            // on the cumulative bands.
            if (proprie || fasce->sottogruppo) {
                scQta = kT;
            }
            if (fasce->cumulative) {
                scQtaCum = kT;
            }
        } catch (const db::DatabaseError&) {
        }

        if (articoli.value(4).toString() == kT) {  // ART_NO_SCONTO: discounts go, surcharges stay
            if (sc1 > 0) {
                sc1 = 0;
            }
            if (sc2 > 0) {
                sc2 = 0;
            }
        }
        // The net price is computed from the unrounded gross price and discounts; rounding happens
        // only afterwards.
        long double netto = generale::Netto_Sconti(5, kM, lordo, sc1, sc2, 0);

        // The description in the customer's language, else in language 2.
        QString testo;
        QVariant note;
        // A non-null column 17 means a row in the customer's language matched. With neither
        // language found, the description is empty and the memo null.
        if (!articoli.isNull(17)) {
            testo = articoli.value(18).toString();
            note = articoli.value(19);
        } else if (!articoli.isNull(20)) {
            testo = articoli.value(21).toString();
            note = articoli.value(22);
        }
        // A note gets CRLF appended. A null note gives an empty memo, which is written as NULL.
        const QString memo = note.isNull() ? QString() : note.toString() + kCrLf;

        long double listinoPrezzo = 0;
        QVariant dataListino;
        // The list price is read only when a T_AN7_LS row matched. Otherwise it stays 0 and the
        // date stays null.
        if (!articoli.isNull(23)) {
            listinoPrezzo = Numero(articoli.value(24));
            dataListino = articoli.value(25);
        }

        long double sconto = 0;
        // The discount is the percentage of the list price that the net price saves. With list 50
        // and net 40: (50 − 40) × 100 / 50 = 20. The zero checks keep the division away from a
        // zero list price.
        if (listinoPrezzo != 0 && netto != 0) {
            try {
                sconto = generale::Arrotonda(2, kM, (listinoPrezzo - netto) * 100 / listinoPrezzo);
            } catch (const std::exception&) {
                sconto = 0;
            }
        }
        // For this customer the discount is still computed but never stored.
        if (senzaSconto) {
            sconto = 0;
        }
        const QVariant codeNum = articoli.value(7);
        // The code number is rounded to the nearest integer; a null code number gives 0.
        const QString barcode = generale::Componi_Barcode(
            ean, codeNum.isNull() ? 0 : static_cast<std::int64_t>(std::nearbyint(codeNum.toDouble())));

        sc1 = generale::Arrotonda(2, kM, sc1);
        sc2 = generale::Arrotonda(2, kM, sc2);
        sconto = generale::Arrotonda(2, kM, sconto);
        lordo = generale::Arrotonda(precisione.decimaliUnitari, precisione.modoUnitari, lordo);
        netto = generale::Arrotonda(precisione.decimaliUnitari, precisione.modoUnitari, netto);
        listinoPrezzo =
            generale::Arrotonda(precisione.decimaliUnitari, precisione.modoUnitari, listinoPrezzo);
        // This comparison uses both values already rounded. An article without a list price (0)
        // thus gets its net price, and PREZZO_LIST is never below NETTO.
        if (listinoPrezzo < netto) {
            listinoPrezzo = netto;
        }

        const QString stato = articoli.value(6).toString();
        // State 4 is written only when ART_RISERV_CLI (column 10) equals this customer. State 3 is
        // written, but with every price and discount zeroed after the barcode and rounding.
        const bool scrivi = stato != QLatin1String("1") &&
                            !(stato == QLatin1String("4") && articoli.value(10).toInt() != cliente);
        if (stato == QLatin1String("3")) {
            sc1 = sc2 = sconto = lordo = netto = listinoPrezzo = 0;
        }
        if (scrivi) {
            inserisci.set(QStringLiteral("CODICE"), codice);
            inserisci.set(QStringLiteral("DESCRIZIONE"), Pulisci_Descrizione(testo));
            inserisci.set(QStringLiteral("MEMO"), memo.isEmpty() ? QVariant() : QVariant(memo));
            inserisci.set(QStringLiteral("UM"), articoli.value(3));
            inserisci.set(QStringLiteral("IVA"), QVariant());
            inserisci.set(QStringLiteral("GR"), grVar);
            inserisci.set(QStringLiteral("SG"), sgVar);
            inserisci.set(QStringLiteral("GRUPPONE"), grupponi.value(gr));
            inserisci.set(QStringLiteral("PREZZO"), static_cast<double>(lordo));
            inserisci.set(QStringLiteral("SC1"), static_cast<double>(sc1));
            inserisci.set(QStringLiteral("SC2"), static_cast<double>(sc2));
            inserisci.set(QStringLiteral("NETTO"), static_cast<double>(netto));
            inserisci.set(QStringLiteral("PREZZO_LIST"), static_cast<double>(listinoPrezzo));
            inserisci.set(QStringLiteral("SCONTO"), static_cast<double>(sconto));
            // Any value other than T, including null, is stored as F.
            inserisci.set(QStringLiteral("IMAGE"), articoli.value(5).toString() == kT ? kT : kF);
            inserisci.set(QStringLiteral("DATA_LIST"), dataListino);
            inserisci.set(QStringLiteral("BARCODE"), barcode);
            inserisci.set(QStringLiteral("STATO"), articoli.value(6));
            inserisci.set(QStringLiteral("SC_QTA"), scQta);
            inserisci.set(QStringLiteral("SC_QTA_CUM"), scQtaCum);
            inserisci.set(QStringLiteral("METRI_1"), articoli.value(12));
            inserisci.set(QStringLiteral("METRI_2"), articoli.value(13));
            inserisci.set(QStringLiteral("METRI_3"), articoli.value(14));
            inserisci.set(QStringLiteral("PESO"), articoli.value(15));
            inserisci.set(QStringLiteral("QTA_CONF"), articoli.value(16));
            inserisci.execute();
            ++righe;
        }
        // Called once per distinct article, written or not. Returning false stops the part and
        // leaves the rows inserted so far in the transaction.
        if (avanza && !avanza()) {
            break;
        }
    }
    // Closing the cursor leaves the inserted rows uncommitted; committing them, or rolling them
    // back, is the caller's step.
    articoli.closeCursor();
    return righe;
}

}  // namespace velmora
