#include "browser/Confronto_Like.h"

#include <cstring>

#include <QByteArrayList>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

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
    if (pezzo.size() > testo.size() - da) {
        return -1;
    }
    if (!pezzo.contains('_')) {
        const void* p = memmem(testo.data() + da, static_cast<size_t>(testo.size() - da), pezzo.data(),
                               static_cast<size_t>(pezzo.size()));
        return p ? static_cast<const char*>(p) - testo.data() : -1;
    }
    for (qsizetype at = da; at + pezzo.size() <= testo.size(); ++at) {
        if (Pezzo_Qui(testo, at, pezzo)) {
            return at;
        }
    }
    return -1;
}

}  // namespace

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

bool Corrisponde_Like(QByteArrayView testo, const Schema_Like& s, bool senzaPercento) {
    // Without "%" the whole text is the one piece.
    if (senzaPercento) {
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
    if (s.fineFissa && fine > primo) {
        const QByteArray& p = s.pezzi.back();
        if (p.size() > testo.size() - pos || !Pezzo_Qui(testo, testo.size() - p.size(), p)) {
            return false;
        }
        limite = testo.size() - p.size();
        --fine;
    }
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

bool Corrisponde_Like(QByteArrayView testo, QByteArrayView pattern) {
    return Corrisponde_Like(testo, Scomponi_Like(pattern), !pattern.contains('%'));
}

const char* Trova_Letterale(const char* da, const char* fine, const QByteArray& letterale) {
    const auto k = static_cast<size_t>(letterale.size());
    const auto n = static_cast<size_t>(fine - da);
    if (k == 0 || k > n) {
        return k == 0 ? da : nullptr;
    }
    if (k == 1) {
        return static_cast<const char*>(std::memchr(da, letterale[0], n));
    }
    size_t i = 0;
#ifdef __SSE2__
    const __m128i primo = _mm_set1_epi8(letterale[0]);
    const __m128i ultimo = _mm_set1_epi8(letterale[static_cast<qsizetype>(k - 1)]);
    for (; i + k - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(da + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(da + i + k - 1));
        auto maschera = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, primo), _mm_cmpeq_epi8(b, ultimo))));
        while (maschera != 0) {
            const auto bit = static_cast<size_t>(__builtin_ctz(maschera));
            if (std::memcmp(da + i + bit + 1, letterale.constData() + 1, k - 2) == 0) {
                return da + i + bit;
            }
            maschera &= maschera - 1;
        }
    }
#endif
    return static_cast<const char*>(memmem(da + i, n - i, letterale.constData(), k));
}

}  // namespace velmora
