/*
 * Turns the rows of the two group statements kept by Liste_Gruppi into plain lists for the filter
 * panel, reading every row each call gets back.
 */
#include "browser/Liste_Filtro.h"

namespace velmora {

Liste_Filtro::Liste_Filtro(db::Connection& connection) : m_liste(connection) {}

QList<Voce_Gruppone> Liste_Filtro::Grupponi(int lingua) {
    QList<Voce_Gruppone> voci;
    db::Statement& grupponi = m_liste.Grupponi(lingua);
    while (grupponi.next()) {
        voci << Voce_Gruppone{grupponi.value(0).toString(), grupponi.value(1).toString()};
    }
    return voci;
}

QList<Voce_Gruppo> Liste_Filtro::Gruppi(int lingua, const std::optional<QString>& gruppone) {
    QList<Voce_Gruppo> voci;
    db::Statement& gruppi = m_liste.Gruppi(lingua, gruppone);
    while (gruppi.next()) {
        // Read by column name here but by position for the big groups, so only that statement
        // depends on its column order.
        voci << Voce_Gruppo{gruppi.value("GRL_CODICE").toString(), gruppi.value("SGL_CODICE").toString(),
                            gruppi.value("GRL_DESCRIZIONE").toString()};
    }
    return voci;
}

}  // namespace velmora
