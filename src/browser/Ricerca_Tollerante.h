#pragma once

#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "browser/Confronto_Like.h"

namespace velmora {

// The search that ignores case and accents, for one search text: the text is split into words at
// blanks, and a row matches when every word does, in any order. A word matches when, both sides
// folded (Piegatura.h), it is found inside the description or inside the code ("%" and "_" keep
// their meaning inside a word), or when its letters and digits are found inside the code's
// letters and digits ("ve-004", "VE 004" and "ve004" all find "VE-004"). A null never matches.
class Ricerca_Tollerante {
public:
    explicit Ricerca_Tollerante(const QString& testo);

    // No row can match: a word holds a character that no text of the price list holds.
    bool Impossibile() const { return m_impossibile; }
    // Every row with a code or a description matches: no word asks for a character.
    bool Tutte() const { return m_tutte; }
    // Runs of letters and digits (folded), the longest of each word that has one: every
    // matching row holds each of them in its folded description or in its code's folded letters
    // and digits, so any of them can find the rows to test.
    const std::vector<QByteArray>& Chiavi() const { return m_chiavi; }

    // `codice`: the code as the price list holds it (Windows-1252); `compatto`: its folded
    // letters and digits; `descrizione`: the description folded.
    bool Corrisponde(QByteArrayView codice, bool codiceNullo, QByteArrayView compatto,
                     QByteArrayView descrizione, bool descrNulla) const;

private:
    struct Parola {
        Schema_Like schema;  // "%" + the folded word + "%"
        QByteArray compatta;  // its letters and digits; empty: the code's letters are not looked at
    };

    std::vector<Parola> m_parole;
    std::vector<QByteArray> m_chiavi;
    bool m_impossibile = false;
    bool m_tutte = true;
};

}  // namespace velmora
