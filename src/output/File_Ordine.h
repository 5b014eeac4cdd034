#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "orders/Ordine.h"
#include "platform/system/Shell.h"
#include "session/Gestione_Cliente.h"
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

// Waits until the clock reads `momento` or later. It must return only then, or throw.
using Attesa_Orologio = std::function<void(Clock& clock, const QDateTime& momento)>;

// The waiting of the program: sleeps while the clock is short of `momento`. A clock that has not
// got there after `pazienzaMs` milliseconds more than it should have taken (a clock that stands
// still) throws std::runtime_error.
void Attendi_Orologio(Clock& clock, const QDateTime& momento, int pazienzaMs = 3000);

// Whether an order's files may take a base name: neither base + ".pdf" nor base + ".txt" is in
// the folder, whatever the case of the name.
bool Nome_Libero(const QString& cartella, const QString& nome);

// The base name for a new order's files: Nome_File_Ordine from one reading of the clock. A name
// whose .pdf or .txt is already in the folder is never taken again, since the second pair would
// replace the first order's files here and on the supplier's server: the routine waits for the
// next second (through `attendi`) and reads the clock again, until a name is free. The name
// keeps its format, which the supplier's order intake reads.
QString Nome_File_Libero(const QString& cartella, int codiceCliente, Clock& clock,
                         const Attesa_Orologio& attendi = Attesa_Orologio([](Clock& c, const QDateTime& m) {
                             Attendi_Orologio(c, m);
                         }));

// The two files of an order as written.
struct File_Ordine {
    QString nome;   // Nome_File_Ordine
    QString pdf;    // full path of the PDF
    QString testo;  // full path of the text file
    int pagine = 0;
};

// Crea_File_Ordine: writes the current order into the orders folder of the installation (which
// must exist; it is never created) as the PDF of the printout and as the order-intake text file,
// under one base name that no earlier order's files use (Nome_File_Libero, from the session's
// clock, before anything is written). The order header must have been stored by its page
// before. The order itself is only read.
//
// The lines are read once, through one cursor, and both files are written as they are read:
// an order of any length is written without holding all its lines or its PDF in memory. Each
// file goes to a temporary file in the orders folder and takes its name only when complete, the
// PDF first: when anything fails (a missing or read-only folder, a full disk, a database error)
// neither file is left under its name, and nothing half-written either. Failures throw
// std::runtime_error (file errors, with the path and the reason) or db::DatabaseError; nothing
// when the program has been ended while loading the customer (then there is no result).
std::optional<File_Ordine> Crea_File_Ordine(Sessione& sessione, Gestione_Cliente& gestione);
// The same, waiting for the next second through `attendi` when the clock's name is taken.
std::optional<File_Ordine> Crea_File_Ordine(Sessione& sessione, Gestione_Cliente& gestione,
                                            const Attesa_Orologio& attendi);

}  // namespace velmora
