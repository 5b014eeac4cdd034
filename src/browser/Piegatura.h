#pragma once

#include <array>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

// The folding of the search that ignores case and accents: each character through Unicode's
// canonical decomposition (NFD), the combining marks dropped, then Unicode's simple upper-case
// mapping, so that "è", "É" and "e" all become "E" while "ß" stays "ß".
namespace velmora {

// Any text folded.
QString Piega_Testo(const QString& testo);

// The folded texts of the price list, one byte per character: a Windows-1252 character folds to
// exactly one character, so a text folds byte by byte through a table and keeps its length (a
// "_" of a search still stands for one character). The few folded characters that Windows-1252
// cannot hold (the micro sign becomes the Greek capital mu) get bytes that no folded text uses
// otherwise.
class Alfabeto_Piegato {
public:
    static const Alfabeto_Piegato& Istanza();

    // The folded byte of a Windows-1252 byte.
    char Piega(char byte) const { return m_piega[static_cast<unsigned char>(byte)]; }
    // Whether a folded byte stands for a letter or a digit.
    bool Alfanumerico(char piegato) const { return m_alfanumerico[static_cast<unsigned char>(piegato)]; }
    // A folded text (Piega_Testo) in the alphabet's bytes; none when it holds a character that
    // no folded Windows-1252 text holds (a Greek or Cyrillic letter, say), which then matches
    // nothing of the price list.
    std::optional<QByteArray> Codifica(const QString& piegato) const;

private:
    Alfabeto_Piegato();

    std::array<char, 256> m_piega{};
    std::array<bool, 256> m_alfanumerico{};
    QHash<char32_t, char> m_byte;  // folded character -> its byte
};

}  // namespace velmora
