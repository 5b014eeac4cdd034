#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "output/Invio.h"
#include "output/ui/Upload.h"
#include "session/Cliente.h"
#include "session/Sessione.h"

namespace velmora {

// TF_Form_Spedisci, the send-order dialog. Its OK button uploads the text file and the PDF of one
// order from the orders folder into Velmora/Ordini, each under its free numbered name and each
// checked by its stored size (Carica_Ordine), on a worker thread while the dialog shows the
// progress; on success the dialog closes with OK. Any failure is shown with its own text and the
// dialog stays open for another OK or Cancel. Cancel (also Escape and the close button) during a
// transfer aborts it and closes with Cancel once it has stopped, within a fraction of a second.
class TF_Form_Spedisci final : public Dialogo_Trasferimento {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_Form_Spedisci)

public:
    explicit TF_Form_Spedisci(Sessione& sessione, QWidget* parent = nullptr);

    void setNomeBase(const QString& nome) { m_nomeBase = nome; }
    const QString& nomeBase() const { return m_nomeBase; }
    // The remote names of both files once the upload succeeded.
    const std::optional<Nomi_Remoti>& remoti() const { return m_remoti; }

    // Shows the dialog modal to the whole program without waiting for it (no event loop of its
    // own); finished() tells the result.
    void apri();

public slots:
    // The OK button.
    void Invia();
    void reject() override;

private:
    QString m_nomeBase;
    std::optional<Nomi_Remoti> m_remoti;
    bool m_annullando = false;
};

// Invia_Ordine, the order page's send button (the page has stored its header and its open edit
// before): writes the order files (an error is shown and ends the send), opens a TF_Form_Spedisci
// owned by `finestra` with the title A46 and returns it. When the dialog closes with OK: the
// favourites of the text file just sent are marked, the printout as it is now is shown in the
// preview, and `cancellaOrdine` deletes the order (it returns false when that failed and the
// program ends); a failing preview is shown and the order is still deleted, since the supplier
// has it. M1 follows OK, Cancel and errors alike; after Cancel the order and its two files stay.
// Nothing is returned when the files could not be written. `inviato` (may be empty) is told at
// the very end whether the order went out.
TF_Form_Spedisci* Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, QWidget* finestra,
                               std::function<bool()> cancellaOrdine,
                               std::function<void(bool inviato)> inviato = {});

}  // namespace velmora
