#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include "widgets/Ruoli_Dati.h"

namespace velmora {

// One row of the order archive: a PDF of the orders folder, with the date and the time read
// from its name.
struct Riga_Archivio {
    QString data;  // dd/mm/yyyy
    QString ora;   // hh:mm:ss
    QString nome;  // the file name with its extension, as shown
    // The date and time the name stands for; invalid when the name does not follow the pattern
    // of the order files.
    QDateTime momento;
    // What the system's "open" is handed: the file's full path, or, for a name that the
    // system's encoding of file names cannot give back (bytes that are not UTF-8 on Linux), a
    // file URL that carries its bytes. Empty until the folder is known.
    QString apertura;
    // The names under which the order reached the supplier ("x_1.txt, x_1.pdf"), as recorded
    // beside the PDF the moment both files were verified on the server; empty when it is not
    // known to have reached it (a send cancelled or failed, or one never made).
    QString inviato;
};

// The row of one file name. A name that follows the pattern of the order files (a customer code
// of five digits or more, "_", a date yyyymmdd, "_", a time hhmmss, ".pdf", the date and time
// real ones) gives that date and time, whatever the length of the code. Any other name gives
// whatever characters stand at the positions of the base name, the date from characters 13-14,
// 11-12 and 7-10, the time from 16-17, 18-19 and 20-21; a short one gives shorter or empty parts.
Riga_Archivio Riga_Da_Nome(const QString& nome);

// The columns of the archive list.
enum class Colonna_Archivio { Data = 0, Ora = 1, Nome = 2, Inviato = 3 };

// Whether row `a` comes before row `b` in the order of a column (see Ordina_Archivio).
bool Prima_In_Archivio(const Riga_Archivio& a, const Riga_Archivio& b, Colonna_Archivio colonna,
                       Qt::SortOrder verso);

// Sorts the rows by a column. By Date: by the date and time the names stand for; by Hour: by the
// time of day, then by date; by FileName: by name without regard to case. Rows whose name does not
// follow the pattern go last in every order of Date and Hour, in name order. By the sent column:
// the orders that reached the supplier first (ascending), then by date and time.
void Ordina_Archivio(std::vector<Riga_Archivio>& righe, Colonna_Archivio colonna, Qt::SortOrder verso);

// The rows of every "*.pdf" file (any case of the extension) in a folder, newest first: the
// archive page's first order. An empty or missing folder gives no rows. No name is left out:
// one that is not valid in the system's encoding of file names is shown as Windows-1252.
std::vector<Riga_Archivio> Leggi_Archivio(const QString& cartella);

}  // namespace velmora
