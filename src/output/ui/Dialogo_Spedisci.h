#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "output/Invio.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"
#include "widgets/ui/Dialogo_Trasferimento.h"

namespace velmora {

// The send-order dialog. Its OK button uploads the text file and the PDF of one
// order from the orders folder into Velmora/Ordini, each under its free numbered name and each
// checked by its stored size (Carica_Ordine), on a worker thread while the dialog shows the
// progress; on success the dialog closes with OK. Any failure is shown with its own text and the
// dialog stays open for another OK or Cancel. Cancel (also Escape and the close button) during a
// transfer aborts it and closes with Cancel once it has stopped, within a fraction of a second.
class Dialogo_Spedisci final : public Dialogo_Trasferimento {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Spedisci)

public:
    explicit Dialogo_Spedisci(Sessione& sessione, QWidget* parent = nullptr);

    void Imposta_Nome_Base(const QString& nome) { m_nomeBase = nome; }
    const QString& Nome_Base() const { return m_nomeBase; }
    // The remote names of both files once the upload succeeded.
    const std::optional<Nomi_Remoti>& Remoti() const { return m_remoti; }
    // After a send that failed or was stopped: no file of it is left on the server (nothing was
    // stored, or what was stored has been removed again), so its mark can go.
    bool Resti_Tolti() const { return m_restiTolti; }

    // Shows the dialog modal to the whole program without waiting for it (no event loop of its
    // own); finished() tells the result.
    void Apri();

public slots:
    // The OK button.
    void Invia();
    void reject() override;

private:
    QString m_nomeBase;
    std::optional<Nomi_Remoti> m_remoti;
    bool m_annullando = false;
    bool m_restiTolti = true;
};

// Completa_Invii_Interrotti for windows, at start-up and before each send: the sends left in
// progress are settled from the orders folder, and only when that cannot tell, by asking the
// server (blocking, briefly: a send cut short in the moment its file took its name). A send that
// had arrived empties the order through `cancellaOrdine` and is told to the user.
Esito_Recupero Completa_Invii_Interrotti(Sessione& sessione, const std::function<bool()>& cancellaOrdine);

// Invia_Ordine, the order page's send button (the page has stored its header and its open edit
// before): settles earlier sends cut short (one the server cannot tell about stops the send),
// refuses an order without lines (nothing written), writes the order files (an error is shown
// and ends the send), records the send in progress and opens a Dialogo_Spedisci owned by
// `finestra` with the title A46, which it returns. When the dialog closes with OK the printout is
// read, the send is concluded at once (Concludi_Invio: mark, favourites, `cancellaOrdine`), and
// only then is the printout shown in the preview; M1 follows. After Cancel or a failure, M1 with
// the note that the order was not sent; the order and its two files stay. `inviato` (may be
// empty) is told at the very end whether the order went out.
Dialogo_Spedisci* Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, QWidget* finestra,
                               std::function<bool()> cancellaOrdine,
                               std::function<void(bool inviato)> inviato = {});

}  // namespace velmora
