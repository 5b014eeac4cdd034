#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// Adds /Author to the document information of a finished PDF, as an incremental update at its
// end (a new version of the information object, a cross-reference section for it and a trailer
// pointing back to the previous one): the bytes written before stay as they are. The author is
// written in printable ASCII. False when the PDF's trailer or information object is not found;
// the PDF is then unchanged.
bool Aggiungi_Autore_Pdf(QByteArray& pdf, const QString& autore);

}  // namespace velmora
