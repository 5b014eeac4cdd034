#include "widgets/Layout_Griglia.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/system/Boxes.h"

namespace velmora {
namespace {

QByteArray Leggi(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Scrivi(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

Colonne Proprie() {
    return Colonne_Da_Lista(
        {QStringLiteral("CODICE\t15\tCodice\tF"), QStringLiteral("DESCRIZIONE\t50\tDescrizione\tF"),
         QStringLiteral("BARCODE\t30\tCodice a barre\tF"), QStringLiteral("Vedi_Stato\t15\tStato\tF")});
}

TEST(Layout_Griglia, RoundTripKeepsOrderWidthsTitlesAndOtherSections) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("GRIGLIA_LIST.CFG"));
    Scrivi(file, "[Altro]\r\nX=1;;y;;F\r\n");
    Colonne colonne = Proprie();
    colonne.move(2, 0);  // BARCODE first
    colonne[0].larghezza = 40;
    colonne[1].titolo = QStringLiteral("Città");
    colonne[2].gruppo = QStringLiteral("Articolo");
    ASSERT_TRUE(Salva_Layout(file, kSezioneCatalogo, colonne));
    EXPECT_EQ(Leggi(file),
              QByteArray("[Altro]\r\nX=1;;y;;F\r\n\r\n[Form1wwDBGrid1]\r\nBARCODE=40;;Codice a barre;;F\r\n"
                         "CODICE=15;;Citt\xe0;;F\r\nDESCRIZIONE=50;;Descrizione;;F;;Articolo\r\n"
                         "Vedi_Stato=15;;Stato;;F\r\n"));
    ScriptedBoxes boxes;
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes), colonne);
    // Saving again replaces the section where it stands.
    ASSERT_TRUE(Salva_Layout(file, kSezioneCatalogo, Proprie()));
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, colonne, {}, boxes), Proprie());
    EXPECT_TRUE(Leggi(file).startsWith("[Altro]\r\nX=1;;y;;F\r\n"));
    EXPECT_EQ(Leggi(file).count("[Form1wwDBGrid1]"), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Nothing to write for a grid without columns; a path that cannot be written fails.
    ASSERT_TRUE(Salva_Layout(file, kSezioneCatalogo, {}));
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, colonne, {}, boxes), Proprie());
    EXPECT_FALSE(Salva_Layout(dir.path(), kSezioneCatalogo, colonne));
    EXPECT_FALSE(
        Salva_Layout(dir.filePath(QStringLiteral("NONE/GRIGLIA_LIST.CFG")), kSezioneCatalogo, colonne));
}

TEST(Layout_Griglia, ReadOnlyFlagIsTOnlyAndIsWrittenAsTOrF) {
    // Only "T" makes a column read-only; an empty or unknown flag is editable and written back as "F".
    const Colonne colonne = Colonne_Da_Lista({QStringLiteral("A\t1\ta\tT"), QStringLiteral("B\t2\tb\tF"),
                                              QStringLiteral("C\t3\tc\t"), QStringLiteral("D\t4\td"),
                                              QStringLiteral("E\t5\te\tt")});
    ASSERT_EQ(colonne.size(), 5);
    EXPECT_TRUE(colonne[0].solaLettura);
    for (int i = 1; i < colonne.size(); ++i) {
        EXPECT_FALSE(colonne[i].solaLettura) << i;
    }
    EXPECT_EQ(
        Lista_Da_Colonne(colonne),
        (QStringList{QStringLiteral("A\t1\ta\tT"), QStringLiteral("B\t2\tb\tF"), QStringLiteral("C\t3\tc\tF"),
                     QStringLiteral("D\t4\td\tF"), QStringLiteral("E\t5\te\tF")}));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("GRIGLIA_LIST.CFG"));
    Scrivi(file, "[Form1wwDBGrid1]\r\nCODICE=15;;Codice;;T\r\nDESCRIZIONE=50;;Descrizione;;\r\n");
    ScriptedBoxes boxes;
    const Colonne caricate = Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes);
    ASSERT_GE(caricate.size(), 2);
    EXPECT_TRUE(caricate[0].solaLettura);
    EXPECT_FALSE(caricate[1].solaLettura);
    ASSERT_TRUE(Salva_Layout(file, kSezioneCatalogo, caricate.mid(0, 2)));
    EXPECT_EQ(Leggi(file),
              QByteArray("[Form1wwDBGrid1]\r\nCODICE=15;;Codice;;T\r\nDESCRIZIONE=50;;Descrizione;;F\r\n"));
}

TEST(Layout_Griglia, MissingDamagedOrOlderFiles) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("GRIGLIA_LIST.CFG"));
    ScriptedBoxes boxes;
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes), Proprie());  // no file
    Scrivi(file, "");
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes), Proprie());
    Scrivi(file, "[Form1wwDBGrid2]\r\nCODICE=1;;a;;F\r\n");
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes),
              Proprie());  // another grid's section
    Scrivi(file, QByteArray(300, '\x01'));
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes), Proprie());
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Without the delimiter: the warning, and the grid's own columns.
    Scrivi(file, "[Form1wwDBGrid1]\r\nCODICE=15;;Codice;;F\r\nDESCRIZIONE=50\r\n");
    EXPECT_EQ(Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes), Proprie());
    EXPECT_EQ(boxes.shown(), QStringList{QStringLiteral("Key Delimiter Not Found")});

    // Written before a column existed, naming a field the grid does not have, and naming a field
    // twice (the first entry counts).
    Scrivi(file,
           "[Form1wwDBGrid1]\r\nDESCRIZIONE=20;;Descrizione;;F\r\nNONESISTE=5;;x;;F\r\ncodice=9;;Cod;;T\r\n"
           "Descrizione=70;;Doppia;;F\r\n");
    const Colonne caricate = Carica_Layout(file, kSezioneCatalogo, Proprie(), {}, boxes);
    QStringList campi;
    for (const Colonna& c : caricate) {
        campi << c.campo;
    }
    EXPECT_EQ(campi, (QStringList{QStringLiteral("DESCRIZIONE"), QStringLiteral("CODICE"),
                                  QStringLiteral("BARCODE"), QStringLiteral("Vedi_Stato")}));
    EXPECT_EQ(caricate[0].larghezza, 20);
    EXPECT_EQ(caricate[1].titolo, QStringLiteral("Cod"));
    EXPECT_TRUE(caricate[1].solaLettura);
    EXPECT_EQ(caricate[2], Proprie()[2]);
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST(Layout_Griglia, EveryFieldTheGridCanShowMayBeSaved) {
    // NETTO and SCONTO are fields of the catalogue's query with display masks of their own, not
    // shown by default: a saved layout brings them in at their place.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("GRIGLIA_LIST.CFG"));
    Scrivi(file,
           "[Form1wwDBGrid1]\r\nCODICE=15;;Codice;;F\r\nNETTO=12;;Netto;;F\r\nsconto=0;;Sc. %;;T\r\n"
           "MEMO=9;;Note;;F\r\n");
    ScriptedBoxes boxes;
    const QStringList campi = {QStringLiteral("CODICE"),  QStringLiteral("DESCRIZIONE"),
                               QStringLiteral("BARCODE"), QStringLiteral("Vedi_Stato"),
                               QStringLiteral("NETTO"),   QStringLiteral("SCONTO")};
    const Colonne caricate = Carica_Layout(file, kSezioneCatalogo, Proprie(), campi, boxes);
    ASSERT_EQ(caricate.size(), 6);
    EXPECT_EQ(caricate[1].campo, QStringLiteral("NETTO"));
    EXPECT_EQ(caricate[1].larghezza, 12);
    EXPECT_EQ(caricate[1].titolo, QStringLiteral("Netto"));
    // Spelled as the grid spells it; a width of 0 takes the default.
    EXPECT_EQ(caricate[2].campo, QStringLiteral("SCONTO"));
    EXPECT_EQ(caricate[2].larghezza, Colonna{}.larghezza);
    EXPECT_TRUE(caricate[2].solaLettura);
    // MEMO is no field a catalogue column shows; the own columns missing from the file follow.
    EXPECT_EQ(caricate[3].campo, QStringLiteral("DESCRIZIONE"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

}  // namespace
}  // namespace velmora
