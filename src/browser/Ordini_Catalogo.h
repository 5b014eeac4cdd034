#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace velmora {

// The eight orders of the catalogue, named after what each sorts by.
enum class Ordinamento {
    Codice,
    Descrizione,
    Gruppone,
    Gr,
    Prezzo_List,
    Netto,
    Barcode,
    Data_List,
};

inline constexpr std::size_t kNumeroOrdinamenti = 8;

// Every order, in the sequence the command line numbers them.
inline constexpr std::array<Ordinamento, kNumeroOrdinamenti> kOrdinamenti = {
    Ordinamento::Codice,      Ordinamento::Descrizione, Ordinamento::Gruppone, Ordinamento::Gr,
    Ordinamento::Prezzo_List, Ordinamento::Netto,       Ordinamento::Barcode,  Ordinamento::Data_List};

// The only conversions between an order and its number (0 to 7, as `velmora-cli catalogue
// --order N` and the reports count them); a number outside that range is no order.
std::optional<Ordinamento> Ordinamento_Da_Numero(int numero);
int Numero_Ordinamento(Ordinamento ordine);

// The order's slot in a table that holds one entry per order.
constexpr std::size_t Posto_Ordinamento(Ordinamento ordine) {
    return static_cast<std::size_t>(ordine);
}

// Whether the order searches a text (code or description) with a LIKE pattern.
constexpr bool Ordinamento_Di_Testo(Ordinamento ordine) {
    return ordine == Ordinamento::Codice || ordine == Ordinamento::Descrizione;
}

// The eight orders of the catalogue: the query each loads, the value its parameter takes when
// the order is chosen, whether the search box is enabled and whether the search text is
// wrapped in "%" wildcards.
struct Ordine_Catalogo_Def {
    Ordinamento ordine;
    QString query;
    bool haParametro;
    QString valoreIniziale;
    bool ricercaAbilitata;
    bool ricercaParziale;
};

const Ordine_Catalogo_Def& Ordine_Catalogo_Info(Ordinamento ordine);

}  // namespace velmora
