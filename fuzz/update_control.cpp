// The program update's control file (UpdateVelmora.INF) fetched from the supplier's server.
#include "Bersaglio.h"

#include "updates/Versione.h"

using namespace velmora;

VELMORA_FUZZ_TARGET(update_control) {
    try {
        const Controllo_Programma controllo = Leggi_Controllo(fuzz::Ingresso(dati, byte));
        (void)Versione_Successiva(controllo.versione, QStringLiteral("1.0.0.1"));
    } catch (const Errore_Controllo&) {
    }
    return 0;
}
