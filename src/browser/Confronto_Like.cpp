/*
 * Matches byte texts against LIKE patterns and finds literals in byte ranges. Scomponi_Like splits
 * a pattern at "%" once, so Corrisponde_Like can test many texts against the same Schema_Like. An
 * anchored first piece is checked at the start of the text and an anchored last piece at its end,
 * and the pieces between are found left to right with Trova, each search starting after the
 * previous match. Trova_Letterale tests two chosen byte places 32 positions at a time with AVX2
 * when the processor has it, then 16 at a time with SSE2, and leaves what remains to memmem;
 * Posti_Rari picks those two places from byte counts.
 */
#include "browser/Confronto_Like.h"

#include <cstring>

#include <QByteArrayList>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace velmora {

namespace {

// Whether `pezzo` lies at `at`, with "_" in the piece taking any byte; nothing checks bounds, so
// callers keep at + pezzo.size() within testo.
bool Pezzo_Qui(QByteArrayView testo, qsizetype at, QByteArrayView pezzo) {
    for (qsizetype i = 0; i < pezzo.size(); ++i) {
        if (pezzo[i] != '_' && pezzo[i] != testo[at + i]) {
            return false;
        }
    }
    return true;
}

// Where `pezzo` ("_" for any byte) first occurs in `testo` from `da`; -1 when nowhere.
qsizetype Trova(QByteArrayView testo, qsizetype da, QByteArrayView pezzo) {
    // This also keeps Pezzo_Qui within bounds below: with 5 bytes left after da, a 6-byte piece
    // returns -1 at once.
    if (pezzo.size() > testo.size() - da) {
        return -1;
    }
    // With no wildcard memmem does the search; its pointer is turned back into an index into the
    // whole testo, not into the slice from da.
    if (!pezzo.contains('_')) {
        const void* p = memmem(testo.data() + da, static_cast<size_t>(testo.size() - da), pezzo.data(),
                               static_cast<size_t>(pezzo.size()));
        return p ? static_cast<const char*>(p) - testo.data() : -1;
    }
    // Each start is tried in ascending order, so the leftmost match is returned.
    for (qsizetype at = da; at + pezzo.size() <= testo.size(); ++at) {
        if (Pezzo_Qui(testo, at, pezzo)) {
            return at;
        }
    }
    return -1;
}

}  // namespace

// E.g. "ab%c_d%" gives inizioFisso true, fineFissa false and the pieces "ab" and "c_d"; "%" and
// "%%" give no pieces and both flags false, which then matches any text.
Schema_Like Scomponi_Like(QByteArrayView pattern) {
    Schema_Like s;
    s.inizioFisso = !pattern.startsWith('%');
    s.fineFissa = !pattern.endsWith('%');
    for (const QByteArray& pezzo : pattern.toByteArray().split('%')) {
        if (!pezzo.isEmpty()) {
            s.pezzi.push_back(pezzo);
        }
    }
    return s;
}

// Each middle piece is taken at its leftmost place after the one before; the earliest place never
// loses a match, since it leaves the most text for the pieces that follow.
bool Corrisponde_Like(QByteArrayView testo, const Schema_Like& s, bool senzaPercento) {
    // Without "%" the whole text is the one piece.
    if (senzaPercento) {
        // An empty pattern has no pieces, so it matches only the empty text.
        const QByteArrayView pezzo = s.pezzi.empty() ? QByteArrayView() : QByteArrayView(s.pezzi.front());
        return testo.size() == pezzo.size() && Pezzo_Qui(testo, 0, pezzo);
    }
    qsizetype pos = 0;
    size_t primo = 0;
    size_t fine = s.pezzi.size();
    if (s.inizioFisso && !s.pezzi.empty()) {
        const QByteArray& p = s.pezzi.front();
        if (p.size() > testo.size() || !Pezzo_Qui(testo, 0, p)) {
            return false;
        }
        pos = p.size();
        primo = 1;
    }
    qsizetype limite = testo.size();
    // Checked only when a piece remains after the first. Comparing against testo.size() - pos
    // keeps the two anchored pieces from overlapping: "ab%b" on "ab" fails, since "b" does not fit
    // in the 0 bytes left after "ab".
    if (s.fineFissa && fine > primo) {
        const QByteArray& p = s.pezzi.back();
        if (p.size() > testo.size() - pos || !Pezzo_Qui(testo, testo.size() - p.size(), p)) {
            return false;
        }
        limite = testo.size() - p.size();
        --fine;
    }
    // Middle pieces are searched only before the anchored last piece, so they cannot reuse its
    // bytes.
    const QByteArrayView parte = testo.first(limite);
    for (size_t k = primo; k < fine; ++k) {
        const qsizetype at = Trova(parte, pos, s.pezzi[k]);
        if (at < 0) {
            return false;
        }
        pos = at + s.pezzi[k].size();
    }
    return true;
}

// Splits the pattern on every call; a caller testing many texts can keep one Schema_Like and use
// the overload above.
bool Corrisponde_Like(QByteArrayView testo, QByteArrayView pattern) {
    return Corrisponde_Like(testo, Scomponi_Like(pattern), !pattern.contains('%'));
}

const char* Trova_Letterale(const char* da, const char* fine, const QByteArray& letterale) {
    const auto k = static_cast<size_t>(letterale.size());
    // The first and last bytes are the two places tested; for a one-byte literal both are 0, and
    // the search then goes to memchr.
    return Trova_Letterale(da, fine, letterale, 0, k > 1 ? k - 1 : 0);
}

namespace {

// Where both bytes match, the whole literal is compared.
inline bool Letterale_Qui(const char* at, const QByteArray& letterale) {
    // Reads letterale.size() bytes from `at`; the loops call it only for places where the whole
    // literal fits before the end of the range.
    return std::memcmp(at, letterale.constData(), static_cast<size_t>(letterale.size())) == 0;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Thirty-two places at a time where the processor has AVX2. Returns where the first place not
// yet tested is through `i`.
__attribute__((target("avx2"))) const char* Trova_Avx2(const char* da, size_t n, const QByteArray& letterale,
                                                       size_t primo, size_t secondo, size_t& i) {
    const auto k = static_cast<size_t>(letterale.size());
    const __m256i a = _mm256_set1_epi8(letterale[static_cast<qsizetype>(primo)]);
    const __m256i b = _mm256_set1_epi8(letterale[static_cast<qsizetype>(secondo)]);
    // Both loads end before n because secondo < k. Each candidate place i + bit, with bit at most
    // 31, then has all k bytes inside the range.
    for (; i + k + 32 <= n; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + i + primo));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + i + secondo));
        // Bit j is set where the literal's bytes at primo and at secondo both match for the place
        // i + j.
        auto maschera = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(x, a), _mm256_cmpeq_epi8(y, b))));
        while (maschera != 0) {
            // The lowest set bit comes first, so places are tried in ascending order and the first
            // full match is the leftmost; the line below clears that bit.
            const auto bit = static_cast<size_t>(__builtin_ctz(maschera));
            if (Letterale_Qui(da + i + bit, letterale)) {
                return da + i + bit;
            }
            maschera &= maschera - 1;
        }
    }
    return nullptr;
}

// Asked once at start-up; only Trova_Avx2 is compiled for AVX2, and it runs only where this is
// true.
const bool kAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

// Precondition: primo and secondo lie inside the literal. The SSE2 loop picks up at the i where
// the AVX2 loop stopped, and memmem searches the last n - i bytes, so no place is skipped.
const char* Trova_Letterale(const char* da, const char* fine, const QByteArray& letterale, size_t primo,
                            size_t secondo) {
    const auto k = static_cast<size_t>(letterale.size());
    const auto n = static_cast<size_t>(fine - da);
    if (k == 0 || k > n) {
        // An empty literal is found at the start of the range.
        return k == 0 ? da : nullptr;
    }
    if (k == 1) {
        return static_cast<const char*>(std::memchr(da, letterale[0], n));
    }
    size_t i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (kAvx2) {
        if (const char* p = Trova_Avx2(da, n, letterale, primo, secondo, i)) {
            return p;
        }
    }
#endif
#ifdef __SSE2__
    const __m128i a = _mm_set1_epi8(letterale[static_cast<qsizetype>(primo)]);
    const __m128i b = _mm_set1_epi8(letterale[static_cast<qsizetype>(secondo)]);
    for (; i + k + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(da + i + primo));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(da + i + secondo));
        auto maschera =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(y, b))));
        while (maschera != 0) {
            const auto bit = static_cast<size_t>(__builtin_ctz(maschera));
            if (Letterale_Qui(da + i + bit, letterale)) {
                return da + i + bit;
            }
            maschera &= maschera - 1;
        }
    }
#endif
    return static_cast<const char*>(memmem(da + i, n - i, letterale.constData(), k));
}

// Two passes: the first finds the least frequent place, the earliest on ties, and the second the
// least frequent among the others. E.g. "aab" with a counted 100 times and b 3 times gives primo
// 2, secondo stays 0, and the result is (0, 2).
std::pair<size_t, size_t> Posti_Rari(const QByteArray& letterale, const std::array<uint64_t, 256>& frequenze) {
    const auto k = static_cast<size_t>(letterale.size());
    const auto frequenza = [&](size_t i) { return frequenze[static_cast<unsigned char>(letterale[static_cast<qsizetype>(i)])]; };
    size_t primo = 0;
    for (size_t i = 1; i < k; ++i) {
        if (frequenza(i) < frequenza(primo)) {
            primo = i;
        }
    }
    // Starts from a place other than primo; this is why the literal needs at least two bytes.
    size_t secondo = primo == 0 ? 1 : 0;
    for (size_t i = 0; i < k; ++i) {
        if (i != primo && frequenza(i) < frequenza(secondo)) {
            secondo = i;
        }
    }
    return {std::min(primo, secondo), std::max(primo, secondo)};
}

}  // namespace velmora
