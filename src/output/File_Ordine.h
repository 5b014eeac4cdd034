#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "orders/Ordine.h"
#include "session/Cliente.h"
#include "session/Sessione.h"

namespace velmora {

// Nome_File_Ordine: the base name of an order's two files, the customer code with at least five
// digits, "_", the date as yyyymmdd, "_", the time as hhmmss (00123_20240305_140709).
QString Nome_File_Ordine(int codiceCliente, const QDateTime& momento);

// A quantity or a price as the order-intake file writes it: "0.00000" with the decimal comma,
// no thousands separator, "-" before a negative number; null counts as 0.
QString Numero_File_Ordine(const QVariant& valore);

// Whether a note counts as blank: empty, or blanks and control characters only.
bool Nota_Vuota(const QString& nota);

// One line of the order-intake file, without its line end: CODICE as stored, ";", the quantity,
// ";", the unit price, then "#" and the note with each CR and each LF turned into a blank when
// the note is not blank.
QString Riga_File_Ordine(const Riga_Ordine& riga);

// The whole order-intake file: one line per order line in the given order, each ending with
// CR LF, in Windows-1252; an order without lines gives no bytes at all.
QByteArray Testo_File_Ordine(const std::vector<Riga_Ordine>& righe);

// The two files of an order as written.
struct File_Ordine {
    QString nome;   // Nome_File_Ordine
    QString pdf;    // full path of the PDF
    QString testo;  // full path of the text file
    int pagine = 0;
};

// Crea_File_Ordine: writes the current order into the orders folder of the installation (which
// must exist; it is never created) as the PDF of the printout and as the order-intake text file,
// under one base name taken from the session's clock once, before anything is written. A file of
// the same name is replaced. The order header must have been stored by its page before.
//
// The two files come as a pair: when the text file cannot be written, the PDF just written is
// removed again, so that the archive never lists an order that has no text file. Failures throw
// std::runtime_error (file errors, with the path and the reason) or db::DatabaseError; nothing
// when the program has been ended while loading the customer (then there is no result).
std::optional<File_Ordine> Crea_File_Ordine(Sessione& sessione, Gestione_Cliente& gestione);

}  // namespace velmora
