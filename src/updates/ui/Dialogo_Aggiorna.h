#pragma once

#include <memory>

#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/FtpRunner.h"
#include "session/Sessione.h"
#include "updates/Offerte.h"
#include "updates/Scaricamento.h"
#include "widgets/ui/Dialogo_Trasferimento.h"

namespace velmora {

// The update dialog: client area 442 x 300, fixed border, always on top, centred on the screen.
// When shown it probes the connection; with a working one it measures the line speed and offers
// the database, the pictures that are new or changed, the news and the program, each with its
// size, the selection summary and the estimate. OK downloads what is checked, with the transfer
// progress display of the uploads and the time elapsed; Cancel closes without downloading; Abort
// stops whatever runs within a fraction of a second and closes. Every network step runs on a
// worker thread: the dialog, its buttons and its timer stay alive throughout.
//
// It downloads only; Aggiorna_Dati applies what arrived once it has closed and reads abortito().
class Dialogo_Aggiorna final : public Dialogo_Trasferimento {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Aggiorna)

public:
    enum class Stato { Verifica, Preparazione, Scelta, Scaricamento, Chiuso };
    Q_ENUM(Stato)

    // `ultimoAggiornamento` decides the database option by the 21-day rule; `programmaNuovo` is
    // the version check's answer, which checks the program option before the dialog shows.
    Dialogo_Aggiorna(Sessione& sessione, const Testi_Aggiornamento& testi, const QDate& ultimoAggiornamento,
                     bool programmaNuovo, QWidget* parent = nullptr);
    ~Dialogo_Aggiorna() override;

    // Abort was pressed (or the window closed while something ran): nothing is to be applied.
    bool abortito() const { return m_abortito; }
    Stato stato() const { return m_stato; }
    const Opzioni_Aggiornamento& opzioni() const { return m_opzioni; }
    const Offerte& offerte() const { return m_offerte; }
    const Esito_Scaricamento& scaricato() const { return m_scaricato; }

    QLabel* informazioni() const { return m_informazioni; }
    QCheckBox* opzioneDatabase() const { return m_database; }
    QCheckBox* opzioneImmagini() const { return m_immagini; }
    QCheckBox* opzioneNews() const { return m_news; }
    QCheckBox* opzioneProgramma() const { return m_programma; }
    QLabel* dimensioneDatabase() const { return m_kbDatabase; }
    QLabel* dimensioneImmagini() const { return m_kbImmagini; }
    QLabel* dimensioneNews() const { return m_kbNews; }
    QLabel* dimensioneProgramma() const { return m_kbProgramma; }
    QLabel* riepilogo() const { return m_riepilogo; }
    QLabel* tempoTrascorso() const { return m_trascorso; }
    QLabel* nomeFile() const { return m_nomeFile; }
    QProgressBar* barraElenco() const { return m_barraElenco; }
    QPushButton* interrompi() const { return m_interrompi; }
    FtpRunner* lavori() const { return m_ftp.get(); }

signals:
    // The preparation ended: the options are on offer.
    void offertePronte();
    void statoCambiato(velmora::Dialogo_Aggiorna::Stato stato);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Relay;

    void costruisci();
    void disponiFondo();
    void avviaVerifica();
    void avviaPreparazione();
    void finePreparazione(FtpRunner::End fine, const QString& errore);
    void mostraOfferte(const Offerte& offerte);
    void clicOpzione(QCheckBox* opzione);
    void mostraOpzioni();
    void aggiornaRiepilogo();
    void avviaScaricamento();
    void fineScaricamento(FtpRunner::End fine, const QString& errore);
    void Interrompi();
    void chiudi(int risultato);
    void imposta(Stato stato);
    void mostraTrascorso();

    Testi_Aggiornamento m_testi;
    QDate m_ultimoAggiornamento;
    bool m_programmaNuovo;
    Stato m_stato = Stato::Verifica;
    bool m_abortito = false;
    bool m_avviato = false;
    Opzioni_Aggiornamento m_opzioni;
    Offerte m_offerte;
    Esito_Scaricamento m_scaricato;
    QElapsedTimer m_inizio;
    QTimer m_orologio;

    QLabel* m_informazioni = nullptr;
    QCheckBox* m_database = nullptr;
    QCheckBox* m_immagini = nullptr;
    QCheckBox* m_news = nullptr;
    QCheckBox* m_programma = nullptr;
    QLabel* m_kbDatabase = nullptr;
    QLabel* m_kbImmagini = nullptr;
    QLabel* m_kbNews = nullptr;
    QLabel* m_kbProgramma = nullptr;
    QLabel* m_riepilogo = nullptr;
    QLabel* m_trascorso = nullptr;
    QLabel* m_nomeFile = nullptr;
    QProgressBar* m_barraElenco = nullptr;
    QPushButton* m_interrompi = nullptr;

    // The relay is declared before the runner: the runner, destroyed first, stops and joins its
    // thread while the relay it reports through still exists.
    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<FtpRunner> m_ftp;
};

}  // namespace velmora
