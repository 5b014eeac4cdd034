#pragma once

#include <QTableView>

#include "widgets/Colonne.h"

namespace velmora {

// What the program's grids share: the light green read-only look, widths in characters, and
// the columns as the user has arranged them.

// Light green background (192, 220, 192), the selection as visible when the grid has no focus,
// fixed row heights of `righe` text lines, movable columns.
void Stile_Griglia(QTableView* griglia, double righe = 1.0);
// Column widths from a column list, in average characters. A grid's own columns are never
// narrower than their titles (`almenoTitolo`); the widths of a saved layout are taken as saved.
void Imposta_Larghezze(QTableView* griglia, const Colonne& colonne, bool almenoTitolo);
// The columns as the grid shows them now: `colonne` (in the model's order) taken in display
// order, with the widths converted back to characters.
Colonne Colonne_Mostrate(const QTableView* griglia, const Colonne& colonne);

}  // namespace velmora
