/*
 * Prepares what the update dialog offers and then downloads what was chosen, over one FTP client.
 * Prepara_Offerte logs in and runs the version check, the speed test, the two archive sizes and
 * the picture comparison in that order, passing the partial Offerte to Eventi_Scaricamento after
 * each step. Opzioni_Da_Offerte turns the result into checked options. Scarica_Aggiornamenti logs
 * in again, asks the sizes, lists the pictures again and checks the free space, then fetches the
 * archives with their signatures, writes the program marker and stages the pictures in a temporary
 * folder before renaming them into place. An FtpError of kind Aborted is thrown on, while the
 * other failures are noted in errori and that step is skipped.
 */
#include "updates/Scaricamento.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "updates/Applica.h"
#include "updates/Firma.h"
#include "updates/Versione.h"

namespace velmora {

namespace {

// Joins a server folder and a name with a slash, e.g. "/Velmora" and "Test1.zip" give
// "/Velmora/Test1.zip".
QString Su_Server(const char* cartella, const QString& nome) {
    return QString::fromLatin1(cartella) + QLatin1Char('/') + nome;
}

QString Nome(const char* fisso) {
    return QString::fromLatin1(fisso);
}

bool Abortito(const FtpError& errore) {
    return errore.kind() == FtpErrorKind::Aborted;
}

}  // namespace

// A size the server does not report and any failure other than an abort both give -1, so callers
// cannot tell them apart; Kb counts -1 as 0.
qint64 Dimensione_Server(FtpClient& ftp, const QString& file) {
    try {
        const std::optional<qint64> byte = ftp.size(Su_Server(File_Server::kCartella, file));
        return byte ? *byte : -1;
    } catch (const FtpError& errore) {
        if (Abortito(errore)) {
            throw;
        }
        return -1;
    }
}

// Both sizes are asked before anything is timed: Secondi_Per_Kb needs both, so without either one
// nothing is downloaded and the estimate stays unknown.
Esito_Velocita Prova_Velocita(FtpClient& ftp, const InstallFolder& cartella) {
    Esito_Velocita esito;
    const QString locale1 = cartella.path(Nome(File_Server::kTest1));
    const QString locale2 = cartella.path(Nome(File_Server::kTest2));
    bool scaricati = false;
    try {
        esito.byte1 = Dimensione_Server(ftp, Nome(File_Server::kTest1));
        esito.byte2 = Dimensione_Server(ftp, Nome(File_Server::kTest2));
        if (esito.byte1 >= 0 && esito.byte2 >= 0) {
            QElapsedTimer orologio;
            orologio.start();
            ftp.retrieve(Su_Server(File_Server::kCartella, Nome(File_Server::kTest1)), locale1);
            // Nanoseconds to seconds as a double, e.g. 1 500 000 000 ns gives 1.5 s.
            esito.secondi1 = static_cast<double>(orologio.nsecsElapsed()) / 1e9;
            orologio.restart();
            ftp.retrieve(Su_Server(File_Server::kCartella, Nome(File_Server::kTest2)), locale2);
            esito.secondi2 = static_cast<double>(orologio.nsecsElapsed()) / 1e9;
            scaricati = true;
        }
    } catch (const FtpError& errore) {
        // The removals after the try do not run when the abort is thrown on, so the partial test
        // files are deleted here first.
        if (Abortito(errore)) {
            QFile::remove(locale1);
            QFile::remove(locale2);
            throw;
        }
    }
    // Reached after success and after any other failure; in the failure case scaricati is still
    // false and the estimate stays empty.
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
        elencati, cartella.path(Nome(InstallFolder::kImages)), [&ftp, eventi](int fatti, int totale) {
            // Runs after each compared file, so an Abort stops a long comparison at the next file;
            // the thrown error leaves Confronta_Immagini, which allows it.
            if (ftp.abortRequested()) {
                throw FtpError(FtpErrorKind::Aborted,
                               QCoreApplication::translate("Scaricamento",
                                                           "The comparison of the pictures was stopped."));
            }
            if (eventi != nullptr) {
                eventi->Elenco(fatti, totale);
            }
        });
}

Offerte Prepara_Offerte(FtpClient& ftp, const InstallFolder& cartella, Eventi_Scaricamento* eventi,
                        const Programma_Corrente& programma) {
    Offerte offerte;
    const auto comunica = [&] {
        if (eventi != nullptr) {
            eventi->Offerte(offerte);
        }
    };
    try {
        ftp.connectAndLogIn();
        offerte.connesso = true;
    } catch (const FtpError& errore) {
        // A failed login ends the preparation with only its message noted; connesso stays false
        // and every offer keeps its default.
        if (Abortito(errore)) {
            throw;
        }
        offerte.errori << errore.message();
        return offerte;
    }
    if (!programma.versione.isEmpty()) {
        // On this thread, under the dialog's Abort and the client's time limits.
        const Esito_Programma esito = Aggiorna_Programma(Modo_Programma::Solo_Controllo, ftp, cartella,
                                                         programma.versione, nullptr, programma.cartella);
        // The check can return normally after an Abort was asked for, so the flag is tested here
        // to make sure the abort still reaches the caller.
        if (ftp.abortRequested()) {
            throw FtpError(FtpErrorKind::Aborted,
                           QCoreApplication::translate("Scaricamento", "The version check was stopped."));
        }
        offerte.programmaNuovo = esito.risultato;
        // -1 when no program is offered, which Kb turns into 0 KB.
        offerte.byteProgramma = esito.disponibile ? esito.byte : -1;
        offerte.programmaDaSistema = esito.daSistema;
        offerte.firmaProgrammaRifiutata = esito.firmaRifiutata;
        offerte.erroreProgramma = esito.errore;
        if (!esito.errore.isEmpty()) {
            offerte.errori << esito.errore;
        }
        comunica();
    }
    // Only the seconds per KB are kept from the speed test.
    offerte.secondiPerKb = Prova_Velocita(ftp, cartella).secondiPerKb;
    comunica();
    offerte.database = Dimensione_Server(ftp, Nome(File_Server::kDatabase));
    comunica();
    try {
        offerte.immagini = Elenca_Immagini(ftp, cartella, eventi);
        offerte.immaginiElencate = true;
    } catch (const FtpError& errore) {
        if (Abortito(errore)) {
            throw;
        }
        offerte.errori << errore.message();
    }
    comunica();
    offerte.news = Dimensione_Server(ftp, Nome(File_Server::kNews));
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
    // Chosen from the 21-day rule, e.g. last update 1 March and today 23 March is 22 days, so it
    // is checked, but only when the server reported a size (not -1).
    opzioni.database.selezionata = offerte.database >= 0 && Oltre_21_Giorni(ultimoAggiornamento, oggi);
    opzioni.immagini.kb = Kb(offerte.immagini.byte);
    // Checked only when the comparison found at least one wanted picture.
    opzioni.immagini.selezionata = !offerte.immagini.file.isEmpty();
    opzioni.news.kb = Kb(offerte.news);
    opzioni.news.selezionata = offerte.news >= 0;
    opzioni.programma.kb = Kb(offerte.byteProgramma);
    opzioni.Fine_Preparazione();
    return opzioni;
}

namespace {

// One download: the name shown, the file fetched under a temporary name and renamed into place
// when whole. Failures other than an abort are noted and skipped.
bool Scarica(FtpClient& ftp, const QString& remoto, const QString& locale, const QString& mostrato,
             qint64 byte, FtpClient::FileTime ora, Eventi_Scaricamento* eventi, Esito_Scaricamento& esito,
             qint64 massimo = -1) {
    if (eventi != nullptr) {
        eventi->File(mostrato, byte);
    }
    try {
        ftp.retrieve(remoto, locale, ora, massimo);
        // The local path is appended on success; the picture loop relies on it being the last
        // entry.
        esito.scaricati << locale;
        return true;
    } catch (const FtpError& errore) {
        if (Abortito(errore)) {
            throw;
        }
        esito.errori << errore.message();
    }
    return false;
}

}  // namespace

Esito_Scaricamento Scarica_Aggiornamenti(FtpClient& ftp, const InstallFolder& cartella,
                                         const Selezione& scelta, Eventi_Scaricamento* eventi) {
    Esito_Scaricamento esito;
    try {
        ftp.connectAndLogIn();
        esito.connesso = true;
    } catch (const FtpError& errore) {
        if (Abortito(errore)) {
            throw;
        }
        esito.errori << errore.message();
        return esito;
    }
    // A copy, because options can be dropped below (news without a size, pictures that cannot be
    // listed) without touching the caller's selection.
    Selezione s = scelta;
    qint64 byteDatabase = -1;
    qint64 byteNews = -1;
    if (s.database) {
        byteDatabase = Dimensione_Server(ftp, Nome(File_Server::kDatabase));
        // A -1 size adds nothing to the total.
        esito.totale += std::max<qint64>(byteDatabase, 0);
    }
    if (s.news) {
        // Asked directly instead of through Dimensione_Server: a failed request drops the news
        // option and sets newsTolte, while a file the server does not report (no size) keeps the
        // option with -1.
        try {
            const std::optional<qint64> byte =
                ftp.size(Su_Server(File_Server::kCartella, Nome(File_Server::kNews)));
            byteNews = byte ? *byte : -1;
            esito.totale += std::max<qint64>(byteNews, 0);
        } catch (const FtpError& errore) {
            if (Abortito(errore)) {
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
            if (Abortito(errore)) {
                throw;
            }
            esito.errori << errore.message();
            s.immagini = false;
        }
    }
    // Everything must fit before anything starts.
    const QStorageInfo disco(cartella.root());
    // With free space less the margin at 400 MB and a total of 500 MB, nothing is downloaded and
    // the client is disconnected; when the storage info is invalid the check is skipped.
    if (disco.isValid() && esito.totale > disco.bytesAvailable() - FtpClient::kFreeSpaceMargin) {
        esito.spazioInsufficiente = true;
        esito.errori << QCoreApplication::translate(
                            "Scaricamento",
                            "%1 has no room for the updates: they need %2 MB, %3 MB are free and %4 MB "
                            "are kept free.")
                            .arg(QDir::toNativeSeparators(cartella.root()))
                            .arg(esito.totale / (1024 * 1024))
                            .arg(disco.bytesAvailable() / (1024 * 1024))
                            .arg(FtpClient::kFreeSpaceMargin / (1024 * 1024));
        ftp.disconnect();
        return esito;
    }
    if (eventi != nullptr) {
        eventi->Totale(esito.totale);
    }

    // With update keys the archives come with their signatures, checked before they are applied.
    bool firmati = false;
    try {
        // Reading the keys can throw Errore_Firma; the archives are then still treated as signed
        // so their signatures are fetched.
        firmati = !Chiavi_Aggiornamento(cartella).isEmpty();
    } catch (const Errore_Firma&) {
        firmati = true;  // the applying step refuses the archives and says why
    }
    // Database before news; each tuple holds the choice, the server name and the size asked above.
    for (const auto& [scelto, file, byte] : {std::tuple{s.database, File_Server::kDatabase, byteDatabase},
                                             std::tuple{s.news, File_Server::kNews, byteNews}}) {
        if (!scelto) {
            continue;
        }
        const QString locale = cartella.path(Nome(file));
        const QString firma = Nome(file) + QString::fromLatin1(kEstensioneFirma);
        // The old signature goes first, so a stale one never stays next to a new archive when the
        // signature download fails.
        QFile::remove(cartella.path(firma));
        // The signature is fetched only when the archive arrived and update keys exist; its
        // failure is noted but the archive stays.
        if (Scarica(ftp, Su_Server(File_Server::kCartella, Nome(file)), locale, Nome(file), byte,
                    FtpClient::FileTime::Download, eventi, esito, byte) &&
            firmati) {
            try {
                ftp.retrieve(Su_Server(File_Server::kCartella, firma), cartella.path(firma),
                             FtpClient::FileTime::Download, kMassimoFirma);
            } catch (const FtpError& errore) {
                if (Abortito(errore)) {
                    throw;
                }
                esito.errori << errore.message();
            }
        }
    }
    if (s.programma) {
        QSaveFile marcatore(cartella.path(Nome(InstallFolder::kProgramUpdateMarker)));
        // QSaveFile writes to a temporary file and commit renames it, so the marker either exists
        // whole or is not written at all.
        if (!marcatore.open(QIODevice::WriteOnly) || marcatore.write("Update Program\r\n") < 0 ||
            !marcatore.commit()) {
            esito.errori << QStringLiteral("Cannot write %1: %2")
                                .arg(QDir::toNativeSeparators(marcatore.fileName()), marcatore.errorString());
        }
    }
    if (s.immagini && !esito.immagini.file.isEmpty()) {
        ftp.disconnect();
        // The target folder must exist before the final renames.
        QDir().mkpath(cartella.path(Nome(InstallFolder::kImages)));
        // The pictures wait in a folder of their own until every download has ended: after an
        // abort, or a kill, none of them is in place (the next update removes the folder).
        QTemporaryDir attesa(cartella.root() + QLatin1Char('/') + Nome(kPrefissoTemporaneo) +
                             QStringLiteral("XXXXXX"));
        if (!attesa.isValid()) {
            esito.errori << QStringLiteral("Cannot create a temporary folder in %1: %2")
                                .arg(QDir::toNativeSeparators(cartella.root()), attesa.errorString());
        } else {
            QList<std::pair<QString, QString>> arrivate;
            for (const Immagine_Da_Scaricare& immagine : std::as_const(esito.immagini.file)) {
                // Numbered by the pictures that arrived, 0.img, 1.img and so on; a picture that
                // failed leaves its number to the next one.
                const QString temporaneo =
                    attesa.filePath(QString::number(arrivate.size()) + QStringLiteral(".img"));
                // The server's time, so that the next listing finds the picture unchanged.
                if (Scarica(ftp, Su_Server(File_Server::kImmagini, immagine.nome), temporaneo, immagine.nome,
                            immagine.byte, FtpClient::FileTime::Server, eventi, esito, immagine.byte)) {
                    // Scarica recorded the temporary path; it is dropped here so scaricati lists
                    // only final paths, added after the rename.
                    esito.scaricati.removeLast();
                    arrivate.append({temporaneo, immagine.locale});
                }
            }
            ftp.disconnect();
            // An Abort asked for between transfers throws here, before any rename; the temporary
            // folder and its pictures are removed when attesa goes out of scope.
            if (ftp.abortRequested()) {
                throw FtpError(
                    FtpErrorKind::Aborted,
                    QCoreApplication::translate("Scaricamento", "The download of the pictures was stopped."));
            }
            for (const auto& [temporaneo, locale] : std::as_const(arrivate)) {
                // QFile::rename does not overwrite an existing file, so the old picture goes
                // first; locale is the existing file's path in whatever case it has.
                QFile::remove(locale);
                if (QFile::rename(temporaneo, locale)) {
                    esito.scaricati << locale;
                } else {
                    esito.errori << QCoreApplication::translate("Scaricamento",
                                                                "Cannot move the picture %1 into place")
                                        .arg(QDir::toNativeSeparators(locale));
                }
            }
        }
    }
    // Also reached when no pictures were downloaded, so every path after the login ends
    // disconnected.
    ftp.disconnect();
    return esito;
}

}  // namespace velmora
