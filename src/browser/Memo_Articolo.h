#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace velmora {

// The notes of an article (LISTINO.MEMO). The statement is prepared once and run again at every
// row change.
class Memo_Articolo {
public:
    explicit Memo_Articolo(db::Connection& connection);

    // The article's notes; empty when the code names no article.
    QString Leggi(const QString& codice);
    // The working tables are about to be dropped: the statement lets go.
    void Rilascia();

private:
    db::Statement m_memo;
};

}  // namespace velmora
