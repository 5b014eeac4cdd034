#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "platform/FtpRunner.h"
#include "session/Sessione.h"

namespace velmora {

// The transfer progress display shared by the upload dialogs and the update dialog: a per-file
// bar, an overall bar and a status text, driven by the signals of an FtpRunner.
//
//  - a transfer begins: the per-file bar's maximum is the size the transfer announces, else the
//    current size set before it; the overall bar's maximum is the total size; speed 0;
//  - bytes move: the speed in KB per second since the transfer began, shown as
//    "Upload speed 12,34 KB/s" (or "Download speed"), the per-file bar at the bytes moved, the
//    overall bar at those plus the bytes of the transfers finished before;
//  - a transfer ends: "Transfer complete.", the per-file bar back to 0, its bytes counted as
//    finished;
//  - the client's status texts (connecting, connected, logged in, disconnected) are shown as
//    they come.
// Byte counts above what a bar can hold are scaled down; a bar never shows a busy animation.
class Progresso_Trasferimento final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Progresso_Trasferimento)

public:
    Progresso_Trasferimento(QProgressBar* barraFile, QProgressBar* barraTotale, QLabel* stato,
                            QObject* parent = nullptr);

    // Follows the runner's transfers from now on.
    void collega(FtpRunner& runner);
    // A new series of transfers: the bytes finished start again at 0, the bars at 0.
    void azzera(qint64 dimensioneTotale);
    // The local size of the file about to move, used when a transfer announces no size.
    void setDimensioneCorrente(qint64 byte) { m_corrente = byte; }

    double velocita() const { return m_velocita; }
    qint64 byteFiniti() const { return m_finiti; }

    // The speed text: "Upload speed " or "Download speed " and the speed as "0.00 KB/s" with the
    // decimal comma.
    static QString Testo_Velocita(FtpDirection direzione, double kbAlSecondo);

    void inizio(FtpDirection direzione, qint64 annunciati);
    void avanzamento(qint64 fatti);
    void fine(bool completo);
    void stato(const QString& testo);

private:
    static void imposta(QProgressBar* barra, qint64 valore, qint64 massimo);

    QProgressBar* m_barraFile;
    QProgressBar* m_barraTotale;
    QLabel* m_stato;
    FtpDirection m_direzione = FtpDirection::Upload;
    QElapsedTimer m_inizio;
    qint64 m_corrente = 0;
    qint64 m_totale = 0;
    qint64 m_massimoFile = 0;
    qint64 m_fattiFile = 0;
    qint64 m_finiti = 0;
    double m_velocita = 0;
};

// The layout of both upload dialogs: client area 403 x 138, fixed border, always on top, centred
// on the screen; a 32 x 32 icon, the large label that repeats the title, OK (default) and Cancel,
// the overall bar above a status bar of two panels (100 and 200 pixels), the per-file bar over
// the first panel. The progress display is wired to the dialog's own runner.
class Dialogo_Trasferimento : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Trasferimento)

public:
    explicit Dialogo_Trasferimento(Sessione& sessione, QWidget* parent = nullptr);
    ~Dialogo_Trasferimento() override;

    // The window title and the large label.
    void setTitolo(const QString& titolo);

    QLabel* etichetta() const { return m_etichetta; }
    QPushButton* ok() const { return m_ok; }
    QPushButton* annulla() const { return m_annulla; }
    QProgressBar* barraFile() const { return m_barraFile; }
    QProgressBar* barraTotale() const { return m_barraTotale; }
    QStatusBar* barraStato() const { return m_barraStato; }
    // The second panel of the status bar: speed and status texts.
    QLabel* pannelloStato() const { return m_pannelloStato; }
    Progresso_Trasferimento& progresso() { return *m_progresso; }
    // The runner of this dialog, made on first use with the supplier's account of the
    // installation folder; nothing (and the reason in `errore`) when FORNITORE.INI cannot be used.
    FtpRunner* runner(QString* errore = nullptr);
    bool inCorso() const { return m_runner && m_runner->isRunning(); }

protected:
    void showEvent(QShowEvent* event) override;
    // Shows an error in the session's error box. The dialog stays on top of every window, and
    // so over the box too; it steps back while the box is up.
    void mostraErrore(const QString& testo);

    Sessione& m_sessione;

private:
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

// Runs one job on a runner that is idle and calls `fatto` once, on the runner's thread, when the
// job has ended. False when the runner was busy (then `fatto` is never called).
bool Esegui_Lavoro(FtpRunner& runner, FtpRunner::Job lavoro,
                   std::function<void(FtpRunner::End fine, const QString& errore)> fatto);

// Prova_Connessione on a runner, for windows: one attempt on the worker thread; when it fails,
// Chiedi_Connessione on this thread and a second attempt. When both fail it shows
// "You must have a Internet Connection to Continue!" through the session's boxes. `fatto` gets
// the outcome and the server's greeting; an abort ends the probe as failed without a message.
void Prova_Connessione(Sessione& sessione, FtpRunner& runner,
                       std::function<void(bool riuscita, const QString& risposta)> fatto);

// TF_Form_InviaFile, the generic upload: the probe, then the local file stored under the remote
// name in the remote folder with the stored size checked (Carica_File). Silent (every caller of
// the program): the dialog is never shown and the window that owns it stays usable; otherwise it
// is shown with its progress while it runs and Cancel aborts. terminato() comes once.
class TF_Form_InviaFile final : public Dialogo_Trasferimento {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_Form_InviaFile)

public:
    explicit TF_Form_InviaFile(Sessione& sessione, QWidget* parent = nullptr);

    void imposta(const QString& cartellaRemota, const QString& fileLocale, const QString& nomeRemoto,
                 bool silenzioso);
    // Starts the upload; false when one is running already.
    bool avvia();

    // The failure's own text after a false result.
    const QString& errore() const { return m_errore; }

signals:
    void terminato(bool riuscito);

public slots:
    void reject() override;

private:
    void carica();
    void concludi(bool riuscito, const QString& errore);

    QString m_cartella;
    QString m_locale;
    QString m_remoto;
    bool m_silenzioso = true;
    bool m_avviato = false;
    QString m_errore;
};

// Invia_File for windows: a TF_Form_InviaFile owned by `finestra` uploads the file without
// blocking the window; when it fails "Error Sending File!" is shown. `fatto` (may be empty) gets
// the result; the dialog object is freed afterwards. Returns the dialog while it works.
TF_Form_InviaFile* Invia_File(Sessione& sessione, QWidget* finestra, const QString& cartellaRemota,
                              const QString& fileLocale, bool silenzioso, const QString& titolo,
                              const QString& nomeRemoto, std::function<void(bool riuscito)> fatto = {});

// Richiesta_BackOrders for the catalogue toolbar: Prepara_BackOrders, then Invia_File into
// Velmora/BackOrders; M2 when it succeeded. One request at a time: while one is on its way,
// another press does nothing. `fatto` (may be empty) gets the result.
TF_Form_InviaFile* Richiesta_BackOrders(Sessione& sessione, QWidget* finestra,
                                        std::function<void(bool riuscito)> fatto = {});

// Segnala_Aggiornamento for windows: Prepara_Aggiornamento, Invia_File into Velmora/AggUltimati,
// the local copy deleted whatever the outcome; `fatto` gets the result (false also when nothing
// could be sent). Nothing of it is thrown.
void Segnala_Aggiornamento(Sessione& sessione, QWidget* finestra, std::function<void(bool riuscito)> fatto);

}  // namespace velmora
