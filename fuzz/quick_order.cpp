// The quick order's reading of text and CSV files, pastes and standard input: the four
// encodings, the line ends, the field forms and the quantities.
#include "Bersaglio.h"
#include "Lettura_Ordine.h"

VELMORA_FUZZ_TARGET(quick_order) {
    velmora::fuzz::Leggi_Come_Rapido(velmora::fuzz::Ingresso(dati, byte));
    return 0;
}
