#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace velmora {

// The bytes that add /Author to the document information of a finished PDF when appended to
// its end: an incremental update (a new version of the information object, a cross-reference
// section for it and a trailer pointing back to the previous one), so that the bytes written
// before stay as they are. It needs only the start of the file, which holds the information
// object, and its end, which holds the trailer: a PDF streamed to disk is never read back.
// `testa` is the file's first bytes, `coda` its last bytes and `dimensione` its whole size.
// The author is written in printable ASCII. Nothing when the trailer or the information object
// is not found; no bytes when the document already names an author.
std::optional<QByteArray> Aggiornamento_Autore_Pdf(const QByteArray& testa, const QByteArray& coda,
                                                   qint64 dimensione, const QString& autore);

// The same on a whole PDF held in memory; false (and the PDF unchanged) when it cannot be done.
bool Aggiungi_Autore_Pdf(QByteArray& pdf, const QString& autore);

}  // namespace velmora
