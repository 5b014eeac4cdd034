/*
 * Carries an order in progress across a database replacement: Salva_Ordini copies the order
 * headers (T_ORDINI) and order lines (ORDINI) into two dBase tables in the installation folder,
 * and Ripristina_Ordini writes them back later. Both build the two paths through percorso from
 * kFileRighe and kFileTestate, so saving and restoring use the same files. The lines table decides
 * what happens: restoring does nothing when it is missing or has no records, and saving empties
 * the headers table when the lines cannot be committed. Restoring writes every row inside one
 * savepoint and empties both files only after committing.
 */
#include "catalogue/Riporto_Ordini.h"

#include <QFileInfo>

#include "platform/Dbase.h"

namespace velmora {

namespace {

QString percorso(const InstallFolder& cartella, const char* nome) {
    return cartella.path(QString::fromLatin1(nome));
}

// The column order here is the one the restore's INSERT binds as V0 to V14, and ordering by
// CLIENTE, PROGR writes the lines in their unique-key order.
const QString kSelezioneRighe = QStringLiteral(
    "SELECT CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, SC1, SC2, QTA, IMPORTO, NOTE_RIGA, "
    "PESO, MC FROM ORDINI ORDER BY CLIENTE, PROGR");

}  // namespace

void Salva_Ordini(db::Connection& db, const InstallFolder& cartella) {
    const QString righe = percorso(cartella, kFileRighe);
    const QString testate = percorso(cartella, kFileTestate);
    db::Statement conta(db, QStringLiteral("SELECT COUNT(*) FROM ORDINI"));
    // An ORDINI with no rows, or a count that returns no row, counts as no order; both writers are
    // still created and committed, with no records.
    const bool vuoto = !conta.first() || conta.value(0).toInt() == 0;
    conta.closeCursor();

    // Headers are read only when ORDINI has lines, because T_ORDINI itself is not counted.
    dbase::TableWriter scriviTestate(testate, dbase::appTOrdiniFields());
    if (!vuoto) {
        db::Statement query(db, QStringLiteral("SELECT CLIENTE, DESTINATARIO, NOTE FROM T_ORDINI"));
        query.open();
        while (query.next()) {
            scriviTestate.append({query.value(0), query.value(1), query.value(2)});
        }
    }
    dbase::TableWriter scriviRighe(righe, dbase::appOrdiniFields());
    if (!vuoto) {
        db::Statement query(db, kSelezioneRighe);
        query.open();
        while (query.next()) {
            QVariantList valori;
            for (int i = 0; i < 15; ++i) {
                valori << query.value(i);
            }
            scriviRighe.append(valori);
        }
    }
    // Headers are committed first, so a failure on the lines leaves headers behind, and the
    // handler below empties them.
    scriviTestate.commit();
    try {
        scriviRighe.commit();
    } catch (...) {
        // Headers without their lines would be half an order.
        try {
            dbase::emptyTable(testate);
        } catch (const std::exception&) {
            // The lines table stays as it was, and it decides whether anything is restored.
        }
        throw;
    }
}

Esito_Ripristino Ripristina_Ordini(db::Connection& db, const InstallFolder& cartella) {
    Esito_Ripristino esito;
    const QString righe = percorso(cartella, kFileRighe);
    const QString testate = percorso(cartella, kFileTestate);
    // Both files must exist, or the default result is returned untouched.
    if (!QFileInfo::exists(righe) || !QFileInfo::exists(testate)) {
        return esito;  // nothing was saved
    }
    try {
        dbase::TableReader leggiRighe(righe);
        dbase::TableReader leggiTestate(testate);
        // Zero stored lines means nothing is restored, whatever the headers table holds, and both
        // files are left in place.
        if (leggiRighe.storedRecordCount() == 0) {
            return esito;
        }
        // Everything or nothing: the savepoint takes back a copy that fails half-way.
        db.executeImmediate(QStringLiteral("SAVEPOINT RIPRISTINO_ORDINI"));
        try {
            db::Statement cerca(db, QStringLiteral("SELECT COUNT(*) FROM T_ORDINI WHERE CLIENTE = :CLIENTE"));
            db::Statement aggiorna(db, QStringLiteral("UPDATE T_ORDINI SET DESTINATARIO = :D, NOTE = :N "
                                                      "WHERE CLIENTE = :CLIENTE"));
            db::Statement inserisci(db, QStringLiteral("INSERT INTO T_ORDINI (CLIENTE, DESTINATARIO, NOTE) "
                                                       "VALUES (:CLIENTE, :D, :N)"));
            while (leggiTestate.next()) {
                const int cliente = leggiTestate.value(0).toInt();
                cerca.set(QStringLiteral("CLIENTE"), cliente);
                // Headers are written by CLIENTE: an existing row is updated, otherwise one is
                // inserted. The same three prepared statements serve every record.
                const bool esiste = cerca.first() && cerca.value(0).toInt() > 0;
                cerca.closeCursor();
                db::Statement& scrivi = esiste ? aggiorna : inserisci;
                scrivi.set(QStringLiteral("CLIENTE"), cliente);
                scrivi.set(QStringLiteral("D"), leggiTestate.value(1));
                scrivi.set(QStringLiteral("N"), leggiTestate.value(2));
                scrivi.execute();
            }
            db::Statement riga(
                db, QStringLiteral(
                        "INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, "
                        "SC1, SC2, QTA, IMPORTO, NOTE_RIGA, PESO, MC) VALUES (:V0, :V1, :V2, :V3, :V4, "
                        ":V5, :V6, :V7, :V8, :V9, :V10, :V11, :V12, :V13, :V14)"));
            while (leggiRighe.next()) {
                for (int i = 0; i < 15; ++i) {
                    QVariant valore = leggiRighe.value(i);
                    // Only fields 0 and 1 (CLIENTE and PROGR, INTEGER NOT NULL in ORDINI) are
                    // turned into integers. A null is passed on unchanged.
                    if (i < 2 && !valore.isNull()) {
                        valore = valore.toInt();
                    }
                    riga.set(QStringLiteral("V%1").arg(i), valore);
                }
                riga.execute();
                ++esito.righe;
            }
            db.executeImmediate(QStringLiteral("RELEASE SAVEPOINT RIPRISTINO_ORDINI"));
        } catch (...) {
            // Takes back every header and line written since the savepoint, then rethrows to the
            // outer handler.
            db.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT RIPRISTINO_ORDINI"));
            throw;
        }
    } catch (const std::exception& e) {
        // After any failure the count goes back to zero, so the caller sees no lines restored and
        // the error. Database and dBase errors give their own text in place of what().
        esito.righe = 0;
        esito.errore = QString::fromUtf8(e.what());
        if (const auto* database = dynamic_cast<const db::DatabaseError*>(&e)) {
            esito.errore = database->text();
        } else if (const auto* tabella = dynamic_cast<const dbase::DbaseError*>(&e)) {
            esito.errore = tabella->text();
        }
        return esito;
    }
    // The restored order is durable before the saved copy goes.
    db.commitRetaining();
    try {
        dbase::emptyTable(righe);
        dbase::emptyTable(testate);
    } catch (const dbase::DbaseError& e) {
        esito.errore = e.text();
    }
    return esito;
}

}  // namespace velmora
