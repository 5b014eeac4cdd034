#pragma once

#include <memory>

#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/ftp/FtpRunner.h"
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
    bool Abortito() const { return m_abortito; }
    Stato Stato_Corrente() const { return m_stato; }
    const Opzioni_Aggiornamento& Opzioni() const { return m_opzioni; }
    const velmora::Offerte& Offerte_Trovate() const { return m_offerte; }
    const Esito_Scaricamento& Scaricato() const { return m_scaricato; }

    QLabel* Informazioni() const { return m_informazioni; }
    QCheckBox* Opzione_Database() const { return m_database; }
    QCheckBox* Opzione_Immagini() const { return m_immagini; }
    QCheckBox* Opzione_News() const { return m_news; }
    QCheckBox* Opzione_Programma() const { return m_programma; }
    QLabel* Dimensione_Database() const { return m_kbDatabase; }
    QLabel* Dimensione_Immagini() const { return m_kbImmagini; }
    QLabel* Dimensione_News() const { return m_kbNews; }
    QLabel* Dimensione_Programma() const { return m_kbProgramma; }
    QLabel* Riepilogo() const { return m_riepilogo; }
    QLabel* Tempo_Trascorso() const { return m_trascorso; }
    QLabel* Nome_File() const { return m_nomeFile; }
    QProgressBar* Barra_Elenco() const { return m_barraElenco; }
    QPushButton* Bottone_Interrompi() const { return m_interrompi; }
    FtpRunner* Lavori() const { return m_ftp.get(); }

signals:
    // The preparation ended: the options are on offer.
    void Offerte_Pronte();
    void Stato_Cambiato(velmora::Dialogo_Aggiorna::Stato stato);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Relay;

    void Costruisci();
    void Disponi_Fondo();
    void Avvia_Verifica();
    void Avvia_Preparazione();
    void Fine_Preparazione(FtpRunner::End fine, const QString& errore);
    void Mostra_Offerte(const velmora::Offerte& offerte);
    void Clic_Opzione(QCheckBox* opzione);
    void Mostra_Opzioni();
    void Aggiorna_Riepilogo();
    void Avvia_Scaricamento();
    void Fine_Scaricamento(FtpRunner::End fine, const QString& errore);
    void Interrompi();
    void Chiudi(int risultato);
    void Imposta(Stato stato);
    void Mostra_Trascorso();

    Testi_Aggiornamento m_testi;
    QDate m_ultimoAggiornamento;
    bool m_programmaNuovo;
    Stato m_stato = Stato::Verifica;
    bool m_abortito = false;
    bool m_avviato = false;
    Opzioni_Aggiornamento m_opzioni;
    velmora::Offerte m_offerte;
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
