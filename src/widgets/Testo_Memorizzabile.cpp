/*
 * Finds the first character of a text that Windows-1252 cannot encode and tells where it is in the
 * user's terms. The search takes the code-unit index from firstNonCp1252, then turns it into the
 * character itself, a line and a column. The message function wraps that result in a translated
 * sentence.
 */
#include "widgets/Testo_Memorizzabile.h"

#include <QCoreApplication>

#include "platform/files/Cp1252.h"

namespace velmora {

std::optional<Carattere_Non_Memorizzabile> Cerca_Non_Memorizzabile(const QString& testo) {
    const qsizetype at = firstNonCp1252(testo);
    if (at < 0) {
        return std::nullopt;
    }
    Carattere_Non_Memorizzabile trovato;
    // A character beyond the first 65,536 (an emoji) takes two code units: name it whole.
    const bool coppia = testo[at].isHighSurrogate() && at + 1 < testo.size() && testo[at + 1].isLowSurrogate();
    trovato.carattere = testo.mid(at, coppia ? 2 : 1);
    const qsizetype inizioRiga = testo.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    trovato.riga = static_cast<int>(testo.left(at).count(QLatin1Char('\n'))) + 1;
    // Places on the line count characters, not code units.
    int colonna = 1;
    // Low surrogates are skipped so that an emoji counts as one place: in "x", an emoji, then the
    // bad character at index 3, the column is 3.
    for (qsizetype i = inizioRiga; i < at; ++i) {
        if (!testo[i].isLowSurrogate()) {
            ++colonna;
        }
    }
    trovato.colonna = colonna;
    return trovato;
}

QString Avviso_Non_Memorizzabile(const QString& testo) {
    const std::optional<Carattere_Non_Memorizzabile> trovato = Cerca_Non_Memorizzabile(testo);
    if (!trovato) {
        return QString();
    }
    // %1, %2 and %3 take the character, the line and the column, in that order.
    return QCoreApplication::translate(
               "Testo_Memorizzabile",
               "The text contains \"%1\" (line %2, character %3), which the database cannot store. "
               "The text stays as you typed it: replace that character, then go on.")
        .arg(trovato->carattere)
        .arg(trovato->riga)
        .arg(trovato->colonna);
}

}  // namespace velmora
