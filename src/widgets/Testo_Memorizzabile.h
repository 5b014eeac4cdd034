#pragma once

#include <optional>

#include <QString>

namespace velmora {

// Where a typed text holds a character the database cannot store (its connection speaks
// Windows-1252): the character, its line and its place on that line, both counted from 1.
struct Carattere_Non_Memorizzabile {
    QString carattere;
    int riga = 0;
    int colonna = 0;
};

// The first character of `testo` the database cannot store; none when it can store them all.
std::optional<Carattere_Non_Memorizzabile> Cerca_Non_Memorizzabile(const QString& testo);

// The message for such a text, in the user's language: names the character and where it is.
// Empty when the database can store the whole text.
QString Avviso_Non_Memorizzabile(const QString& testo);

}  // namespace velmora
