/*
 * Tests two text helpers. Titoli_Griglia replaces each "campoNNN" marker in the third
 * tab-separated field of a grid column description with the Testi text for code "A" plus the
 * number without its leading zero. Formati_Decimali builds a number mask for a count of decimals,
 * and Format_Number renders a value with a decimal comma and dot grouping.
 */
#include "session/Testi.h"

#include "session/Formati.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Titoli_Griglia, MarkersBecomeTheTextsOfTheirCodes) {
    Testi testi;
    // Only three codes are loaded, so campo099 looks up A99, finds no text and is left as it is.
    testi.Imposta(0, {{QStringLiteral("A11"), QStringLiteral("Codice")},
                      {QStringLiteral("A12"), QStringLiteral("Descrizione")},
                      {QStringLiteral("A57"), QStringLiteral("Listino")}});
    const QString tab = QStringLiteral("\t");
    // Only the third field changes; fields after it ("extra") and a trailing space inside the
    // field ("campo057 " becoming "Listino ") are kept as they are.
    const QStringList colonne = {
        QStringLiteral("CODICE\t15\tcampo011\tF"),
        QStringLiteral("DESCRIZIONE\t50\tcampo012\tF\textra"),
        QStringLiteral("UM\t3\tUM\tF"),
        QStringLiteral("X\t5\tcampoABC\tF"),  // not three digits: stays
        QStringLiteral("Y\t5\tcampo099\tF"),  // no such code: stays
        QStringLiteral("PREZZO_LIST\t10\tcampo057 \tT"),
    };
    const QStringList attesi = {
        QStringLiteral("CODICE\t15\tCodice\tF"), QStringLiteral("DESCRIZIONE\t50\tDescrizione\tF\textra"),
        QStringLiteral("UM\t3\tUM\tF"),          QStringLiteral("X\t5\tcampoABC\tF"),
        QStringLiteral("Y\t5\tcampo099\tF"),     QStringLiteral("PREZZO_LIST\t10\tListino \tT"),
    };
    // Running the function again on its own output must give the same list, since replaced fields
    // no longer carry a marker.
    const QStringList una = Titoli_Griglia(colonne, testi);
    EXPECT_EQ(una, attesi);
    // A second pass changes nothing.
    EXPECT_EQ(Titoli_Griglia(una, testi), attesi);
}

TEST(Formati, MasksByDecimals) {
    // The mask is ",0", then a dot and one zero per decimal when there are any; 15 decimals give
    // 18 characters, the bound checked below.
    EXPECT_EQ(Formati_Decimali(0), QStringLiteral(",0"));
    EXPECT_EQ(Formati_Decimali(2), QStringLiteral(",0.00"));
    EXPECT_EQ(Formati_Decimali(15), QStringLiteral(",0.000000000000000"));
    EXPECT_LE(Formati_Decimali(15).size(), 18);
}

TEST(Formati, NumbersUseTheDecimalCommaAndDotGrouping) {
    // A leading comma in the mask turns on dot grouping. Tiny negatives that round to zero print
    // without a sign (-0.001 gives "0,00").
    struct Case {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {1234567.891, ",0.00", "1.234.567,89"},
        {1234.5, ",0", "1.235"},  // no decimals, grouped integers
        {0.5, ",0.0000", "0,5000"},
        {-1234.5, ",0.00", "-1.234,50"},
        {-0.001, ",0.00", "0,00"},
        {1234.5, "0.00", "1234,50"},
        // Rounded as the decimal number the value's 15 significant digits spell, halves away
        // from zero: 10.555 is stored as 10.5549999..., 0.35 x 3 as 1.0499999...
        {10.555, ",0.00", "10,56"},
        {0.35 * 3, ",0.00", "1,05"},
        {99.995, ",0.00", "100,00"},
        {-0.5, ",0", "-1"},
        {0.00005, ",0.0000", "0,0001"},
        {1e-20, ",0.00", "0,00"},
        {999999999, ",0.00", "999.999.999,00"},
        {123456789012.345, "0.000", "123456789012,345"},
    };
    for (const Case& c : cases) {
        // Streaming the value and mask names the failing case in the report.
        EXPECT_EQ(Format_Number(c.value, QString::fromLatin1(c.mask)), QString::fromUtf8(c.text))
            << c.value << " " << c.mask;
    }
}

}  // namespace
}  // namespace velmora
