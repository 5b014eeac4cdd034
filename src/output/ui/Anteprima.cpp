/*
 * Shows the order printout in a modal print preview, with the page layout from Pagina_Stampa and
 * painting done by Disegna_Ordine each time the preview asks for pages.
 */
#include "output/ui/Anteprima.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

namespace velmora {

void Mostra_Anteprima(const Dati_Stampa& dati, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Report"));
    printer.setFullPage(false);
    printer.setPageLayout(Pagina_Stampa());
    QPrintPreviewDialog dialogo(&printer, parent);
    dialogo.setObjectName(QStringLiteral("Anteprima_Ordine"));
    // A page needs room: most of the screen, not the toolkit's small default with its toolbar
    // folded away.
    if (const QScreen* schermo = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect libero = schermo->availableGeometry();
        // 90% of the free screen area: 1920×1040 gives 1728×936.
        dialogo.resize(libero.width() * 9 / 10, libero.height() * 9 / 10);
    }
    // The preview can ask for pages more than once (zoom, print). `dati` is taken by reference,
    // which holds because exec() returns only when the dialog has closed.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo,
                     [&dati](QPrinter* stampante) { Disegna_Ordine(*stampante, dati); });
    dialogo.exec();
}

std::optional<Totali_Ordine> Anteprima_Ordine(Sessione& sessione, Gestione_Cliente& gestione,
                                              QWidget* parent) {
    std::optional<Dati_Stampa> dati;
    try {
        dati = Leggi_Dati_Stampa(sessione, gestione);
    } catch (const std::exception& e) {
        sessione.Boxes().error(Testo_Errore(e));
        return std::nullopt;
    }
    // An empty result without an exception also leaves nothing to preview or return.
    if (!dati) {
        return std::nullopt;
    }
    Mostra_Anteprima(*dati, parent);
    return dati->totali;
}

}  // namespace velmora
