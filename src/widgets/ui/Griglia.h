#pragma once

#include <QTableView>

#include "widgets/Colonne.h"

namespace velmora {

// What the program's grids share: the light green read-only look, widths in characters, and
// the columns as the user has arranged them.

// Light green background (192, 220, 192), the selection as visible when the grid has no focus,
// fixed row heights of `righe` text lines, movable columns.
void Stile_Griglia(QTableView* griglia, double righe = 1.0);
// What sizes a grid's columns beside their widths in characters.
struct Misure_Colonne {
    // By column, the texts it must show whole: the widest values its field can hold.
    QList<QStringList> testiInteri;
    // The column that gives back the room the titles and those texts add to a grid's own
    // columns up to `inVista`, down to half its width: those columns then take the same room in
    // every language, and the last of them stays in sight where it does in the designed widths.
    // -1 for none.
    int cedevole = -1;
    int inVista = -1;
};

// Column widths from a column list, in average characters. A grid's own columns are never
// narrower than their titles (`almenoTitolo`); the widths of a saved layout are taken as saved.
// No column is narrower than the texts it must show whole.
void Imposta_Larghezze(QTableView* griglia, const Colonne& colonne, bool almenoTitolo,
                       const Misure_Colonne& misure = {});
// The columns as the grid shows them now: `colonne` (in the model's order) taken in display
// order, with the widths converted back to characters.
Colonne Colonne_Mostrate(const QTableView* griglia, const Colonne& colonne);

}  // namespace velmora
