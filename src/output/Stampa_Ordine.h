#pragma once

// The printout of the order, in its parts:
//  - Righe_Stampa.h: the order lines as the printout reads them, one at a time;
//  - Dati_Stampa.h: the header, the customer block, the headings and the totals of a print run;
//  - Disegno_Ordine.h: the page layout and the painting onto a paged device;
//  - Dispositivo_Pdf.h: the printout written as a PDF onto a device, or as bytes;
//  - File_Stampa.h: files written whole, the PDF file of the printout and their error messages.

#include "output/Dati_Stampa.h"
#include "output/Disegno_Ordine.h"
#include "output/Dispositivo_Pdf.h"
#include "output/File_Stampa.h"
#include "output/Righe_Stampa.h"
