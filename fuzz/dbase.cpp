// The dBase reader (news tables, the order tables carried across a database replacement): one
// input is a table, optionally followed by the separator below and its memo file.
#include "Bersaglio.h"

#include "platform/files/Dbase.h"

using namespace velmora;
using namespace velmora::dbase;

VELMORA_FUZZ_TARGET(dbase) {
    static const QByteArray separatore = QByteArrayLiteral("\n--VELMORA-MEMO--\n");
    const QByteArray ingresso = fuzz::Ingresso(dati, byte);
    // Only the first separator splits the input; anything after it, further separators included,
    // becomes the memo file. With no separator (taglio is -1), the whole input is the table and no
    // memo file is written.
    const qsizetype taglio = ingresso.indexOf(separatore);
    // Emptied for each input, so a memo file from an earlier input cannot pair with this table.
    const QString cartella = fuzz::Cartella_Vuota(QStringLiteral("dbase"));
    const QString tabella = cartella + QStringLiteral("/NEWS.DBF");
    fuzz::Scrivi_File(tabella, taglio < 0 ? ingresso : ingresso.left(taglio));
    if (taglio >= 0) {
        fuzz::Scrivi_File(memoPathFor(tabella), ingresso.mid(taglio + separatore.size()));
    }
    try {
        const TableDefinition definizione = readDefinition(tabella);
        (void)definizione.fields.size();
    } catch (const DbaseError&) {
    }
    // A separate try block, so a DbaseError from readDefinition still lets the record reader run.
    try {
        TableReader lettore(tabella);
        (void)lettore.format();
        (void)lettore.storedRecordCount();
        const int nota = lettore.fieldIndex(QStringLiteral("NOTA"));
        while (lettore.next()) {
            for (const QVariant& valore : lettore.values()) {
                (void)valore.toString();
            }
            (void)lettore.value(nota);
            (void)lettore.recordNumber();
            // constLast needs a non-empty list.
            if (!lettore.fields().isEmpty()) {
                (void)lettore.value(lettore.fields().constLast().name);
            }
        }
    } catch (const DbaseError&) {
    }
    // Always 0; only crashes or exceptions other than DbaseError end the run.
    return 0;
}
