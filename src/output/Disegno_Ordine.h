#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>

#include "output/Dati_Stampa.h"
#include "output/Righe_Stampa.h"

namespace velmora {

// A4 portrait with 6.35 mm margins on every side.
QPageLayout Pagina_Stampa();

// Draws the printout onto a paged device (a QPdfWriter, or the printer of the print preview)
// whose page layout is Pagina_Stampa(): the page header on every page, one band per line that
// grows with its code, description and note, the notes box after the last line of each
// customer's group. An order without lines prints the page header and the notes box. The lines
// come from `righe` (every one is taken); `dati.righe` is not looked at. Returns the number of
// pages; 0 when painting on the device could not start.
int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati, Righe_Stampa& righe);
// The same with the lines of `dati.righe`.
int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati);

}  // namespace velmora
