#include "output/ui/Anteprima.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace velmora {

void Mostra_Anteprima(const Dati_Stampa& dati, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Report"));
    printer.setFullPage(false);
    printer.setPageLayout(Pagina_Stampa());
    QPrintPreviewDialog dialogo(&printer, parent);
    dialogo.setObjectName(QStringLiteral("Anteprima_Ordine"));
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
    if (!dati) {
        return std::nullopt;
    }
    Mostra_Anteprima(*dati, parent);
    return dati->totali;
}

}  // namespace velmora
