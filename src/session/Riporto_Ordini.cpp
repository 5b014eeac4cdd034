/*
 * Carries an order across databases through two dBase files in the installation folder, one of
 * headers (customer, destination, notes) and one of lines. Salva_Ordini writes both from T_ORDINI
 * and ORDINI; Salva_Ordini_Se_Presenti does so only when the database has lines and no saved copy
 * with records waits. Ripristina_Ordini copies the files back into an empty order page inside one
 * durable step and says whether the files may be emptied, which Svuota_Ordini_Salvati does when
 * the caller calls it. Ordine_In_Corso tells whether the database holds anything of an order. The
 * lines file decides throughout: a copy counts only while it has records.
 */
#include "session/Riporto_Ordini.h"

#include <optional>

#include <QFileInfo>
#include <QSet>

#include "platform/files/Dbase.h"
#include "platform/db/DurableStep.h"

namespace velmora {

namespace {

QString Percorso(const InstallFolder& cartella, const char* nome) {
    return cartella.path(QString::fromLatin1(nome));
}

// The fifteen columns come in the order of Campi_File_Righe, so column i of a row goes to field i;
// DESCRIZIONE lands in the field DESCR.
const QString kSelezioneRighe = QStringLiteral(
    "SELECT CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, SC1, SC2, QTA, IMPORTO, NOTE_RIGA, "
    "PESO, MC FROM ORDINI ORDER BY CLIENTE, PROGR");

}  // namespace

// Customer and line number take 9 digits, amounts and quantities 18 with 9 decimals, and free text
// goes into memo fields.
QList<dbase::Field> Campi_File_Righe() {
    return {
        dbase::Field::numeric(QStringLiteral("CLIENTE"), 9),
        dbase::Field::numeric(QStringLiteral("PROGR"), 9),
        dbase::Field::character(QStringLiteral("CODICE"), 30),
        dbase::Field::character(QStringLiteral("DESCR"), 200),
        dbase::Field::memo(QStringLiteral("MEMO")),
        dbase::Field::character(QStringLiteral("UM"), 3),
        dbase::Field::character(QStringLiteral("IVA"), 3),
        dbase::Field::numeric(QStringLiteral("PREZZO"), 18, 9),
        dbase::Field::numeric(QStringLiteral("SC1"), 18, 9),
        dbase::Field::numeric(QStringLiteral("SC2"), 18, 9),
        dbase::Field::numeric(QStringLiteral("QTA"), 18, 9),
        dbase::Field::numeric(QStringLiteral("IMPORTO"), 18, 9),
        dbase::Field::memo(QStringLiteral("NOTE_RIGA")),
        dbase::Field::numeric(QStringLiteral("PESO"), 18, 9),
        dbase::Field::numeric(QStringLiteral("MC"), 18, 9),
    };
}

QList<dbase::Field> Campi_File_Testate() {
    return {
        dbase::Field::numeric(QStringLiteral("CLIENTE"), 9),
        dbase::Field::memo(QStringLiteral("DESTINA")),
        dbase::Field::memo(QStringLiteral("NOTE")),
    };
}

// When ORDINI has no lines, or the count gives no row, both writers are still made and committed,
// with no records.
void Salva_Ordini(db::Connection& db, const InstallFolder& cartella) {
    const QString righe = Percorso(cartella, kFileRighe);
    const QString testate = Percorso(cartella, kFileTestate);
    db::Statement conta(db, QStringLiteral("SELECT COUNT(*) FROM ORDINI"));
    const bool vuoto = !conta.first() || conta.value(0).toInt() == 0;
    conta.closeCursor();

    dbase::TableWriter scriviTestate(testate, Campi_File_Testate());
    if (!vuoto) {
        db::Statement query(db, QStringLiteral("SELECT CLIENTE, DESTINATARIO, NOTE FROM T_ORDINI"));
        query.open();
        while (query.next()) {
            scriviTestate.append({query.value(0), query.value(1), query.value(2)});
        }
    }
    dbase::TableWriter scriviRighe(righe, Campi_File_Righe());
    if (!vuoto) {
        db::Statement query(db, kSelezioneRighe);
        query.open();
        while (query.next()) {
            QVariantList valori;
            // 15 is the number of columns in kSelezioneRighe.
            for (int i = 0; i < 15; ++i) {
                valori << query.value(i);
            }
            scriviRighe.append(valori);
        }
    }
    // Headers are committed first; if the lines then fail, the headers are emptied and the error
    // goes on to the caller.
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

// Each table is asked in its own try, so a missing ORDINI still lets headers count. A header whose
// destination and notes are both null or empty is not an order.
bool Ordine_In_Corso(db::Connection& db) {
    try {
        db::Statement righe(db, QStringLiteral("SELECT COUNT(*) FROM ORDINI"));
        if (righe.first() && righe.value(0).toInt() > 0) {
            return true;
        }
    } catch (const db::DatabaseError&) {
        // No order lines table: nothing of an order there.
    }
    try {
        db::Statement testate(db, QStringLiteral("SELECT COUNT(*) FROM T_ORDINI WHERE "
                                                 "(DESTINATARIO IS NOT NULL AND DESTINATARIO <> '') OR "
                                                 "(NOTE IS NOT NULL AND NOTE <> '')"));
        return testate.first() && testate.value(0).toInt() > 0;
    } catch (const db::DatabaseError&) {
        return false;
    }
}

// True only when it wrote the files. Example: ORDINI with 3 lines and a saved lines file of 0
// records writes anew; a saved file with 5 records returns false and keeps it.
bool Salva_Ordini_Se_Presenti(db::Connection& db, const InstallFolder& cartella) {
    bool righe = false;
    try {
        db::Statement conta(db, QStringLiteral("SELECT COUNT(*) FROM ORDINI"));
        righe = conta.first() && conta.value(0).toInt() > 0;
    } catch (const db::DatabaseError&) {
        return false;  // no order tables in this database
    }
    if (!righe) {
        return false;
    }
    // A copy that holds records is an order waiting for its sign-in (or this very order, restored
    // from it): it is never replaced.
    const QString salvate = Percorso(cartella, kFileRighe);
    if (QFileInfo::exists(salvate)) {
        try {
            if (dbase::TableReader(salvate).storedRecordCount() > 0) {
                return false;
            }
        } catch (const dbase::DbaseError&) {
            // A damaged copy holds nothing that could be restored: it is written anew.
        }
    }
    Salva_Ordini(db, cartella);
    return true;
}

namespace {

// A saved line's identity: customer, line number and code.
QString Chiave(const QVariant& cliente, const QVariant& progr, const QVariant& codice) {
    return QStringLiteral("%1|%2|%3").arg(cliente.toInt()).arg(progr.toInt()).arg(codice.toString());
}

// The text of the error's own type when it is a database or dBase error, otherwise what() read as
// UTF-8.
QString Testo_Errore_Riporto(const std::exception& e) {
    if (const auto* database = dynamic_cast<const db::DatabaseError*>(&e)) {
        return database->text();
    }
    if (const auto* tabella = dynamic_cast<const dbase::DbaseError*>(&e)) {
        return tabella->text();
    }
    return QString::fromUtf8(e.what());
}

}  // namespace

// Both files must exist and the lines file must hold records. Lines already in the order are never
// mixed with the copy: when they include every saved line the copy is only marked to be emptied,
// otherwise nothing is copied and an error is given. With an empty order page the headers and
// lines are written inside one durable step.
Esito_Ripristino Ripristina_Ordini(db::Connection& db, const InstallFolder& cartella) {
    Esito_Ripristino esito;
    const QString righe = Percorso(cartella, kFileRighe);
    const QString testate = Percorso(cartella, kFileTestate);
    if (!QFileInfo::exists(righe) || !QFileInfo::exists(testate)) {
        return esito;  // nothing was saved
    }
    // Everything or nothing: the step takes back a copy that fails half-way.
    std::optional<db::DurableStep> passo;
    try {
        QSet<QString> salvate;
        {
            dbase::TableReader leggi(righe);
            // An emptied copy holds nothing to restore.
            if (leggi.storedRecordCount() == 0) {
                return esito;
            }
            while (leggi.next()) {
                salvate.insert(Chiave(leggi.value(0), leggi.value(1), leggi.value(2)));
            }
        }
        // Lines in the order already: either this saved copy, restored by a sign-in that was cut
        // short before it could empty the copy, or an order of its own that is never mixed with it.
        QSet<QString> presenti;
        {
            db::Statement query(db, QStringLiteral("SELECT CLIENTE, PROGR, CODICE FROM ORDINI"));
            query.open();
            while (query.next()) {
                presenti.insert(Chiave(query.value(0), query.value(1), query.value(2)));
            }
        }
        if (!presenti.isEmpty()) {
            // True when every saved key is among those present. Example: saved {1|1|A, 1|2|B} and
            // present {1|1|A, 1|2|B, 1|3|C} mark the copy to be emptied; present {1|1|A} alone
            // gives the error.
            if (presenti.contains(salvate)) {
                esito.daSvuotare = true;
            } else {
                esito.errore = QStringLiteral("the order page holds other lines already");
            }
            return esito;
        }

        dbase::TableReader leggiRighe(righe);
        dbase::TableReader leggiTestate(testate);
        // The step starts only after every check and before the first write.
        passo.emplace(db);
        {
            db::Statement cerca(db, QStringLiteral("SELECT COUNT(*) FROM T_ORDINI WHERE CLIENTE = :CLIENTE"));
            db::Statement aggiorna(db, QStringLiteral("UPDATE T_ORDINI SET DESTINATARIO = :D, NOTE = :N "
                                                      "WHERE CLIENTE = :CLIENTE"));
            db::Statement inserisci(db, QStringLiteral("INSERT INTO T_ORDINI (CLIENTE, DESTINATARIO, NOTE) "
                                                       "VALUES (:CLIENTE, :D, :N)"));
            while (leggiTestate.next()) {
                const int cliente = leggiTestate.value(0).toInt();
                cerca.set(QStringLiteral("CLIENTE"), cliente);
                // A header row for the customer is updated when it exists and added otherwise; the
                // count's cursor is closed so the statement can run again for the next header.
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
                    if (i < 2 && !valore.isNull()) {
                        // Customer and line number are bound as int, as in the key; a null stays
                        // null.
                        valore = valore.toInt();
                    }
                    riga.set(QStringLiteral("V%1").arg(i), valore);
                }
                riga.execute();
                ++esito.righe;
            }
        }
    } catch (const std::exception& e) {
        // Dropping the step without commit takes back what was written, so the count of lines goes
        // back to 0.
        passo.reset();
        esito.righe = 0;
        esito.errore = Testo_Errore_Riporto(e);
        return esito;
    }
    // The restored order is durable; the saved copy goes only once the whole sign-in is.
    passo->commit();
    esito.daSvuotare = true;
    return esito;
}

void Svuota_Ordini_Salvati(const InstallFolder& cartella) {
    // The lines file is emptied first; if that throws, the headers stay, and with them a lines
    // file that still decides whether anything is restored.
    dbase::emptyTable(Percorso(cartella, kFileRighe));
    dbase::emptyTable(Percorso(cartella, kFileTestate));
}

}  // namespace velmora
