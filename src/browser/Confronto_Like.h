#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

// The catalogue search's LIKE, as the database engine applies it to the price list's texts:
// bytes compared one by one (Windows-1252, no case folding), "%" for any run of bytes, "_" for
// any one byte, exact about trailing blanks.
namespace velmora {

// A LIKE pattern taken apart at "%".
struct Schema_Like {
    bool inizioFisso = false;       // the pattern does not start with "%"
    bool fineFissa = false;         // the pattern does not end with "%"
    std::vector<QByteArray> pezzi;  // the pieces between the "%", empty ones left out
};

Schema_Like Scomponi_Like(QByteArrayView pattern);

// Whether `testo` matches the pattern `s` was taken from; `senzaPercento` when that pattern
// holds no "%".
bool Corrisponde_Like(QByteArrayView testo, const Schema_Like& s, bool senzaPercento);

// Whether LIKE `pattern` holds for `testo` (both bytes).
bool Corrisponde_Like(QByteArrayView testo, QByteArrayView pattern);

// Where `letterale` first occurs in [da, fine); null when nowhere. Sixteen positions are
// tested at a time for the literal's first and last byte, and only where both match are the
// bytes between compared.
const char* Trova_Letterale(const char* da, const char* fine, const QByteArray& letterale);

// The same with the two bytes tested sixteen or thirty-two at a time chosen by the caller: the
// literal's bytes at `primo` < `secondo`. Chosen among the rarest bytes of the text searched,
// far fewer places pass the test than with the first and last byte of a word of common letters.
const char* Trova_Letterale(const char* da, const char* fine, const QByteArray& letterale, size_t primo,
                            size_t secondo);

// The two places of `letterale` (at least two bytes long) whose bytes are the least frequent by
// `frequenze` (occurrences of each byte value in the text searched), the lower place first.
std::pair<size_t, size_t> Posti_Rari(const QByteArray& letterale, const std::array<uint64_t, 256>& frequenze);

}  // namespace velmora
