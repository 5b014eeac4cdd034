/*
 * Reads one article's notes with a statement prepared once, bound afresh at each call.
 */
#include "browser/Memo_Articolo.h"

namespace velmora {

Memo_Articolo::Memo_Articolo(db::Connection& connection)
    : m_memo(connection, QStringLiteral("SELECT MEMO FROM LISTINO WHERE CODICE = :CODICE")) {}

QString Memo_Articolo::Leggi(const QString& codice) {
    m_memo.set(QStringLiteral("CODICE"), codice);
    const QString memo = m_memo.first() ? m_memo.value(0).toString() : QString();
    // Closing the cursor lets the next code run the statement again.
    m_memo.closeCursor();
    return memo;
}

void Memo_Articolo::Rilascia() {
    m_memo.release();
}

}  // namespace velmora
