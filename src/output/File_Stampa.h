#pragma once

#include <QByteArray>
#include <QString>

#include "output/Dati_Stampa.h"

namespace velmora {

// Writes a file whole: an earlier file of that name is replaced only once the new one is
// complete. Throws std::runtime_error with the path and the system's reason (a missing folder,
// no permission, a full disk).
void Scrivi_File(const QString& percorso, const QByteArray& contenuto);

// The printout written as a PDF file, with the lines of `dati.righe`, in the same way: nothing
// is left under the name when it fails. Returns the number of pages.
int Scrivi_Pdf_Ordine(const QString& percorso, const Dati_Stampa& dati);

// The message of a file that could not be written: the path and the system's reason.
QString Errore_File(const QString& percorso, const QString& motivo);

}  // namespace velmora
