#pragma once

#include <QAction>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>

#include "output/Archivio.h"
#include "session/Sessione.h"
#include "output/Modello_Archivio.h"

namespace velmora {

// The archive page: the PDF order files of the orders folder with the date and time read from
// their names, in a read-only list with whole-row selection, newest first; a click on a column
// title sorts by that column. The list is read again each time the page becomes the active
// page, in the order last chosen; a double-click (or Enter) on a row opens its file with the
// system's viewer through the session's shell. Without a selected row nothing is opened.
// "Order again", on the page's toolbar and its pop-up menu, hands the order-intake text file of
// the selected PDF (same base name) to whoever reads it into the quick order.
class Pagina_Archivio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pagina_Archivio)

public:
    explicit Pagina_Archivio(Sessione& sessione, QWidget* parent = nullptr);

    QTreeView* Lista() const { return m_lista; }
    Modello_Archivio* Modello() const { return m_modello; }

    // Refresh: the list points at the orders folder again and shows what is there now.
    void Aggiorna();
    // Opens the file of the selected row.
    void Apri_Selezionato();
    // Order again for the selected row: emits Riordino_Richiesto with its text file's path.
    void Ordina_Di_Nuovo();
    QAction* Azione_Ordina_Di_Nuovo() const { return m_ordinaDiNuovo; }

signals:
    // The order-intake text file of an earlier order (it may be missing) to order again.
    void Riordino_Richiesto(const QString& fileTesto);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Menu_Lista(const QPoint& pos);
    void Aggiorna_Azioni();

    Sessione& m_sessione;
    Modello_Archivio* m_modello = nullptr;
    QTreeView* m_lista = nullptr;
    QToolBar* m_toolbar = nullptr;
    QAction* m_ordinaDiNuovo = nullptr;
};

}  // namespace velmora
