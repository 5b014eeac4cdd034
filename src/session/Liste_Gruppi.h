#pragma once

#include <optional>

#include <QString>

#include "platform/db/Database.h"

namespace velmora {

// The big groups and the groups with their subgroups in the customer's language, as the filter
// panel lists them; the sign-in opens both once to learn that the database can. The statements
// are prepared once and run again with new values.
class Liste_Gruppi {
public:
    explicit Liste_Gruppi(db::Connection& connection);

    // Opens the big groups of a language: columns GRPL_CODICE, GRPL_DESCRIZIONE, by description.
    db::Statement& Grupponi(int lingua);
    // Opens the groups of a language, of one big group or of all: columns GRL_CODICE,
    // SGL_CODICE, GRL_LINGUA, GRL_DESCRIZIONE, GR_GRUPPONE, by description.
    db::Statement& Gruppi(int lingua, const std::optional<QString>& gruppone = std::nullopt);
    // Lets go of both statements.
    void Rilascia();

private:
    db::Statement m_grupponi;
    db::Statement m_gruppi;
};

}  // namespace velmora
