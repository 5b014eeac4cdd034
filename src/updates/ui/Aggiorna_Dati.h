#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"
#include "updates/Applica.h"
#include "updates/Versione.h"

namespace velmora {

// What the window that runs the updates gives them: the news page's two operations (the news
// page belongs to a later layer) and the hold its pages have on the database. Each may be empty.
struct Pagine_Aggiornamento {
    // Svuota_News: the news page lets go of the news table (the NEWS folder is emptied after).
    std::function<void()> svuotaNews;
    // Mostra_News: the news page is shown, opened on the news just applied.
    std::function<void()> mostraNews;
    // The pages store what they hold (a line being edited, the order header) before the order is
    // saved.
    std::function<void()> conservaModifiche;
    // The pages let go of the database before it is closed for good, and open their tables again
    // when it stays after all.
    std::function<void()> rilasciaTabelle;
    std::function<void()> riapriTabelle;
};

// Aggiorna_Dati for windows: nothing when the typed password matched no customer; otherwise an
// old dbvelmora.zip goes, the update dialog offers and downloads (Dialogo_Aggiorna, owned by
// `finestra`), and what arrived is applied (Applica_Aggiornamenti). The dialog's texts are the
// message texts of the current language when the database file exists and is connected, the
// fixed English ones otherwise. Slow steps run on worker threads while the windows repaint (user
// input waits). True when a new database is in place and the program has been asked to end.
// A call while an update runs already does nothing and returns false.
bool Aggiorna_Dati(Sessione& sessione, const Gestione_Cliente* gestione, QWidget* finestra,
                   const Pagine_Aggiornamento& pagine);

// Aggiorna_Programma for windows (Solo_Controllo or Sempre): the version check or the program update
// on a worker thread, shown in a small transfer window owned by `finestra` whose Cancel stops it;
// the windows stay responsive and it ends by the client's time limits. The update (Sempre) then
// tells its result: the new version waiting for the close, or why nothing was replaced (with the
// detail and the log's name). Neither mode offers or installs a program when the folder of the
// running program file cannot be written (an installed package). False also when the supplier's
// configuration cannot be read.
bool Aggiorna_Programma(Sessione& sessione, Modo_Programma modo, QWidget* finestra = nullptr);

// The catalogue toolbar's double-click: the version check, told with a fixed text (and the reason
// when the check failed).
void Controlla_Programma(Sessione& sessione);

}  // namespace velmora
