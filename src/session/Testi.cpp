/*
 * Loads one language's message texts, either from its VELMORA_LINGUE row or from a supplied hash,
 * keyed by upper-cased column name. The set of columns is kept apart from the row's values, so
 * Testo can tell a code with no column (an error) from a language with no row (empty text).
 * Titoli_Griglia uses Testo to swap the title markers in grid column lists.
 */
#include "session/Testi.h"

namespace velmora {

void Testi::Apri(db::Connection& connection, int lingua) {
    // Reset before the query, so a throw leaves the object closed with no texts from the previous
    // language.
    m_aperto = false;
    m_rigaTrovata = false;
    m_testi.clear();
    m_colonne.clear();
    // The filter is "LINGUA=" and the number, as the table is opened filtered on it.
    db::Statement query(
        connection, QStringLiteral("SELECT * FROM VELMORA_LINGUE WHERE LINGUA=") + QString::number(lingua));
    query.open();
    const int count = query.columnCount();
    for (int i = 0; i < count; ++i) {
        // Recorded even when no row matches, so codes still resolve to empty text instead of an
        // error.
        m_colonne.insert(query.columnName(i).toUpper());
    }
    // Only the first matching row is read.
    if (query.next()) {
        m_rigaTrovata = true;
        for (int i = 0; i < count; ++i) {
            m_testi.insert(query.columnName(i).toUpper(), query.value(i).toString());
        }
    }
    query.closeCursor();
    m_lingua = lingua;
    m_aperto = true;
}

void Testi::Imposta(int lingua, const QHash<QString, QString>& testi) {
    m_lingua = lingua;
    m_aperto = true;
    m_rigaTrovata = true;
    m_testi.clear();
    m_colonne.clear();
    for (auto it = testi.begin(); it != testi.end(); ++it) {
        m_testi.insert(it.key().toUpper(), it.value());
        m_colonne.insert(it.key().toUpper());
    }
}

QString Testi::Testo(const QString& codice) const {
    const QString key = codice.toUpper();
    if (!m_colonne.contains(key)) {
        throw db::DatabaseError(QStringLiteral("VELMORA_LINGUE: Field '%1' not found").arg(codice));
    }
    return m_rigaTrovata ? m_testi.value(key) : QString();
}

QString Testi::Testo(const QString& codice, const QString& inglese) const {
    const QString key = codice.toUpper();
    // An empty stored text also falls back to the English default.
    if (!m_colonne.contains(key) || !m_rigaTrovata || m_testi.value(key).isEmpty()) {
        return inglese;
    }
    return m_testi.value(key);
}

Testi_Fissi Testi_Fissi::Da(const Testi& testi) {
    Testi_Fissi fissi;
    fissi.cancellaRiga = testi.Testo(QStringLiteral("A22"));
    fissi.quantita = testi.Testo(QStringLiteral("A30"));
    fissi.quantitaNonValida = testi.Testo(QStringLiteral("A29"));
    fissi.cancellaOrdine = testi.Testo(QStringLiteral("A52"));
    return fissi;
}

QStringList Titoli_Griglia(const QStringList& colonne, const Testi& testi) {
    static const QString kMarker = QStringLiteral("campo");
    QStringList result;
    result.reserve(colonne.size());
    for (const QString& entry : colonne) {
        // Only the first, case-sensitive occurrence of the marker is considered.
        const qsizetype at = entry.indexOf(kMarker);
        if (at < 0) {
            result << entry;
            continue;
        }
        // For "Qtacampo030", the digits "030" give code "A30", because toInt drops the leading
        // zero. The whole eight-character "campo030" is then replaced by that text.
        const QString digits = entry.mid(at + kMarker.size(), 3);
        bool ok = digits.size() == 3;
        for (const QChar c : digits) {
            ok = ok && c.isDigit();
        }
        if (!ok) {
            result << entry;
            continue;
        }
        try {
            const QString text = testi.Testo(QStringLiteral("A") + QString::number(digits.toInt()));
            QString changed = entry;
            changed.replace(at, kMarker.size() + 3, text);
            result << changed;
        } catch (const db::DatabaseError&) {
            result << entry;
        }
    }
    return result;
}

}  // namespace velmora
