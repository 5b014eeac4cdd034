#pragma once

#include <optional>

#include <QWidget>

#include "orders/Ordine.h"
#include "output/Stampa_Ordine.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"

namespace velmora {

// The print preview of a printout already read: modal, with the preview's own page, zoom and
// print controls; printing on paper is done from there. Nothing follows when it closes.
void Mostra_Anteprima(const Dati_Stampa& dati, QWidget* parent);

// The order printout in the print preview (the order page's print button, and the preview after
// a successful send). The order header must be stored before (the page posts a header being
// edited first). Reads the tables as they are now (Leggi_Dati_Stampa: the customer's record is
// loaded again, which may end the program), shows the preview modally and returns the order's
// totals as the run recomputed them, for the totals panel. A database error or a missing text
// is shown in the standard error box and nothing is previewed; then, and when the program was
// ended, there is no result.
std::optional<Totali_Ordine> Anteprima_Ordine(Sessione& sessione, Gestione_Cliente& gestione,
                                              QWidget* parent);

}  // namespace velmora
