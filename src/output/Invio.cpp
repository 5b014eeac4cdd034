/*
 * Sends an order and profile copies to the supplier's FTP server and settles sends cut short.
 * Invia_Ordine first runs Completa_Invii_Interrotti over the in-progress marks of registro_invii.
 * It then creates the order's files, marks the send in progress, and uploads them through
 * Carica_Ordine: PDF first, text under a temporary name, then renamed. On arrival, Concludi_Invio
 * records the send, marks favourites, deletes the order and clears the mark. Verify_Invio asks the
 * server whether an interrupted send's text file arrived whole. Invia_File tests the connection
 * before uploading a single file.
 */
#include "output/Invio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "catalogue/Generale.h"
#include "orders/Ordine.h"
#include "output/Preferiti.h"
#include "output/Registro_Invii.h"
#include "platform/ftp/FtpConfig.h"

namespace velmora {

namespace {

// Highest suffix tried when looking for a free remote name.
constexpr int kUltimoNumero = 9999;

QString Codice_Cinque_Cifre(int codiceCliente) {
    return QStringLiteral("%1").arg(codiceCliente, 5, 10, QLatin1Char('0'));
}

QString Ordini_Di(Sessione& sessione) {
    return sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders));
}

// Removes a file of this send from the server; false when it could not be removed. A file that
// is not there counts as removed.
bool Togli(FtpClient& ftp, const QString& nome) {
    try {
        // An empty size means the file is absent, which counts as removed; any FtpError, from the
        // size or the remove, gives false.
        if (!ftp.size(nome)) {
            return true;
        }
        ftp.remove(nome);
        return true;
    } catch (const FtpError&) {
        return false;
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
    // Splits at the first dot, taking at most ten characters from it as extension:
    // "00123_20240305_140709.pdf" gives radice "00123_20240305_140709" and ".pdf".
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
    // Numbering starts at 1, so the bare local name is never used remotely: the first candidate is
    // "00123_20240305_140709_1.pdf", then "_2", and so on.
    for (int numero = 1; numero <= kUltimoNumero; ++numero) {
        const QString candidato = Nome_Numerato(parti, numero);
        // Only "not found" is absent: any other failure of the size request throws, so a server
        // that cannot tell never makes the send store over an earlier order.
        if (!ftp.size(candidato)) {
            return candidato;
        }
    }
    throw FtpError(
        FtpErrorKind::Protocol,
        QCoreApplication::translate("Invio", "No free name for %1: the server holds every name up to %2.")
            .arg(nomeLocale, Nome_Numerato(parti, kUltimoNumero)));
}

QString Tentativo_Connessione(FtpClient& ftp) {
    // Logs in only to test the link and disconnects; the server's reply is returned.
    const QString risposta = ftp.connectAndLogIn();
    ftp.disconnect();
    return risposta;
}

void Chiedi_Connessione() {
    generale::Verifica_Connessione();
}

Esito_Prova Prova_Connessione(FtpClient& ftp, const std::function<void()>& chiediConnessione) {
    Esito_Prova esito;
    // Two attempts at most: chiediConnessione runs, if given, only before the second one. An
    // Aborted error is rethrown at once. After two failures riuscita stays false and errore holds
    // the last message.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        if (tentativo == 1 && chiediConnessione) {
            chiediConnessione();
        }
        try {
            esito.risposta = Tentativo_Connessione(ftp);
            esito.riuscita = true;
            esito.errore.clear();
            // A success on the second attempt clears the first attempt's error.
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

// Each upload opens and closes its own connection. A throw before disconnect leaves the connection
// to the caller.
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
        // When there is no connection, both the missing-connection message and the send-error
        // message are shown, since riuscito stays false.
        if (!prova.riuscita) {
            esito.senzaConnessione = true;
            esito.errore = prova.errore;
            sessione.Boxes().message(Testo_Connessione_Assente());
        } else {
            Carica_File(ftp, cartella, locale, nomeRemoto);
            esito.riuscito = true;
        }
    } catch (const FtpError& e) {
        esito.errore = e.message();
        ftp.disconnect();
    }
    if (!esito.riuscito) {
        sessione.Boxes().message(Testo_Errore_Invio());
    }
    return esito;
}

Esito_Upload Invia_File(Sessione& sessione, const QString& cartella, const QString& locale,
                        const QString& nomeRemoto) {
    std::optional<FtpClient> ftp;
    try {
        // An account that cannot be read is reported like a failed send, with the error's message
        // and no connection attempt.
        ftp.emplace(readFtpAccount(sessione.Cartella()));
    } catch (const FtpError& e) {
        sessione.Boxes().message(Testo_Errore_Invio());
        return {false, false, e.message()};
    }
    return Invia_File(sessione, *ftp, cartella, locale, nomeRemoto);
}

QString Testo_Ordine_Vuoto(Sessione& sessione) {
    return QCoreApplication::translate("Invio", "The order has no lines: there is nothing to send.");
}

QString Testo_Non_Inviato(Sessione& sessione) {
    return QCoreApplication::translate(
        "Invio", "The order was not sent to the supplier: it is still in the order page.");
}

QString Testo_Invio_Sospeso(Sessione& sessione, const QString& nome) {
    return QCoreApplication::translate(
               "Invio",
               "The send of order %1 was cut short and the supplier's server cannot be "
               "asked whether it arrived. Try again when the server can be reached.")
        .arg(nome);
}

QString Testo_Invio_Completato(Sessione& sessione, const QString& nome) {
    return QCoreApplication::translate("Invio",
                                       "Order %1 had reached the supplier before the program stopped: it has "
                                       "been removed from the order page.")
        .arg(nome);
}

QString Nome_Temporaneo(const QString& nomeRemoto) {
    // "x.txt" becomes ".x.txt.part": a name distinct from the final one.
    return QLatin1Char('.') + nomeRemoto + QStringLiteral(".part");
}

Nomi_Remoti Carica_Ordine(FtpClient& ftp, const QString& testo, const QString& pdf,
                          const std::function<void(const Nomi_Remoti&)>& nomiScelti, bool* restiTolti) {
    // Starts true: a failure before anything is stored (login, name choice, nomiScelti) leaves
    // nothing on the server.
    if (restiTolti != nullptr) {
        *restiTolti = true;
    }
    ftp.connectAndLogIn();
    ftp.changeFolder(QString::fromLatin1(Cartelle_Server::kOrdini));
    Nomi_Remoti nomi;
    nomi.pdf = Nome_Remoto_Libero(ftp, QFileInfo(pdf).fileName());
    nomi.testo = Nome_Remoto_Libero(ftp, QFileInfo(testo).fileName());
    // The chosen names are handed on before any upload, so a record of them exists before a file
    // takes them.
    if (nomiScelti) {
        nomiScelti(nomi);
    }
    const QString temporaneo = Nome_Temporaneo(nomi.testo);
    bool rinominato = false;
    try {
        // The PDF first: the supplier's intake reads the text files, and one must never stand
        // there for an order whose PDF is missing.
        ftp.storeAndVerify(pdf, nomi.pdf);
        // The text goes under the temporary name and is renamed only once verified, so no partial
        // text file ever carries the final name.
        ftp.storeAndVerify(testo, temporaneo);
        // Set before the rename so that a rename whose reply is lost is checked below.
        rinominato = true;
        ftp.rename(temporaneo, nomi.testo);
        const std::optional<qint64> dimensione = ftp.size(nomi.testo);
        // An absent file gives an empty size, which never equals the local size.
        if (dimensione != QFileInfo(testo).size()) {
            throw FtpError(FtpErrorKind::Verification,
                           QCoreApplication::translate(
                               "Invio",
                               "Upload of %1 failed: the server does not hold the whole file after "
                               "renaming it.")
                               .arg(ftp.currentFolder() + QLatin1Char('/') + nomi.testo));
        }
    } catch (const FtpError& errore) {
        if (errore.kind() == FtpErrorKind::Aborted) {
            // Stopped by the user: the send's mark keeps the names for the next start's clean-up.
            if (restiTolti != nullptr) {
                *restiTolti = false;
            }
            throw;
        }
        // The answer to the rename may be lost although the server renamed the file.
        if (rinominato) {
            try {
                // When the server holds the whole text under its final name, the send counts as
                // done despite the error.
                if (ftp.size(nomi.testo) == QFileInfo(testo).size()) {
                    ftp.disconnect();
                    return nomi;
                }
            } catch (const FtpError&) {
            }
        }
        // The temporary text goes first, then the PDF. If the first removal fails, the PDF is not
        // tried and restiTolti becomes false.
        const bool tolti = Togli(ftp, temporaneo) && Togli(ftp, nomi.pdf);
        if (restiTolti != nullptr) {
            *restiTolti = tolti;
        }
        throw;
    }
    ftp.disconnect();
    return nomi;
}

Stato_Invio Verifica_Invio(FtpClient& ftp, const QString& cartellaOrdini, const QString& nome,
                           const Nomi_Remoti& remoti) {
    const QDir ordini(cartellaOrdini);
    // The local text file's size is what the remote file must match.
    const qint64 testo = QFileInfo(ordini.filePath(nome + QStringLiteral(".txt"))).size();
    ftp.connectAndLogIn();
    ftp.changeFolder(QString::fromLatin1(Cartelle_Server::kOrdini));
    // The order-intake file takes its name last, whole, after the PDF was verified: once it is
    // there with its size, the supplier has the order.
    if (ftp.size(remoti.testo) == testo) {
        ftp.disconnect();
        return Stato_Invio::Arrivato;
    }
    // Not arrived: what this send left is removed, so that the order can be sent again. A file
    // under the text file's name that is not this order's is never touched.
    const auto togliOLancia = [&ftp](const QString& file) {
        if (ftp.size(file)) {
            ftp.remove(file);
        }
    };
    togliOLancia(Nome_Temporaneo(remoti.testo));
    togliOLancia(remoti.pdf);
    ftp.disconnect();
    return Stato_Invio::Assente;
}

bool Cancella_Ordine_Inviato(Sessione& sessione) {
    try {
        // A failed deletion shows a message, ends the program and returns false.
        Ordine(sessione).Cancella_Ordine();
    } catch (const std::exception&) {
        sessione.Boxes().message(QStringLiteral("Error Deleting Order!"));
        sessione.Chiudi_Programma();
        return false;
    }
    return true;
}

bool Concludi_Invio(Sessione& sessione, const QString& nome, const Nomi_Remoti& remoti,
                    const std::function<bool()>& cancellaOrdine) {
    const QString ordini = Ordini_Di(sessione);
    // The sent mark is written once; its failure is shown but does not stop the deletion.
    if (!registro_invii::Leggi_Inviato(ordini, nome)) {
        try {
            registro_invii::Scrivi_Inviato(ordini, nome, remoti);
        } catch (const std::runtime_error& e) {
            // Only the archive's mark is missing: the order must leave the tables all the same.
            sessione.Boxes().error(QString::fromLocal8Bit(e.what()));
        }
    }
    Segna_Preferiti(sessione, nome);
    // The supplier has the order: it leaves the local tables at once, durably, so that it is
    // never sent twice, whatever happens next.
    const bool cancellato = cancellaOrdine ? cancellaOrdine() : Cancella_Ordine_Inviato(sessione);
    // The in-progress mark goes only after the deletion succeeded. Otherwise the next start finds
    // the sent mark and concludes again without re-uploading.
    if (cancellato) {
        registro_invii::Togli_In_Corso(ordini, nome);
    }
    return cancellato;
}

Esito_Recupero Completa_Invii_Interrotti(Sessione& sessione, FtpClient* ftp,
                                         const std::function<bool()>& cancellaOrdine) {
    Esito_Recupero esito;
    const QString ordini = Ordini_Di(sessione);
    for (const QString& nome : registro_invii::In_Corso(ordini)) {
        // Stops at once when the session ends; the remaining marks wait for the next run.
        if (sessione.Terminata()) {
            break;
        }
        const std::optional<std::optional<Nomi_Remoti>> inCorso = registro_invii::Leggi_In_Corso(ordini, nome);
        // No readable mark: skipped. An empty inner value means no remote names were chosen.
        if (!inCorso) {
            continue;
        }
        std::optional<Nomi_Remoti> arrivato = registro_invii::Leggi_Inviato(ordini, nome);
        if (!arrivato && !*inCorso) {
            // Cut short before any name was chosen: no file of it took its name on the server.
            registro_invii::Togli_In_Corso(ordini, nome);
            esito.annullati << nome;
            continue;
        }
        if (!arrivato) {
            // Without a client the server cannot be asked, so the send stays suspended.
            if (ftp == nullptr) {
                esito.sospesi << nome;
                continue;
            }
            try {
                if (Verifica_Invio(*ftp, ordini, nome, **inCorso) == Stato_Invio::Arrivato) {
                    arrivato = **inCorso;
                }
            } catch (const FtpError&) {
                ftp->disconnect();
                esito.sospesi << nome;
                continue;
            }
        }
        // Not arrived: Verifica_Invio has removed its leftovers, so the mark goes and the order
        // can be sent again.
        if (!arrivato) {
            registro_invii::Togli_In_Corso(ordini, nome);
            esito.annullati << nome;
            continue;
        }
        // A conclusion that could not delete the order stops the loop.
        if (!Concludi_Invio(sessione, nome, *arrivato, cancellaOrdine)) {
            break;
        }
        esito.completati << nome;
    }
    return esito;
}

void Mostra_Chiusura_Invio(Sessione& sessione, bool inviato) {
    try {
        // The text keyed "M1" comes from the session's texts; a line saying the order stayed is
        // added when it was not sent.
        QString testo = sessione.Testi().Testo(QStringLiteral("M1"));
        if (!inviato) {
            testo += QLatin1Char('\n') + Testo_Non_Inviato(sessione);
        }
        sessione.Boxes().message(testo);
    } catch (const std::exception& e) {
        sessione.Boxes().error(Testo_Errore(e));
    }
}

Esito_Invio_Ordine Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, FtpClient& ftp,
                                const std::function<bool()>& cancellaOrdine, const Passo_Invio& passo) {
    Esito_Invio_Ordine esito;
    const QString ordini = Ordini_Di(sessione);
    try {
        // A send cut short earlier is settled first: its order may be this one, already sent.
        const Esito_Recupero recupero = Completa_Invii_Interrotti(sessione, &ftp, cancellaOrdine);
        for (const QString& nome : recupero.completati) {
            sessione.Boxes().message(Testo_Invio_Completato(sessione, nome));
        }
        // Any suspended send blocks a new one; only the first is named in the error.
        if (!recupero.sospesi.isEmpty()) {
            esito.errore = Testo_Invio_Sospeso(sessione, recupero.sospesi.first());
            sessione.Boxes().error(esito.errore);
            return esito;
        }
        if (sessione.Terminata()) {
            return esito;
        }
        if (Ordine(sessione).Numero_Righe() == 0) {
            esito.vuoto = true;
            esito.errore = Testo_Ordine_Vuoto(sessione);
            sessione.Boxes().message(esito.errore);
            return esito;
        }
        // Lines that differ from the price list (an order carried into a new database) are sent
        // only when the user says so.
        if (Ordine ordine(sessione); !Conferma_Invio_Righe_Segnate(sessione, ordine)) {
            return esito;
        }
        esito.file = Crea_File_Ordine(sessione, gestione);
        // The mark, holding only the name at first, is written before any upload, so a send cut
        // short later can be found.
        if (esito.file) {
            registro_invii::Scrivi_In_Corso(ordini, esito.file->nome);
        }
    } catch (const std::exception& e) {
        esito.errore = Testo_Errore(e);
        sessione.Boxes().error(esito.errore);
        return esito;
    }
    if (!esito.file) {
        return esito;  // the program was ended while the customer was loaded
    }
    if (passo) {
        passo(QStringLiteral("recorded"));
    }
    const QString nome = esito.file->nome;
    bool restiTolti = true;
    try {
        esito.remoti = Carica_Ordine(
            ftp, esito.file->testo, esito.file->pdf,
            [&ordini, &nome](const Nomi_Remoti& nomi) {
                try {
                    registro_invii::Scrivi_In_Corso(ordini, nome, nomi);
                } catch (const std::runtime_error& e) {
                    throw FtpError(FtpErrorKind::LocalFile, QString::fromLocal8Bit(e.what()));
                }
            },
            &restiTolti);
    } catch (const FtpError& e) {
        ftp.disconnect();
        esito.errore = e.message();
        sessione.Boxes().error(esito.errore);
        // The mark stays when leftovers could not be removed or the user aborted, so the next
        // start's recovery settles it.
        if (restiTolti) {
            registro_invii::Togli_In_Corso(ordini, nome);
        }
    }
    if (esito.remoti) {
        if (passo) {
            passo(QStringLiteral("uploaded"));
        }
        try {
            esito.cancellato = Concludi_Invio(sessione, nome, *esito.remoti, cancellaOrdine);
        } catch (const std::exception& e) {
            sessione.Boxes().error(Testo_Errore(e));
        }
        // An order not deleted ends here without the closing message.
        if (!esito.cancellato) {
            return esito;
        }
    }
    // The closing message tells whether the order went, unless the session has ended.
    if (!sessione.Terminata()) {
        Mostra_Chiusura_Invio(sessione, esito.remoti.has_value());
    }
    return esito;
}

QString Nome_BackOrders(int codiceCliente) {
    // Code 123 gives "00123.INI".
    return Codice_Cinque_Cifre(codiceCliente) + QStringLiteral(".INI");
}

QString Nome_Aggiornamento(int codiceCliente, const QDateTime& momento) {
    // Code 123 at 14:07:09 on 5 March 2024 gives "00123_20240305_140709.INI".
    return Codice_Cinque_Cifre(codiceCliente) + QLatin1Char('_') +
           momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".INI");
}

bool Copia_Profilo(Sessione& sessione, const QString& percorso) {
    // QFile::copy never replaces an existing target, as the profile copies require.
    return QFile::copy(sessione.Cartella().path(QString::fromLatin1(InstallFolder::kProfile)), percorso);
}

QString Prepara_BackOrders(Sessione& sessione) {
    const QString percorso = sessione.Cartella().path(Nome_BackOrders(sessione.Cliente().Codice_Cliente()));
    // Any earlier copy is removed first, since QFile::copy would not replace it. The copy's result
    // is not checked.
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
    const QString percorso = sessione.Cartella().path(
        Nome_Aggiornamento(sessione.Cliente().Codice_Cliente(), sessione.Clock().now()));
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
        // The local copy is removed after the attempt, whether or not it succeeded.
        QFile::remove(percorso);
    } catch (const std::exception&) {
        // The notice is a courtesy to the supplier: nothing of it may stop the update.
    }
    return riuscito;
}

}  // namespace velmora
