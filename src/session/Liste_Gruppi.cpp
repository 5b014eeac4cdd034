/*
 * Keeps two prepared statements on one connection: the big groups of a language, and the groups
 * joined with the big group they belong to. Each call closes whatever cursor the previous call
 * left, binds the new values, reopens the statement and hands back the same object, from which the
 * caller reads the rows. Rilascia lets go of both.
 */
#include "session/Liste_Gruppi.h"

namespace velmora {

// The groups query renames SGL_LINGUA and SGL_DESCRIZIONE to GRL_ names, and filters the big group
// by a range so that one text serves both a single big group and all of them.
Liste_Gruppi::Liste_Gruppi(db::Connection& connection)
    : m_grupponi(connection, QStringLiteral("SELECT GRPL_CODICE, GRPL_DESCRIZIONE\nFROM R_GRUPPONI \nWHERE "
                                            "GRPL_LINGUA = :Lingua\nORDER BY GRPL_DESCRIZIONE")),
      m_gruppi(
          connection,
          QStringLiteral(
              "SELECT \nT_AN3_4LG.GRL_CODICE,\nT_AN3_4LG.SGL_CODICE,\nT_AN3_4LG.SGL_LINGUA AS GRL_LINGUA,\n"
              "T_AN3_4LG.SGL_DESCRIZIONE AS GRL_DESCRIZIONE,\nT_AN3_3.GR_GRUPPONE \nFROM T_AN3_4LG\n"
              "INNER JOIN T_AN3_3 ON T_AN3_4LG.GRL_CODICE = T_AN3_3.GR_CODICE\nWHERE T_AN3_4LG.SGL_LINGUA = "
              ":Lingua\nAND T_AN3_3.GR_GRUPPONE BETWEEN :Gruppone_In AND :Gruppone_Fin\n"
              "ORDER BY T_AN3_4LG.SGL_DESCRIZIONE")) {}

db::Statement& Liste_Gruppi::Grupponi(int lingua) {
    // The cursor of the previous call is closed before the new language is bound and the statement
    // opened again.
    m_grupponi.closeCursor();
    m_grupponi.set(QStringLiteral("Lingua"), lingua);
    m_grupponi.open();
    return m_grupponi;
}

db::Statement& Liste_Gruppi::Gruppi(int lingua, const std::optional<QString>& gruppone) {
    m_gruppi.closeCursor();
    m_gruppi.set(QStringLiteral("Lingua"), lingua);
    // Every big group lies between the empty text and "zzzzzz".
    m_gruppi.set(QStringLiteral("Gruppone_In"), gruppone.value_or(QString()));
    // With a big group given, both bounds are that value, so the range holds that big group alone,
    // as in "A1" BETWEEN "A1" AND "A1".
    m_gruppi.set(QStringLiteral("Gruppone_Fin"), gruppone.value_or(QStringLiteral("zzzzzz")));
    m_gruppi.open();
    return m_gruppi;
}

void Liste_Gruppi::Rilascia() {
    m_grupponi.release();
    m_gruppi.release();
}

}  // namespace velmora
