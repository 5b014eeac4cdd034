// The catalogue search's LIKE, case by case; the index and statement comparisons of
// indice_catalogo_test check it against the database engine on whole price lists.
#include "browser/Confronto_Like.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ConfrontoLike, FirebirdsRules) {
    struct Caso {
        const char* testo;
        const char* pattern;
        bool atteso;
    };
    const Caso casi[] = {
        {"Vite zincata", "%zinc%", true},
        {"Vite zincata", "%Zinc%", false},
        {"Vite", "Vite", true},
        {"Vite ", "Vite", false},
        {"Vite", "Vite ", false},
        {"Vite", "V_te", true},
        {"Vte", "V_te", false},
        {"", "%%", true},
        {"", "", true},
        {"a", "", false},
        {"abc", "a%c", true},
        {"abcb", "%b", true},
        {"abca", "a%b%a", true},
        {"aba", "a%b%ba", false},
        {"100% nylon", "%0\x25 n%", true},
        {"a_b", "%a_b%", true},
        {"ab", "%a_b%", false},
        {"xyz", "%%%", true},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(Corrisponde_Like(QByteArrayView(c.testo), QByteArrayView(c.pattern)), c.atteso)
            << c.testo << " LIKE " << c.pattern;
    }
}

TEST(ConfrontoLike, ALiteralIsFoundWhereverItLies) {
    // Texts longer than the sixteen and thirty-two positions tested at once, the literal at every
    // place, whichever two of its bytes are tested first; "zi" before it makes a near miss that
    // only the whole comparison tells apart.
    const QByteArray letterale("zinc");
    const std::pair<size_t, size_t> posti[] = {{0, 3}, {0, 1}, {1, 2}, {2, 3}, {1, 3}};
    for (int lunghezza : {3, 4, 15, 16, 17, 33, 40, 64, 100}) {
        for (const auto& [primo, secondo] : posti) {
            for (int at = 0; at + letterale.size() <= lunghezza; ++at) {
                QByteArray testo(lunghezza, 'n');
                testo.replace(at, letterale.size(), letterale);
                if (at >= 3) {
                    testo.replace(0, 2, "zi");
                }
                const char* trovato = Trova_Letterale(testo.constData(), testo.constData() + testo.size(),
                                                      letterale, primo, secondo);
                ASSERT_NE(trovato, nullptr) << lunghezza << " " << at << " " << primo << secondo;
                EXPECT_EQ(trovato - testo.constData(), at) << lunghezza << " " << at << " " << primo << secondo;
            }
            const QByteArray senza(lunghezza, 'z');
            EXPECT_EQ(Trova_Letterale(senza.constData(), senza.constData() + senza.size(), letterale, primo,
                                      secondo),
                      nullptr)
                << lunghezza;
        }
    }
}

TEST(ConfrontoLike, TheRarestBytesOfALiteralAreTestedFirst) {
    std::array<uint64_t, 256> frequenze{};
    for (const char c : QByteArray("EEEEEEEEAAAAAAAOOOOOOSSSSTTTZ")) {
        ++frequenze[static_cast<unsigned char>(c)];
    }
    EXPECT_EQ(Posti_Rari("TASSE", frequenze), std::make_pair(size_t{0}, size_t{2}));
    EXPECT_EQ(Posti_Rari("ZEST", frequenze), std::make_pair(size_t{0}, size_t{3}));
    EXPECT_EQ(Posti_Rari("EE", frequenze), std::make_pair(size_t{0}, size_t{1}));
}

}  // namespace
}  // namespace velmora
