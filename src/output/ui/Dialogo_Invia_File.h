#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "session/Sessione.h"
#include "widgets/ui/Dialogo_Trasferimento.h"

namespace velmora {

// The generic upload: the probe, then the local file stored under the remote
// name in the remote folder with the stored size checked (Carica_File). Silent (every caller of
// the program): the dialog is never shown and the window that owns it stays usable; otherwise it
// is shown with its progress while it runs and Cancel aborts. Terminato() comes once.
class Dialogo_Invia_File final : public Dialogo_Trasferimento {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Invia_File)

public:
    explicit Dialogo_Invia_File(Sessione& sessione, QWidget* parent = nullptr);

    void Imposta(const QString& cartellaRemota, const QString& fileLocale, const QString& nomeRemoto,
                 bool silenzioso);
    // Starts the upload; false when one is running already.
    bool Avvia();

    // The failure's own text after a false result.
    const QString& Errore() const { return m_errore; }

signals:
    void Terminato(bool riuscito);

public slots:
    void reject() override;

private:
    void Carica();
    void Concludi(bool riuscito, const QString& errore);

    QString m_cartella;
    QString m_locale;
    QString m_remoto;
    bool m_silenzioso = true;
    bool m_avviato = false;
    QString m_errore;
};

// Invia_File for windows: a Dialogo_Invia_File owned by `finestra` uploads the file without
// blocking the window; when it fails "Error Sending File!" is shown. `fatto` (may be empty) gets
// the result; the dialog object is freed afterwards. Returns the dialog while it works.
Dialogo_Invia_File* Invia_File(Sessione& sessione, QWidget* finestra, const QString& cartellaRemota,
                               const QString& fileLocale, bool silenzioso, const QString& titolo,
                               const QString& nomeRemoto, std::function<void(bool riuscito)> fatto = {});

// Richiesta_BackOrders for the catalogue toolbar: Prepara_BackOrders, then Invia_File into
// Velmora/BackOrders; M2 when it succeeded. One request at a time: while one is on its way,
// another press does nothing. `fatto` (may be empty) gets the result.
Dialogo_Invia_File* Richiesta_BackOrders(Sessione& sessione, QWidget* finestra,
                                         std::function<void(bool riuscito)> fatto = {});

// Segnala_Aggiornamento for windows: Prepara_Aggiornamento, Invia_File into Velmora/AggUltimati,
// the local copy deleted whatever the outcome; `fatto` gets the result (false also when nothing
// could be sent). Nothing of it is thrown.
void Segnala_Aggiornamento(Sessione& sessione, QWidget* finestra, std::function<void(bool riuscito)> fatto);

}  // namespace velmora
