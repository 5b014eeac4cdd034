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
    // Texts longer than the sixteen positions tested at once, the literal at every place.
    const QByteArray letterale("zinc");
    for (int lunghezza : {3, 4, 15, 16, 17, 40, 100}) {
        for (int at = 0; at + letterale.size() <= lunghezza; ++at) {
            QByteArray testo(lunghezza, 'z');
            testo.replace(at, letterale.size(), letterale);
            const char* trovato =
                Trova_Letterale(testo.constData(), testo.constData() + testo.size(), letterale);
            ASSERT_NE(trovato, nullptr) << lunghezza << " " << at;
            EXPECT_EQ(trovato - testo.constData(), testo.indexOf(letterale)) << lunghezza << " " << at;
        }
        const QByteArray senza(lunghezza, 'z');
        EXPECT_EQ(Trova_Letterale(senza.constData(), senza.constData() + senza.size(), letterale), nullptr)
            << lunghezza;
    }
}

}  // namespace
}  // namespace velmora
