#pragma once

namespace velmora {

// The buttons of the pages' toolbars and of the catalogue's search panel, by what they do. Each
// value is the number of the button's caption code in the texts table ("A" + number), which is
// also the tag its component carries; Tag_Azione gives it.
enum class Azione_Barra : int {
    // The catalogue's toolbar.
    Mostra_Ricerca = 3,
    Mostra_Filtro = 4,
    Aggiorna_Dati = 5,
    Mail_Fornitore = 6,
    Richiesta_Back_Orders = 7,
    Nascosta_8 = 8,  // the three hidden buttons have no function
    Nascosta_9 = 9,
    Apri_Link_1003 = 10,  // the link target of A1003
    Apri_Link_1002 = 53,
    Nascosta_55 = 55,
    Mostra_Contatti = 56,
    Apri_Guida = 68,
    Gia_Ordinati = 70,  // also on the search panel
    Apri_Link_1004 = 77,
    // The catalogue's search panel.
    Mostra_Tutto = 35,
    Ricerca_Barcode = 71,
    // The order's toolbar.
    Riga_Precedente = 17,
    Riga_Successiva = 18,
    Elimina_Riga = 19,
    Memorizza_Riga = 20,
    Invia_Ordine = 23,
    Anteprima_Ordine = 24,
    Elimina_Ordine = 51,
};

// The tag of the button: the number of its caption code.
constexpr int Tag_Azione(Azione_Barra azione) {
    return static_cast<int>(azione);
}

}  // namespace velmora
