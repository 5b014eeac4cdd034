/*
 * Maps each catalogue order to and from its number and to a fixed definition: the statement over
 * LISTINO, whether it binds :Stringa, the value that parameter starts with, and the two search-box
 * flags. Definitions are looked up by Posto_Ordinamento, which is the enum's value, so the table's
 * rows must stay in enum order.
 */
#include "browser/Ordini_Catalogo.h"

#include <array>

namespace velmora {

std::optional<Ordinamento> Ordinamento_Da_Numero(int numero) {
    // Only 0 to 7 name an order: -1 or 8 give no order rather than an index outside kOrdinamenti.
    if (numero < 0 || numero >= static_cast<int>(kNumeroOrdinamenti)) {
        return std::nullopt;
    }
    return kOrdinamenti[static_cast<size_t>(numero)];
}

int Numero_Ordinamento(Ordinamento ordine) {
    return static_cast<int>(ordine);
}

// The texts and the table are built once, on the first call, and the returned reference stays
// valid for the rest of the program.
const Ordine_Catalogo_Def& Ordine_Catalogo_Info(Ordinamento ordine) {
    // The search text is declared as wide as the search box can make it: compared with the
    // narrower code column it would otherwise be refused as too long instead of matching nothing.
    static const QString kSearch = QStringLiteral(
        "SELECT * FROM LISTINO\nWHERE (DESCRIZIONE LIKE CAST(:Stringa AS VARCHAR(1024))) OR "
        "(CODICE LIKE CAST(:Stringa AS VARCHAR(1024)))\nORDER BY ");
    static const QString kAll = QStringLiteral("SELECT * FROM LISTINO\nORDER BY ");
    // Code and description bind :Stringa, start at "%%" and search partially. Barcode binds
    // :Stringa without wildcards and lists rows from that barcode onward. The other orders bind
    // nothing.
    static const std::array<Ordine_Catalogo_Def, kNumeroOrdinamenti> kOrdini = {{
        {Ordinamento::Codice, kSearch + QStringLiteral("CODICE"), true, QStringLiteral("%%"), true, true},
        {Ordinamento::Descrizione, kSearch + QStringLiteral("DESCRIZIONE"), true, QStringLiteral("%%"), true, true},
        {Ordinamento::Gruppone, kAll + QStringLiteral("GRUPPONE"), false, QString(), false, false},
        {Ordinamento::Gr, kAll + QStringLiteral("GR"), false, QString(), false, false},
        {Ordinamento::Prezzo_List, kAll + QStringLiteral("PREZZO_LIST"), false, QString(), false, false},
        {Ordinamento::Netto, kAll + QStringLiteral("NETTO"), false, QString(), false, false},
        {Ordinamento::Barcode,
         QStringLiteral(
             "SELECT * FROM LISTINO\nWHERE BARCODE >= CAST(:Stringa AS VARCHAR(1024))\nORDER BY BARCODE"),
         true, QString(), true, false},
        {Ordinamento::Data_List, QStringLiteral("SELECT * FROM LISTINO\nORDER BY DATA_LIST DESC"), false, QString(), false, false},
    }};
    return kOrdini[Posto_Ordinamento(ordine)];
}

}  // namespace velmora
