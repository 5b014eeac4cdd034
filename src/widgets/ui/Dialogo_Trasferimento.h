#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "platform/ftp/FtpRunner.h"
#include "session/Sessione.h"
#include "widgets/ui/Progresso_Trasferimento.h"

namespace velmora {

// The layout of the transfer dialogs: client area 403 x 138, fixed border, always on top,
// centred on the screen; a 32 x 32 icon, the large label that repeats the title, OK (default)
// and Cancel, the overall bar above a status bar of two panels (100 and 200 pixels), the
// per-file bar over the first panel. The progress display is wired to the dialog's own runner.
class Dialogo_Trasferimento : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Trasferimento)

public:
    explicit Dialogo_Trasferimento(Sessione& sessione, QWidget* parent = nullptr);
    ~Dialogo_Trasferimento() override;

    // The window title and the large label.
    void Imposta_Titolo(const QString& titolo);

    QLabel* Etichetta() const { return m_etichetta; }
    QPushButton* Bottone_Ok() const { return m_ok; }
    QPushButton* Bottone_Annulla() const { return m_annulla; }
    QProgressBar* Barra_File() const { return m_barraFile; }
    QProgressBar* Barra_Totale() const { return m_barraTotale; }
    QStatusBar* Barra_Stato() const { return m_barraStato; }
    // The second panel of the status bar: speed and status texts.
    QLabel* Pannello_Stato() const { return m_pannelloStato; }
    Progresso_Trasferimento& Progresso() { return *m_progresso; }
    // The runner of this dialog, made on first use with the supplier's account of the
    // installation folder; nothing (and the reason in `errore`) when FORNITORE.INI cannot be used.
    FtpRunner* Esecutore(QString* errore = nullptr);
    bool In_Corso() const { return m_runner && m_runner->isRunning(); }

protected:
    void showEvent(QShowEvent* event) override;
    // Shows an error in the session's error box. The dialog stays on top of every window, and
    // so over the box too; it steps back while the box is up.
    void Mostra_Errore(const QString& testo);
    // A failed transfer: the status line says so in a few words (no longer the last step, such
    // as "Connecting to ..."), and the error box says in plain words what happened and what to
    // do, with `dettagli` (the FtpError's own text) under its details.
    void Mostra_Guasto(FtpErrorKind tipo, const QString& dettagli);

    Sessione& m_sessione;

private:
    // Runs `mostra`, which shows a box, with the dialog stepped back from the top.
    void Mostra_Box(const std::function<void()>& mostra);

    QLabel* m_icona = nullptr;
    QLabel* m_etichetta = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_annulla = nullptr;
    QProgressBar* m_barraTotale = nullptr;
    QStatusBar* m_barraStato = nullptr;
    QLabel* m_pannelloFile = nullptr;
    QLabel* m_pannelloStato = nullptr;
    QProgressBar* m_barraFile = nullptr;
    Progresso_Trasferimento* m_progresso = nullptr;
    std::unique_ptr<FtpRunner> m_runner;
};

}  // namespace velmora
