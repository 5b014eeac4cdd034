// The program update's control file (UpdateVelmora.INF) fetched from the supplier's server.
// Beyond not crashing, a file the reader accepts must hold only what the update may act on.
#include "Bersaglio.h"

#include <cstdio>
#include <cstdlib>

#include "updates/Offerte.h"
#include "updates/Versione.h"

using namespace velmora;

namespace {

void Verifica(bool condizione, const char* cosa) {
    if (!condizione) {
        std::fprintf(stderr, "update_control: accepted %s\n", cosa);
        std::abort();
    }
}

}  // namespace

VELMORA_FUZZ_TARGET(update_control) {
    try {
        const Controllo_Programma controllo = Leggi_Controllo(fuzz::Ingresso(dati, byte));
        Verifica(Numeri_Versione(controllo.versione).has_value(), "a version that is not four numbers");
        Verifica(!controllo.file.isEmpty(), "no file");
        for (const File_Programma& file : controllo.file) {
            Verifica(Nome_Semplice(file.nome) && Nome_Semplice(file.destinazione), "a name that is no plain name");
            Verifica(file.destinazione.compare(QString::fromLatin1(InstallFolder::kDatabase), Qt::CaseInsensitive) != 0,
                     "the database as a target");
            Verifica(file.byte >= 0 && file.sha256.size() == 32, "a size or digest that cannot be checked");
        }
    } catch (const Errore_Controllo&) {
    }
    return 0;
}
