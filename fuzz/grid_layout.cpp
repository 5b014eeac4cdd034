// The saved column layouts of the two grids (GRIGLIA_LIST.CFG, GRIGLIA_ORD.CFG): one input is
// read as each file, with the grids' own columns and fields.
#include "Bersaglio.h"

#include "browser/Query_Catalogo.h"
#include "orders/Modello_Ordine.h"
#include "platform/system/Boxes.h"
#include "widgets/Layout_Griglia.h"

using namespace velmora;

VELMORA_FUZZ_TARGET(grid_layout) {
    static const Colonne catalogo = Colonne_Catalogo();
    static const QStringList campiCatalogo = Campi_Catalogo();
    static const Colonne ordine = Colonne_Ordine();
    static const QStringList campiOrdine = Campi_Ordine();
    const QString file = fuzz::Cartella_Lavoro() + QLatin1Char('/') + kLayoutCatalogo;
    fuzz::Scrivi_File(file, fuzz::Ingresso(dati, byte));
    ScriptedBoxes boxes;
    for (const Colonna& c : Carica_Layout(file, kSezioneCatalogo, catalogo, campiCatalogo, boxes)) {
        (void)c.campo.size();
    }
    for (const Colonna& c : Carica_Layout(file, kSezioneOrdine, ordine, campiOrdine, boxes)) {
        (void)c.campo.size();
    }
    return 0;
}
