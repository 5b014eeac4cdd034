#include "output/Invio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "catalogue/Generale.h"
#include "orders/Ordine.h"
#include "output/Preferiti.h"
#include "platform/FtpConfig.h"

namespace velmora {

namespace {

constexpr int kUltimoNumero = 9999;

QString codiceCinqueCifre(int codiceCliente) {
    return QStringLiteral("%1").arg(codiceCliente, 5, 10, QLatin1Char('0'));
}

QString testoCodice(Sessione& sessione, const char* codice) {
    return sessione.testi().testo(QString::fromLatin1(codice));
}

// M1 closes every send that reached the upload; a missing text is the standard error.
void mostraM1(Sessione& sessione) {
    try {
        sessione.boxes().message(testoCodice(sessione, "M1"));
    } catch (const std::exception& e) {
        sessione.boxes().error(Testo_Errore(e));
    }
}

}  // namespace

QString Testo_Errore_Invio() {
    return QStringLiteral("Error Sending File!");
}

QString Testo_Connessione_Assente() {
    return QStringLiteral("You must have a Internet Connection to Continue!");
}

Parti_Nome Dividi_Nome(const QString& nomeLocale) {
    const qsizetype punto = nomeLocale.indexOf(QLatin1Char('.'));
    if (punto < 0) {
        return {nomeLocale, QString()};
    }
    Parti_Nome parti;
    parti.estensione = nomeLocale.mid(punto, 10);
    parti.radice = nomeLocale;
    parti.radice.remove(punto, parti.estensione.size());
    return parti;
}

QString Nome_Numerato(const Parti_Nome& parti, int numero) {
    return parti.radice + QLatin1Char('_') + QString::number(numero) + parti.estensione;
}

QString Nome_Remoto_Libero(FtpClient& ftp, const QString& nomeLocale) {
    const Parti_Nome parti = Dividi_Nome(nomeLocale);
    for (int numero = 1; numero <= kUltimoNumero; ++numero) {
        const QString candidato = Nome_Numerato(parti, numero);
        // Only "not found" is absent: any other failure of the size request throws, so a server
        // that cannot tell never makes the send store over an earlier order.
        if (!ftp.size(candidato)) {
            return candidato;
        }
    }
    throw FtpError(FtpErrorKind::Protocol,
                   QStringLiteral("No free name for %1: the server holds every name up to %2.")
                       .arg(nomeLocale, Nome_Numerato(parti, kUltimoNumero)));
}

QString Tentativo_Connessione(FtpClient& ftp) {
    const QString risposta = ftp.connectAndLogIn();
    ftp.disconnect();
    return risposta;
}

void Chiedi_Connessione() {
    Generale::Verifica_Connessione();
}

Esito_Prova Prova_Connessione(FtpClient& ftp, const std::function<void()>& chiediConnessione) {
    Esito_Prova esito;
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        if (tentativo == 1 && chiediConnessione) {
            chiediConnessione();
        }
        try {
            esito.risposta = Tentativo_Connessione(ftp);
            esito.riuscita = true;
            esito.errore.clear();
            return esito;
        } catch (const FtpError& e) {
            if (e.kind() == FtpErrorKind::Aborted) {
                throw;
            }
            // A failed attempt may leave a half-open connection behind.
            ftp.disconnect();
            esito.errore = e.message();
        }
    }
    return esito;
}

void Carica_File(FtpClient& ftp, const QString& cartella, const QString& locale, const QString& nomeRemoto) {
    ftp.connectAndLogIn();
    ftp.changeFolder(cartella);
    ftp.storeAndVerify(locale, nomeRemoto);
    ftp.disconnect();
}

Esito_Upload Invia_File(Sessione& sessione, FtpClient& ftp, const QString& cartella, const QString& locale,
                        const QString& nomeRemoto) {
    Esito_Upload esito;
    try {
        const Esito_Prova prova = Prova_Connessione(ftp);
        if (!prova.riuscita) {
            esito.senzaConnessione = true;
            esito.errore = prova.errore;
            sessione.boxes().message(Testo_Connessione_Assente());
        } else {
            Carica_File(ftp, cartella, locale, nomeRemoto);
            esito.riuscito = true;
        }
    } catch (const FtpError& e) {
        esito.errore = e.message();
        ftp.disconnect();
    }
    if (!esito.riuscito) {
        sessione.boxes().message(Testo_Errore_Invio());
    }
    return esito;
}

Esito_Upload Invia_File(Sessione& sessione, const QString& cartella, const QString& locale,
                        const QString& nomeRemoto) {
    std::optional<FtpClient> ftp;
    try {
        ftp.emplace(readFtpAccount(sessione.cartella()));
    } catch (const FtpError& e) {
        sessione.boxes().message(Testo_Errore_Invio());
        return {false, false, e.message()};
    }
    return Invia_File(sessione, *ftp, cartella, locale, nomeRemoto);
}

Nomi_Remoti Carica_Ordine(FtpClient& ftp, const QString& testo, const QString& pdf) {
    ftp.connectAndLogIn();
    ftp.changeFolder(QString::fromLatin1(Cartelle_Server::kOrdini));
    Nomi_Remoti nomi;
    // The text file first: the supplier's intake reads it, the PDF is for people.
    nomi.testo = Nome_Remoto_Libero(ftp, QFileInfo(testo).fileName());
    ftp.storeAndVerify(testo, nomi.testo);
    nomi.pdf = Nome_Remoto_Libero(ftp, QFileInfo(pdf).fileName());
    ftp.storeAndVerify(pdf, nomi.pdf);
    ftp.disconnect();
    return nomi;
}

bool Cancella_Ordine_Inviato(Sessione& sessione) {
    try {
        Ordine(sessione).Cancella_Ordine();
    } catch (const std::exception&) {
        sessione.boxes().message(QStringLiteral("Error Deleting Order!"));
        sessione.Chiudi_Programma();
        return false;
    }
    return true;
}

Esito_Invio_Ordine Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, FtpClient& ftp,
                                const std::function<bool()>& cancellaOrdine) {
    Esito_Invio_Ordine esito;
    try {
        esito.file = Crea_File_Ordine(sessione, gestione);
    } catch (const std::exception& e) {
        esito.errore = Testo_Errore(e);
        sessione.boxes().error(esito.errore);
        return esito;
    }
    if (!esito.file) {
        return esito;  // the program was ended while the customer was loaded
    }
    try {
        esito.remoti = Carica_Ordine(ftp, esito.file->testo, esito.file->pdf);
    } catch (const FtpError& e) {
        ftp.disconnect();
        esito.errore = e.message();
        sessione.boxes().error(esito.errore);
    }
    if (esito.remoti) {
        Segna_Preferiti(sessione, esito.file->nome);
        // The supplier has the order now: it leaves the local tables even if something after
        // the upload went wrong, so it is never sent twice.
        esito.cancellato = cancellaOrdine ? cancellaOrdine() : Cancella_Ordine_Inviato(sessione);
        if (!esito.cancellato) {
            return esito;
        }
    }
    if (!sessione.terminata()) {
        mostraM1(sessione);
    }
    return esito;
}

QString Nome_BackOrders(int codiceCliente) {
    return codiceCinqueCifre(codiceCliente) + QStringLiteral(".INI");
}

QString Nome_Aggiornamento(int codiceCliente, const QDateTime& momento) {
    return codiceCinqueCifre(codiceCliente) + QLatin1Char('_') +
           momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".INI");
}

bool Copia_Profilo(Sessione& sessione, const QString& percorso) {
    // QFile::copy never replaces an existing target, as the profile copies require.
    return QFile::copy(sessione.cartella().path(QString::fromLatin1(InstallFolder::kProfile)), percorso);
}

QString Prepara_BackOrders(Sessione& sessione) {
    const QString percorso = sessione.cartella().path(Nome_BackOrders(sessione.cliente().Codice_Cliente()));
    if (QFileInfo::exists(percorso)) {
        QFile::remove(percorso);
    }
    Copia_Profilo(sessione, percorso);
    return percorso;
}

Esito_Upload Richiesta_BackOrders(Sessione& sessione, FtpClient& ftp) {
    const QString percorso = Prepara_BackOrders(sessione);
    return Invia_File(sessione, ftp, QString::fromLatin1(Cartelle_Server::kBackOrders), percorso,
                      QFileInfo(percorso).fileName());
}

QString Prepara_Aggiornamento(Sessione& sessione) {
    const QString percorso = sessione.cartella().path(
        Nome_Aggiornamento(sessione.cliente().Codice_Cliente(), sessione.clock().now()));
    Copia_Profilo(sessione, percorso);
    return percorso;
}

bool Segnala_Aggiornamento(Sessione& sessione, FtpClient& ftp) {
    bool riuscito = false;
    try {
        const QString percorso = Prepara_Aggiornamento(sessione);
        riuscito = Invia_File(sessione, ftp, QString::fromLatin1(Cartelle_Server::kAggUltimati), percorso,
                              QFileInfo(percorso).fileName())
                       .riuscito;
        QFile::remove(percorso);
    } catch (const std::exception&) {
        // The notice is a courtesy to the supplier: nothing of it may stop the update.
    }
    return riuscito;
}

}  // namespace velmora
