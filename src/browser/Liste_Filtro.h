#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "platform/db/Database.h"
#include "session/Liste_Gruppi.h"

namespace velmora {

// A big group of the filter panel's first list.
struct Voce_Gruppone {
    QString codice;
    QString descrizione;
};

// A group with its subgroup, of the filter panel's second list.
struct Voce_Gruppo {
    QString gr;
    QString sg;
    QString descrizione;
};

// The filter panel's two lists in the customer's language, by description. The statements are
// prepared once and run again at every refresh.
class Liste_Filtro {
public:
    explicit Liste_Filtro(db::Connection& connection);

    QList<Voce_Gruppone> Grupponi(int lingua);
    // The groups of one big group, or of all.
    QList<Voce_Gruppo> Gruppi(int lingua, const std::optional<QString>& gruppone);

private:
    Liste_Gruppi m_liste;
};

}  // namespace velmora
