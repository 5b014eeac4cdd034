#pragma once

#include <Qt>

namespace velmora {

// The item-data roles the program's models answer beyond Qt's own: one list for every model, so
// that a role means the same wherever a view, a delegate or a test asks for it. Roles live only
// while the program runs; none is stored.
enum Ruolo_Dati : int {
    // The row's article code, whatever the column.
    Ruolo_Codice = Qt::UserRole + 1,
    // The cell's raw value behind its display text (a number, a date, a time, a text or a flag);
    // null when the cell is empty. Each model says what its columns hold.
    Ruolo_Valore,
    // The picture a catalogue cell shows: 0 none, 1 exclamation mark (in the order), 2 tick
    // (picture available).
    Ruolo_Immagine,
    // The order line against the price list, Segno_Riga as an int.
    Ruolo_Segno,
    // The quick order row's state, Stato_Rapido as an int, in every column.
    Ruolo_Stato,
    // What the system's "open" is handed for an archived order's file, whatever the column.
    Ruolo_Percorso,
};

}  // namespace velmora
