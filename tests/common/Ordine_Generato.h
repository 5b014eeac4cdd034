#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Database.h"

namespace velmora::test {

// Fills customer 1001's order with `linee` lines that hold everything a carry-over must keep:
// gaps in the numbering, accented letters and the euro sign, multi-line article and line notes,
// null columns, numbers with as many decimals as the saved copy holds, and a recipient over two
// lines in the header. The lines take the articles of `codici` in turn (they must be in the
// database).
inline void Riempi_Ordine(db::Connection& db, int linee, const QStringList& codici) {
    db::Statement ins(
        db, QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, "
                           "SC1, SC2, QTA, IMPORTO, NOTE_RIGA, PESO, MC) VALUES (1001, :P, :C, :D, :M, 'PZ', "
                           "NULL, :PR, :S1, NULL, :Q, :I, :N, :W, :V)"));
    // Numbers as the saved copy holds them: at most nine decimals.
    const auto numero = [](double v) { return QString::number(v, 'f', 9).toDouble(); };
    for (int p = 1; p <= linee; ++p) {
        ins.set(QStringLiteral("P"), p * 2);
        ins.set(QStringLiteral("C"), codici.at((p - 1) % codici.size()));
        ins.set(QStringLiteral("D"), QStringLiteral("Vite è € %1").arg(p));
        ins.set(QStringLiteral("M"),
                p % 5 == 0 ? QVariant(QStringLiteral("nota articolo\r\nseconda riga")) : QVariant());
        ins.set(QStringLiteral("PR"), numero(10.55 + p));
        ins.set(QStringLiteral("S1"), p % 3 == 0 ? QVariant(12.5) : QVariant());
        ins.set(QStringLiteral("Q"), numero(p * 0.25));
        ins.set(QStringLiteral("I"), numero(1234.56789 + p));
        ins.set(
            QStringLiteral("N"),
            p % 4 == 0 ? QVariant(QStringLiteral("riga %1\nConsegna al piano\nterra").arg(p)) : QVariant());
        ins.set(QStringLiteral("W"), numero(p * 1.5));
        ins.set(QStringLiteral("V"), numero(p * 0.0125));
        ins.execute();
    }
    db.executeImmediate(QStringLiteral(
        "UPDATE T_ORDINI SET DESTINATARIO = 'Magazzino Rossi' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
        "'Via Roma 1, Milano', NOTE = 'Consegna entro venerdì'"));
    db.commitRetaining();
}

// Every order line, every column, as text ("<null>" for a null), in line order.
inline QStringList Righe_Ordine(db::Connection& db) {
    QStringList out;
    db::Statement q(db,
                    QStringLiteral("SELECT CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, SC1, "
                                   "SC2, QTA, IMPORTO, NOTE_RIGA, PESO, MC FROM ORDINI ORDER BY PROGR"));
    for (bool riga = q.first(); riga; riga = q.next()) {
        QStringList campi;
        for (int i = 0; i < 15; ++i) {
            const QVariant v = q.value(i);
            campi << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << campi.join(QLatin1Char('|'));
    }
    return out;
}

// Every order header as "customer|recipient|notes", by customer.
inline QStringList Testate_Ordine(db::Connection& db) {
    QStringList out;
    db::Statement t(db, QStringLiteral("SELECT CLIENTE, DESTINATARIO, NOTE FROM T_ORDINI ORDER BY CLIENTE"));
    for (bool riga = t.first(); riga; riga = t.next()) {
        out << t.value(0).toString() + QLatin1Char('|') + t.value(1).toString() + QLatin1Char('|') +
                   t.value(2).toString();
    }
    return out;
}

}  // namespace velmora::test
