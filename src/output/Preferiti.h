#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "session/Sessione.h"

namespace velmora {

// What a marking of favourites did.
struct Esito_Preferiti {
    int file = 0;     // text files read
    int codici = 0;   // distinct article codes looked up in LISTINO
    int segnati = 0;  // price-list rows set to PREFERITI = 'T'
    // The file that could not be read, if that ended the run.
    QStringList fileIlleggibili;
    // The error that ended the run (a file that cannot be read, a database error), if any.
    QString errore;
};

// The article code of one line of an order-intake file: the text before the first ";" without
// trailing blanks; empty for a line without ";" or with nothing before it.
QString Codice_Riga_Ordine(const QString& linea);

// The article codes of an order-intake file, line by line in file order (Codice_Riga_Ordine of
// each line; empty ones left out): Windows-1252 text whose lines end with CR LF, LF or CR.
QStringList Codici_File_Ordine(const QByteArray& contenuto);

// Segna_Preferiti: marks as favourites (LISTINO.PREFERITI = 'T') every article whose code stands
// at the start of a line of the order text files in the orders folder: every "*.txt" file (any
// case of the extension) when `nomeBase` is empty, else only nomeBase + ".txt" (none when that
// file is missing). Lines without ";", and lines with nothing before it, are passed over; a
// code that no article has marks nothing, and one longer than an article code can be is passed
// over without asking the database. It never reports anything to the user and never throws:
// the first error (a file that cannot be read, a database error) ends the run, and what was
// marked before stays. The marks are made durable at the end.
Esito_Preferiti Segna_Preferiti(Sessione& sessione, const QString& nomeBase);

}  // namespace velmora
