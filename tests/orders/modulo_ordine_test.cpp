// The title row of an exported order form, and its rows: where the code and quantity stand.
#include "orders/Modulo_Ordine.h"

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"

namespace velmora {
namespace {

// Each test builds the minimal database, signs in and reads the form title texts once;
// Riconosci_Modulo then matches title lines against those texts.
class ModuloOrdine : public test::Sessione_Test {
protected:
    void SetUp() override {
        Crea_Database(fixtures::Minimo());
        Connetti_Sessione();
        m_titoli = Leggi_Titoli_Modulo(m_sessione->Connessione());
    }
    Titoli_Modulo m_titoli;
};

TEST_F(ModuloOrdine, TitleRowsInFourLanguages) {
    const struct {
        const char* linea;
        char16_t separatore;  // 0: not a form
        int codice;
        int quantita;
        bool punto;
    } kCasi[] = {
        {"\"Codice\";\"Descrizione\";\"Listino\";\"Net price\";\"Quantit\u00e0\"", u';', 0, 4, false},
        {"\"Code\",\"Description\",\"Net price\",\"Quantity\"", u',', 0, 3, true},
        {"\"Description\";\"Code\";\"Quantit\u00e9\"", u';', 1, 2, false},
        {"Bezeichnung\tArtikelnr.\tMenge", u'\t', 1, 2, false},
        {"code\tdescription\tquantity", u'\t', 0, 2, true},  // pasted English cells: the point
        {" CODICE ; x ; quantit\u00c0 ", u';', 0, 2, false},
        {"Codice;Quantit\u00e0", 0, 0, 0, false},  // a plain list's header
        {"\"Codice; vecchio\";\"Quantit\u00e0\";\"x\"", 0, 0, 0, false},  // a title that only holds one
        {"Codice;Descrizione", 0, 0, 0, false},
        {"AB-1;2", 0, 0, 0, false},
        {"Codice Quantit\u00e0", 0, 0, 0, false},
    };
    // A case with separatore 0 must not be recognised. Otherwise the separator, the zero-based
    // code and quantity columns and the decimal-point flag are compared. For example,
    // "Description;Code;Quantité" gives ';', code column 1 and quantity column 2.
    for (const auto& c : kCasi) {
        SCOPED_TRACE(c.linea);
        const std::optional<Modulo_Ordine> m = Riconosci_Modulo(QString::fromUtf8(c.linea), m_titoli);
        if (c.separatore == 0) {
            EXPECT_FALSE(m);
            continue;
        }
        ASSERT_TRUE(m);
        EXPECT_EQ(m->separatore, QChar(c.separatore));
        EXPECT_EQ(m->colonnaCodice, c.codice);
        EXPECT_EQ(m->colonnaQuantita, c.quantita);
        EXPECT_EQ(m->puntoDecimale, c.punto);
    }
}

TEST_F(ModuloOrdine, RowsGiveCodeAndQuantity) {
    // virgola separates with ';' and reads the code from column 1 and the quantity from column 3,
    // with a decimal comma; punto separates with ',' and reads columns 0 and 2, with a decimal
    // point.
    const Modulo_Ordine virgola{u';', 1, 3, false};
    const Modulo_Ordine punto{u',', 0, 2, true};
    const struct {
        const Modulo_Ordine* modulo;
        const char* linea;
        const char* codice;
        const char* quantita;
    } kCasi[] = {
        {&virgola, "\"Vite; \"\"M6\"\"\";\"AB 2\";12,50;2,5", "AB 2", "2,5"},
        {&virgola, "\"x\";\"AB 2\";12,50;", "AB 2", ""},
        {&virgola, "\"x\";\"AB 2\"", "AB 2", ""},
        {&punto, "\"VT-1\",\"Screw, zinc\",1.5", "VT-1", "1,5"},
        {&punto, "VT-1,x,", "VT-1", ""},
        {&punto, "VT-1,x,\"1,200\"", "VT-1", "1200"},
        {&punto, "VT-1,x, 3 ", "VT-1", "3"},
    };
    // With punto, the quantity comes back in decimal-comma form: "1.5" gives "1,5", the quoted
    // "1,200" gives "1200", and " 3 " is trimmed to "3". A missing or empty quantity cell gives an
    // empty string.
    for (const auto& c : kCasi) {
        SCOPED_TRACE(c.linea);
        const Campi_Modulo r = Leggi_Riga_Modulo(*c.modulo, QString::fromUtf8(c.linea));
        EXPECT_EQ(r.codice, QString::fromUtf8(c.codice));
        EXPECT_EQ(r.quantita, QString::fromUtf8(c.quantita));
    }
}

}  // namespace
}  // namespace velmora
