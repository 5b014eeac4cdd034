// An order-intake file of the ORDERS folder, read by the favourites (the codes of its lines) and
// by "order again" (the quick order's reading), and its name read for the customer code.
#include "Bersaglio.h"
#include "Lettura_Ordine.h"

#include "output/Preferiti.h"

using namespace velmora;

VELMORA_FUZZ_TARGET(order_file) {
    const QByteArray ingresso = fuzz::Ingresso(dati, byte);
    for (const QString& codice : Codici_File_Ordine(ingresso)) {
        (void)codice.size();
    }
    fuzz::Leggi_Come_Rapido(ingresso);
    (void)Cliente_Da_Nome_File(QString::fromLatin1(ingresso.left(64)));
    return 0;
}
