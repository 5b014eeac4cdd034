#include "updates/ui/Aggiorna_Dati.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include "output/ui/Dialogo_Invia_File.h"
#include "output/ui/Lavori_Ftp.h"
#include "platform/ftp/FtpConfig.h"
#include "session/Guasti_Connessione.h"
#include "updates/Messaggi.h"
#include "updates/Versione.h"
#include "updates/ui/Dialogo_Aggiorna.h"
#include "widgets/ui/Dialogo_Trasferimento.h"

namespace velmora {

namespace {

bool gInCorso = false;

// Waits in a nested event loop: windows repaint and timers run, user input waits.
void Attendi(const std::function<void(const std::function<void()>& fatto)>& avvia) {
    QEventLoop attesa;
    bool finito = false;
    avvia([&attesa, &finito] {
        finito = true;
        attesa.quit();
    });
    if (!finito) {
        attesa.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

class Operazioni_Finestra final : public Operazioni_Applica {
public:
    Operazioni_Finestra(Sessione& sessione, QWidget* finestra, const Pagine_Aggiornamento& pagine)
        : m_sessione(sessione), m_finestra(finestra), m_pagine(pagine) {}

    void Svuota_News() override { Chiama(m_pagine.svuotaNews); }
    void Mostra_News() override { Chiama(m_pagine.mostraNews); }
    void Conserva_Modifiche() override { Chiama(m_pagine.conservaModifiche); }
    void Rilascia_Tabelle() override { Chiama(m_pagine.rilasciaTabelle); }
    void Riapri_Tabelle() override { Chiama(m_pagine.riapriTabelle); }

    bool Aggiorna_Programma() override {
        return velmora::Aggiorna_Programma(m_sessione, Modo_Programma::Sempre, m_finestra);
    }

    bool Segnala_Aggiornamento() override {
        bool riuscito = false;
        Attendi([&](const std::function<void()>& fatto) {
            velmora::Segnala_Aggiornamento(m_sessione, m_finestra, [&riuscito, fatto](bool esito) {
                riuscito = esito;
                fatto();
            });
        });
        return riuscito;
    }

    void Lavoro_Lungo(const std::function<void()>& lavoro) override {
        QThread* thread = QThread::create(lavoro);
        Attendi([thread](const std::function<void()>& fatto) {
            QObject::connect(thread, &QThread::finished, thread, [fatto] { fatto(); });
            thread->start();
        });
        thread->wait();
        delete thread;
    }

private:
    static void Chiama(const std::function<void()>& funzione) {
        if (funzione) {
            funzione();
        }
    }

    Sessione& m_sessione;
    QPointer<QWidget> m_finestra;
    Pagine_Aggiornamento m_pagine;
};

}  // namespace

// The program update's window: the transfer display of the uploads, titled "Update Program";
// Cancel stops the download, after which the window closes by itself.
class Dialogo_Programma final : public Dialogo_Trasferimento {
public:
    using Dialogo_Trasferimento::Dialogo_Trasferimento;

    void reject() override {
        if (In_Corso()) {
            Esecutore()->abort();
            return;
        }
        Dialogo_Trasferimento::reject();
    }
};

// Hands the program update's sizes to the window's thread.
class Relay_Programma final : public Eventi_Scaricamento {
public:
    explicit Relay_Programma(Dialogo_Trasferimento* dialogo) : m_dialogo(dialogo) {}
    void Totale(qint64 byte) override {
        Dialogo_Trasferimento* d = m_dialogo;
        QMetaObject::invokeMethod(
            d, [d, byte] { d->Progresso().Azzera(byte); }, Qt::QueuedConnection);
    }
    void File(const QString&, qint64 byte) override {
        Dialogo_Trasferimento* d = m_dialogo;
        QMetaObject::invokeMethod(
            d, [d, byte] { d->Progresso().Imposta_Dimensione_Corrente(byte); }, Qt::QueuedConnection);
    }

private:
    Dialogo_Trasferimento* m_dialogo;
};

namespace {

// Runs one of the two modes on the worker thread of a small transfer window: its status line and
// bars show what happens and Cancel stops it; the window stays responsive and closes by itself
// when the job has ended.
Esito_Programma Esegui_Programma(Sessione& sessione, Modo_Programma modo, QWidget* finestra) {
    Esito_Programma esito;
    try {
        readFtpAccount(sessione.Cartella());
    } catch (const FtpError& e) {
        Scrivi_Log(sessione.Cartella(), QStringLiteral("Failed: %1").arg(e.message()));
        esito.errore = e.message();
        return esito;
    }
    const bool sempre = modo == Modo_Programma::Sempre;
    auto risultato = std::make_shared<Esito_Programma>();
    const InstallFolder cartella = sessione.Cartella();
    const QString cartellaProgramma = QCoreApplication::applicationDirPath();
    Dialogo_Programma dialogo(sessione, finestra);
    dialogo.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    dialogo.Imposta_Titolo(
        sempre ? QStringLiteral("Update Program")
               : Testo_Messaggio(sessione.Testi(), Messaggio_Aggiornamento::Controllo_Versione));
    dialogo.Bottone_Ok()->setEnabled(false);
    // The check reads one small file: no overall bar, which would only fill up at once.
    dialogo.Barra_Totale()->setVisible(sempre);
    FtpRunner* runner = dialogo.Esecutore();
    if (runner == nullptr) {
        return esito;
    }
    // The relay outlives the job: the dialog's runner joins its thread before either goes.
    Relay_Programma relay(&dialogo);
    const bool avviato = Esegui_Lavoro(
        *runner,
        [modo, cartella, risultato, cartellaProgramma, &relay](FtpClient& ftp) {
            *risultato = velmora::Aggiorna_Programma(modo, ftp, cartella, Sessione::Versione_Programma(),
                                                     &relay, cartellaProgramma);
        },
        [&dialogo](FtpRunner::End, const QString&) { dialogo.done(QDialog::Accepted); });
    if (avviato) {
        dialogo.exec();
    }
    return *risultato;
}

// A failure of the program update or of the version check: the sentence, a failed connection's
// plain words and where the log is; the technical text under the box's details.
void Mostra_Errore_Programma(Sessione& sessione, const QString& frase, const Esito_Programma& esito) {
    QString testo = frase;
    if (esito.guasto) {
        testo += QStringLiteral("\n\n") + Testo_Guasto_Connessione(*esito.guasto);
    }
    sessione.Boxes().messageWithDetails(Testo_Con_Dettagli(sessione.Testi(), testo, QString(), sessione.Cartella()),
                                        esito.errore);
}

}  // namespace

bool Aggiorna_Programma(Sessione& sessione, Modo_Programma modo, QWidget* finestra) {
    const Esito_Programma esito = Esegui_Programma(sessione, modo, finestra);
    if (modo != Modo_Programma::Sempre) {
        return esito.risultato;
    }
    // The update's result is told: a new version waiting, a refusal and its reason.
    const Testi& testi = sessione.Testi();
    if (esito.daSistema) {
        sessione.Boxes().message(Testo_Messaggio(testi, Messaggio_Aggiornamento::Programma_Da_Sistema));
    } else if (!esito.errore.isEmpty()) {
        const QString frase = esito.firmaRifiutata
                                  ? Testo_Messaggio(testi, Messaggio_Aggiornamento::Firma_Rifiutata)
                                        .arg(QString::fromLatin1(File_Server::kControllo))
                                  : Testo_Messaggio(testi, Messaggio_Aggiornamento::Programma_Fallito);
        Mostra_Errore_Programma(sessione, frase, esito);
    } else if (!esito.installati.isEmpty()) {
        sessione.Boxes().message(
            Testo_Messaggio(testi, Messaggio_Aggiornamento::Programma_Pronto).arg(esito.versione));
    }
    return esito.risultato;
}

void Controlla_Programma(Sessione& sessione) {
    const Esito_Programma esito = Esegui_Programma(sessione, Modo_Programma::Solo_Controllo, nullptr);
    QString testo = esito.risultato ? Testo_Aggiornamento_Disponibile() : Testo_Nessun_Aggiornamento();
    if (esito.daSistema) {
        testo += QStringLiteral("\n\n") +
                 Testo_Messaggio(sessione.Testi(), Messaggio_Aggiornamento::Programma_Da_Sistema);
    } else if (!esito.errore.isEmpty()) {
        Mostra_Errore_Programma(sessione, testo, esito);
        return;
    }
    sessione.Boxes().message(testo);
}

bool Aggiorna_Dati(Sessione& sessione, const Gestione_Cliente* gestione, QWidget* finestra,
                   const Pagine_Aggiornamento& pagine) {
    if (gInCorso || (gestione != nullptr && gestione->Password_Errata())) {
        return false;
    }
    gInCorso = true;
    struct Fine {
        ~Fine() { gInCorso = false; }
    } fine;

    const InstallFolder& cartella = sessione.Cartella();
    Pulisci_Aggiornamenti(cartella);
    const bool conDatabase =
        cartella.exists(QString::fromLatin1(InstallFolder::kDatabase)) && sessione.Connessione().isOpen();
    const QDate ultimo = conDatabase ? sessione.Cliente().Data_Listino() : QDate(1900, 1, 1);
    const Testi_Aggiornamento testi = conDatabase
                                          ? Testi_Aggiornamento::Con_Database(sessione.Testi(), ultimo)
                                          : Testi_Aggiornamento::Senza_Database();

    bool abortito = false;
    // An old archive that cannot be deleted is applied as it is, without the dialog.
    if (Elimina_Archivio_Database(cartella)) {
        // The version check is a step of the dialog's preparation, under its Abort.
        Dialogo_Aggiorna dialogo(sessione, testi, ultimo, false, finestra);
        dialogo.setWindowModality(Qt::ApplicationModal);
        dialogo.exec();
        abortito = dialogo.Abortito();
    }
    Operazioni_Finestra operazioni(sessione, finestra, pagine);
    return Applica_Aggiornamenti(sessione, abortito, testi.chiusura, operazioni).risultato;
}

}  // namespace velmora
