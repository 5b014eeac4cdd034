/*
 * Turns one search text into folded words and tests catalogue rows against them. The constructor
 * splits the text at blanks and folds each word. For each word it keeps a like pattern wrapped in
 * "%" and the word's letters and digits, and it records the word's longest run of letters and
 * digits as a lookup key. Corrisponde then needs every word to pass, one at a time, against the
 * folded description, the code's compact letters and digits, or the folded code.
 */
#include "browser/Ricerca_Tollerante.h"

#include <cstring>

#include <QVarLengthArray>

#include "browser/Piegatura.h"

namespace velmora {

Ricerca_Tollerante::Ricerca_Tollerante(const QString& testo) {
    const Alfabeto_Piegato& alfabeto = Alfabeto_Piegato::Istanza();
    QString parola;
    // Ends the word collected so far. An empty word, from leading, trailing or repeated blanks,
    // adds nothing. A word that the alphabet cannot encode marks the whole search impossible, but
    // the later words are still parsed.
    const auto chiudi = [&] {
        if (parola.isEmpty()) {
            return;
        }
        const std::optional<QByteArray> piegata = alfabeto.Codifica(Piega_Testo(parola));
        parola.clear();
        if (!piegata) {
            m_impossibile = true;
            return;
        }
        Parola p{.schema = Scomponi_Like(QByteArray('%' + *piegata + '%')), .compatta = {}};
        QByteArray corsa;
        QByteArray chiave;
        // Example: folded "ve-004" gives compatta "ve004" and the runs "ve" and "004", so the key
        // is "004". On equal lengths the first run wins, because the comparison is strict.
        for (const char c : *piegata) {
            if (alfabeto.Alfanumerico(c)) {
                p.compatta.append(c);
                corsa.append(c);
                if (corsa.size() > chiave.size()) {
                    chiave = corsa;
                }
            } else {
                corsa.clear();
            }
        }
        if (!chiave.isEmpty()) {
            m_chiavi.push_back(chiave);
        }
        // Tutte stays true only while every word's pattern has no pieces.
        m_tutte = m_tutte && p.schema.pezzi.empty();
        m_parole.push_back(std::move(p));
    };
    for (const QChar c : testo) {
        if (c.isSpace()) {
            chiudi();
        } else {
            parola.append(c);
        }
    }
    chiudi();
    m_tutte = m_tutte && !m_impossibile;
}

bool Ricerca_Tollerante::Corrisponde(QByteArrayView codice, bool codiceNullo, QByteArrayView compatto,
                                     QByteArrayView descrizione, bool descrNulla) const {
    if (m_impossibile) {
        return false;
    }
    // A row with neither a code nor a description never matches, even when Tutte() holds.
    if (codiceNullo && descrNulla) {
        return false;
    }
    // The code folded as the index folds the description (codes are short: folded here).
    QVarLengthArray<char, 64> codicePiegato;
    const Alfabeto_Piegato& alfabeto = Alfabeto_Piegato::Istanza();
    for (const Parola& parola : m_parole) {
        if (!descrNulla && Corrisponde_Like(descrizione, parola.schema, false)) {
            continue;
        }
        if (codiceNullo) {
            return false;
        }
        // An empty compatta is skipped here, since an empty view would be found in any code.
        if (!parola.compatta.isEmpty() && compatto.contains(QByteArrayView(parola.compatta))) {
            continue;
        }
        if (codicePiegato.isEmpty() && !codice.isEmpty()) {
            codicePiegato.resize(codice.size());
            for (qsizetype i = 0; i < codice.size(); ++i) {
                codicePiegato[i] = alfabeto.Piega(codice[i]);
            }
        }
        if (!Corrisponde_Like(QByteArrayView(codicePiegato.data(), codicePiegato.size()), parola.schema, false)) {
            return false;
        }
    }
    return true;
}

}  // namespace velmora
