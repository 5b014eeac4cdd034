#include "updates/Scaricamento.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

namespace velmora {

namespace {

QString suServer(const char* cartella, const QString& nome) {
    return QString::fromLatin1(cartella) + QLatin1Char('/') + nome;
}

QString nome(const char* fisso) {
    return QString::fromLatin1(fisso);
}

bool abortito(const FtpError& errore) {
    return errore.kind() == FtpErrorKind::Aborted;
}

}  // namespace

qint64 Dimensione_Server(FtpClient& ftp, const QString& file) {
    try {
        const std::optional<qint64> byte = ftp.size(suServer(File_Server::kCartella, file));
        return byte ? *byte : -1;
    } catch (const FtpError& errore) {
        if (abortito(errore)) {
            throw;
        }
        return -1;
    }
}

Esito_Velocita Prova_Velocita(FtpClient& ftp, const InstallFolder& cartella) {
    Esito_Velocita esito;
    const QString locale1 = cartella.path(nome(File_Server::kTest1));
    const QString locale2 = cartella.path(nome(File_Server::kTest2));
    bool scaricati = false;
    try {
        esito.byte1 = Dimensione_Server(ftp, nome(File_Server::kTest1));
        esito.byte2 = Dimensione_Server(ftp, nome(File_Server::kTest2));
        if (esito.byte1 >= 0 && esito.byte2 >= 0) {
            QElapsedTimer orologio;
            orologio.start();
            ftp.retrieve(suServer(File_Server::kCartella, nome(File_Server::kTest1)), locale1);
            esito.secondi1 = static_cast<double>(orologio.nsecsElapsed()) / 1e9;
            orologio.restart();
            ftp.retrieve(suServer(File_Server::kCartella, nome(File_Server::kTest2)), locale2);
            esito.secondi2 = static_cast<double>(orologio.nsecsElapsed()) / 1e9;
            scaricati = true;
        }
    } catch (const FtpError& errore) {
        if (abortito(errore)) {
            QFile::remove(locale1);
            QFile::remove(locale2);
            throw;
        }
    }
    ftp.disconnect();
    QFile::remove(locale1);
    QFile::remove(locale2);
    if (scaricati) {
        esito.secondiPerKb = Secondi_Per_Kb(esito.secondi1, esito.secondi2, esito.byte1, esito.byte2);
    }
    return esito;
}

Elenco_Immagini Elenca_Immagini(FtpClient& ftp, const InstallFolder& cartella, Eventi_Scaricamento* eventi) {
    const QList<FtpEntry> elencati = ftp.list(QString::fromLatin1(File_Server::kImmagini));
    return Confronta_Immagini(
        elencati, cartella.path(nome(InstallFolder::kImages)), [&ftp, eventi](int fatti, int totale) {
            if (ftp.abortRequested()) {
                throw FtpError(FtpErrorKind::Aborted,
                               QStringLiteral("The comparison of the pictures was stopped."));
            }
            if (eventi != nullptr) {
                eventi->elenco(fatti, totale);
            }
        });
}

Offerte Prepara_Offerte(FtpClient& ftp, const InstallFolder& cartella, Eventi_Scaricamento* eventi) {
    Offerte offerte;
    const auto comunica = [&] {
        if (eventi != nullptr) {
            eventi->offerte(offerte);
        }
    };
    try {
        ftp.connectAndLogIn();
        offerte.connesso = true;
    } catch (const FtpError& errore) {
        if (abortito(errore)) {
            throw;
        }
        return offerte;
    }
    offerte.secondiPerKb = Prova_Velocita(ftp, cartella).secondiPerKb;
    comunica();
    offerte.database = Dimensione_Server(ftp, nome(File_Server::kDatabase));
    comunica();
    try {
        offerte.immagini = Elenca_Immagini(ftp, cartella, eventi);
        offerte.immaginiElencate = true;
    } catch (const FtpError& errore) {
        if (abortito(errore)) {
            throw;
        }
    }
    comunica();
    offerte.news = Dimensione_Server(ftp, nome(File_Server::kNews));
    comunica();
    ftp.disconnect();
    return offerte;
}

Opzioni_Aggiornamento Opzioni_Da_Offerte(const Offerte& offerte, const QDate& ultimoAggiornamento,
                                         const QDate& oggi, bool programmaNuovo) {
    Opzioni_Aggiornamento opzioni;
    // The program option is decided before the dialog shows, and its rule runs then; the
    // preparation's steps come after it.
    opzioni.programma.selezionata = programmaNuovo;
    opzioni.Clic_Programma();
    opzioni.database.kb = Kb(offerte.database);
    opzioni.database.selezionata = offerte.database >= 0 && Oltre_21_Giorni(ultimoAggiornamento, oggi);
    opzioni.immagini.kb = Kb(offerte.immagini.byte);
    opzioni.immagini.selezionata = !offerte.immagini.file.isEmpty();
    opzioni.news.kb = Kb(offerte.news);
    opzioni.news.selezionata = offerte.news >= 0;
    opzioni.Fine_Preparazione();
    return opzioni;
}

namespace {

// One download: the name shown, the file fetched under a temporary name and renamed into place
// when whole. Failures other than an abort are noted and skipped.
void scarica(FtpClient& ftp, const QString& remoto, const QString& locale, const QString& mostrato,
             qint64 byte, FtpClient::FileTime ora, Eventi_Scaricamento* eventi, Esito_Scaricamento& esito) {
    if (eventi != nullptr) {
        eventi->file(mostrato, byte);
    }
    try {
        ftp.retrieve(remoto, locale, ora);
        esito.scaricati << locale;
    } catch (const FtpError& errore) {
        if (abortito(errore)) {
            throw;
        }
        esito.errori << errore.message();
    }
}

}  // namespace

Esito_Scaricamento Scarica_Aggiornamenti(FtpClient& ftp, const InstallFolder& cartella,
                                         const Selezione& scelta, Eventi_Scaricamento* eventi) {
    Esito_Scaricamento esito;
    try {
        ftp.connectAndLogIn();
        esito.connesso = true;
    } catch (const FtpError& errore) {
        if (abortito(errore)) {
            throw;
        }
        esito.errori << errore.message();
        return esito;
    }
    Selezione s = scelta;
    qint64 byteDatabase = -1;
    qint64 byteNews = -1;
    if (s.database) {
        byteDatabase = Dimensione_Server(ftp, nome(File_Server::kDatabase));
        esito.totale += std::max<qint64>(byteDatabase, 0);
    }
    if (s.news) {
        try {
            const std::optional<qint64> byte =
                ftp.size(suServer(File_Server::kCartella, nome(File_Server::kNews)));
            byteNews = byte ? *byte : -1;
            esito.totale += std::max<qint64>(byteNews, 0);
        } catch (const FtpError& errore) {
            if (abortito(errore)) {
                throw;
            }
            s.news = false;
            esito.newsTolte = true;
        }
    }
    if (s.immagini) {
        // Listed again: the pictures may have changed since the dialog was prepared.
        try {
            esito.immagini = Elenca_Immagini(ftp, cartella, eventi);
            esito.totale += esito.immagini.byte;
        } catch (const FtpError& errore) {
            if (abortito(errore)) {
                throw;
            }
            esito.errori << errore.message();
            s.immagini = false;
        }
    }
    if (eventi != nullptr) {
        eventi->totale(esito.totale);
    }

    for (const auto& [scelto, file, byte] : {std::tuple{s.database, File_Server::kDatabase, byteDatabase},
                                             std::tuple{s.news, File_Server::kNews, byteNews}}) {
        if (scelto) {
            scarica(ftp, suServer(File_Server::kCartella, nome(file)), cartella.path(nome(file)), nome(file),
                    byte, FtpClient::FileTime::Download, eventi, esito);
        }
    }
    if (s.programma) {
        QSaveFile marcatore(cartella.path(nome(InstallFolder::kProgramUpdateMarker)));
        if (!marcatore.open(QIODevice::WriteOnly) || marcatore.write("Update Program\r\n") < 0 ||
            !marcatore.commit()) {
            esito.errori << QStringLiteral("Cannot write %1: %2")
                                .arg(QDir::toNativeSeparators(marcatore.fileName()), marcatore.errorString());
        }
    }
    if (s.immagini && !esito.immagini.file.isEmpty()) {
        ftp.disconnect();
        QDir().mkpath(cartella.path(nome(InstallFolder::kImages)));
        for (const Immagine_Da_Scaricare& immagine : std::as_const(esito.immagini.file)) {
            // The server's time, so that the next listing finds the picture unchanged.
            scarica(ftp, suServer(File_Server::kImmagini, immagine.nome), immagine.locale, immagine.nome,
                    immagine.byte, FtpClient::FileTime::Server, eventi, esito);
        }
    }
    ftp.disconnect();
    return esito;
}

}  // namespace velmora
