/*
 * Reads the update server's control file, a small settings text, checks every entry, and then
 * checks for or installs a newer program version. Leggi_Ini splits the text into sections, and
 * Leggi_Controllo turns them into a Controllo_Programma or throws Errore_Controllo at the first
 * bad entry. Aggiorna_Programma runs in this order: test the program folder, fetch the control
 * file and its signature into a temporary folder, verify the signature, parse, then compare
 * versions with Versione_Successiva. In Sempre mode it then downloads every named file, checks
 * each one's size and SHA-256, and only then renames them into the installation folder. Every step
 * goes to the update log through Scrivi_Log, and every thrown error ends up in
 * Esito_Programma.errore.
 */
#include "updates/Versione.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "updates/Applica.h"
#include "updates/Firma.h"
#include "updates/Offerte.h"

namespace velmora {

namespace {

// Upper bound for Files=; Leggi_Controllo refuses a count of 0 or above this.
constexpr int kMassimoFile = 100;

using Sezioni = QHash<QString, QHash<QString, QString>>;

// Section and key names in upper case; a value without surrounding blanks.
Sezioni Leggi_Ini(const QByteArray& testo) {
    // Keys that come before any [section] header are stored under the empty section name, because
    // corrente starts empty. A repeated key keeps its last value, and trimmed() also removes the
    // '\r' left by CRLF line endings.
    Sezioni sezioni;
    QString corrente;
    const QString intero = QString::fromUtf8(testo);
    for (QString riga : intero.split(QLatin1Char('\n'))) {
        riga = riga.trimmed();
        if (riga.isEmpty() || riga.startsWith(QLatin1Char(';')) || riga.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (riga.startsWith(QLatin1Char('[')) && riga.endsWith(QLatin1Char(']'))) {
            corrente = riga.mid(1, riga.size() - 2).trimmed().toUpper();
            // Creates the section even when it has no keys, so a bare "[File3]" still exists as a
            // section.
            sezioni[corrente];
            continue;
        }
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        // A line with no '=' (-1), or with '=' as its first character (0), has no key and is
        // rejected.
        if (uguale <= 0) {
            throw Errore_Controllo(
                QCoreApplication::translate("Versione", "the line \"%1\" is not \"key=value\"").arg(riga));
        }
        QString valore = riga.mid(uguale + 1);
        // A comment after the value: " ;" as the program's other settings files allow.
        const qsizetype commento = valore.indexOf(QStringLiteral(" ;"));
        if (commento >= 0) {
            valore.truncate(commento);
        }
        sezioni[corrente][riga.left(uguale).trimmed().toUpper()] = valore.trimmed();
    }
    return sezioni;
}

// Upper-cases both names because Leggi_Ini stored them that way, and treats an empty value the
// same as a missing key.
QString Richiesto(const Sezioni& sezioni, const QString& sezione, const QString& chiave) {
    const QString valore = sezioni.value(sezione.toUpper()).value(chiave.toUpper());
    if (valore.isEmpty()) {
        throw Errore_Controllo(
            QCoreApplication::translate("Versione", "[%1] has no %2=").arg(sezione, chiave));
    }
    return valore;
}

// Case-insensitive match against the database and the running program file, which an update must
// never overwrite.
bool Protetto(const QString& nome) {
    for (const char* fisso : {InstallFolder::kDatabase, InstallFolder::kProgramFile}) {
        if (nome.compare(QString::fromLatin1(fisso), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Returns an empty string when the file cannot be opened; that can never equal a 64-digit expected
// digest, so the caller reports a mismatch.
QString Sha256_File(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

// The error_code overload of std::filesystem::rename does not throw; the result is the system's
// message, or empty on success. UTF-16 paths keep non-Latin names intact.
QString Rinomina(const QString& da, const QString& a) {
    std::error_code errore;
    std::filesystem::rename(std::filesystem::path(da.toStdU16String()),
                            std::filesystem::path(a.toStdU16String()), errore);
    return errore ? QString::fromLocal8Bit(errore.message()) : QString();
}

}  // namespace

Controllo_Programma Leggi_Controllo(const QByteArray& testo) {
    const Sezioni sezioni = Leggi_Ini(testo);
    Controllo_Programma controllo;
    controllo.versione = Richiesto(sezioni, QStringLiteral("Velmora"), QStringLiteral("Version"));
    if (!Numeri_Versione(controllo.versione)) {
        throw Errore_Controllo(QCoreApplication::translate("Versione", "Version=%1 is not four numbers")
                                   .arg(controllo.versione));
    }
    bool ok = false;
    const int quanti = Richiesto(sezioni, QStringLiteral("Velmora"), QStringLiteral("Files")).toInt(&ok);
    if (!ok || quanti < 1 || quanti > kMassimoFile) {
        throw Errore_Controllo(QCoreApplication::translate("Versione", "Files= must be a number from 1 to %1")
                                   .arg(kMassimoFile));
    }
    for (int i = 1; i <= quanti; ++i) {
        const QString sezione = QStringLiteral("File%1").arg(i);
        File_Programma file;
        file.nome = Richiesto(sezioni, sezione, QStringLiteral("Name"));
        // Target= is optional: when the key is absent, QHash::value returns the default, which is
        // the server name.
        file.destinazione = sezioni.value(sezione.toUpper()).value(QStringLiteral("TARGET"), file.nome);
        for (const QString& n : {file.nome, file.destinazione}) {
            if (!Nome_Semplice(n)) {
                throw Errore_Controllo(
                    QCoreApplication::translate("Versione", "[%1]: \"%2\" is not a plain file name")
                        .arg(sezione, n));
            }
        }
        // Both tests are needed: Protetto names fixed files that must not be touched, and
        // Destinazione_Ammessa lists what may be replaced.
        if (Protetto(file.destinazione) || !Destinazione_Ammessa(file.destinazione)) {
            throw Errore_Controllo(
                QCoreApplication::translate(
                    "Versione",
                    "[%1]: %2 cannot be replaced by an update (only the new program file and "
                    "documentation can)")
                    .arg(sezione, file.destinazione));
        }
        // Reuses ok from the Files= parse; a Size of 0 is accepted.
        file.byte = Richiesto(sezioni, sezione, QStringLiteral("Size")).toLongLong(&ok);
        if (!ok || file.byte < 0) {
            throw Errore_Controllo(
                QCoreApplication::translate("Versione", "[%1]: Size= is not a number of bytes").arg(sezione));
        }
        const QString digest = Richiesto(sezioni, sezione, QStringLiteral("SHA256")).toLower();
        file.sha256 = QByteArray::fromHex(digest.toLatin1());
        // QByteArray::fromHex skips characters that are not hex, so only the round trip back to
        // text proves all 64 were digits. For example, one 'g' among them leaves fewer than 32
        // bytes.
        if (digest.size() != 64 || file.sha256.size() != 32 ||
            QString::fromLatin1(file.sha256.toHex()) != digest) {
            throw Errore_Controllo(
                QCoreApplication::translate("Versione", "[%1]: SHA256= is not 64 hexadecimal digits")
                    .arg(sezione));
        }
        const QString eseguibile = sezioni.value(sezione.toUpper()).value(QStringLiteral("EXECUTABLE"));
        // With no Executable= key, only the new program file becomes executable. When the key is
        // present, only "1" or "yes" in any case count as true, so "0" or "true" give false.
        file.eseguibile = eseguibile.isEmpty()
                              ? file.destinazione.compare(QString::fromLatin1(InstallFolder::kNewProgramFile),
                                                          Qt::CaseInsensitive) == 0
                              : eseguibile == QLatin1String("1") ||
                                    eseguibile.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
        // Two sections aiming at the same target, even in different case, are refused.
        for (const File_Programma& altro : std::as_const(controllo.file)) {
            if (altro.destinazione.compare(file.destinazione, Qt::CaseInsensitive) == 0) {
                throw Errore_Controllo(QCoreApplication::translate("Versione", "[%1]: %2 is named twice")
                                           .arg(sezione, file.destinazione));
            }
        }
        controllo.file << file;
    }
    return controllo;
}

bool Destinazione_Ammessa(const QString& nome) {
    if (!Nome_Semplice(nome)) {
        return false;
    }
    for (const char* programma : {"Velmora_New", "Velmora_New.exe"}) {
        if (nome.compare(QLatin1String(programma), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    if (nome.compare(QLatin1String("README.HTML"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QString suffisso = QFileInfo(nome).suffix();
    // A name with an empty base is refused: ".pdf" fails, while "a.b.pdf" passes because its
    // suffix is "pdf" and its base is "a.b".
    return !QFileInfo(nome).completeBaseName().isEmpty() &&
           (suffisso.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ||
            suffisso.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0);
}

bool Cartella_Scrivibile(const QString& cartella) {
    // open() creates the file and QTemporaryFile deletes it again on scope exit, so the test
    // leaves nothing behind.
    QTemporaryFile prova(cartella + QStringLiteral("/.velmora-prova-XXXXXX"));
    return prova.open();
}

std::optional<QList<int>> Numeri_Versione(const QString& versione) {
    const QStringList parti = versione.trimmed().split(QLatin1Char('.'));
    if (parti.size() != 4) {
        return std::nullopt;
    }
    QList<int> numeri;
    for (const QString& parte : parti) {
        bool ok = false;
        const int numero = parte.toInt(&ok);
        // toInt accepts a leading '+', which is refused here, and the range 0..65535 keeps each
        // part within 16 bits.
        if (!ok || numero < 0 || numero > 65535 || parte.startsWith(QLatin1Char('+'))) {
            return std::nullopt;
        }
        numeri << numero;
    }
    return numeri;
}

bool Versione_Successiva(const QString& offerta, const QString& corrente) {
    const std::optional<QList<int>> a = Numeri_Versione(offerta);
    const std::optional<QList<int>> b = Numeri_Versione(corrente);
    return a && b && *a > *b;
}

void Scrivi_Log(const InstallFolder& cartella, const QString& testo) {
    QFile log(cartella.path(QString::fromLatin1(kLogAggiornamento)));
    // When the log cannot be opened the line is dropped silently; lines end in CRLF and are always
    // appended.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QString riga = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                             QStringLiteral("  ") + testo + QStringLiteral("\r\n");
        log.write(riga.toUtf8());
    }
}

Esito_Programma Aggiorna_Programma(Modo_Programma modo, FtpClient& ftp, const InstallFolder& cartella,
                                   const QString& versioneCorrente, Eventi_Scaricamento* eventi,
                                   const QString& cartellaProgramma) {
    Esito_Programma esito;
    // Any mode other than Sempre behaves as the check only.
    const bool sempre = modo == Modo_Programma::Sempre;
    const auto log = [&cartella](const QString& testo) { Scrivi_Log(cartella, testo); };
    log(QStringLiteral("%1: version check, this program is %2, server %3")
            .arg(sempre ? QStringLiteral("Update") : QStringLiteral("Check"), versioneCorrente,
                 ftp.account().hostAndPort()));
    // An empty cartellaProgramma skips this test; otherwise a non-writable folder stops both modes
    // before any connection.
    if (!cartellaProgramma.isEmpty() && !Cartella_Scrivibile(cartellaProgramma)) {
        esito.daSistema = true;
        log(QStringLiteral("No program update: %1 cannot be written, program updates come from the system's "
                           "package manager")
                .arg(QDir::toNativeSeparators(cartellaProgramma)));
        return esito;
    }
    const QString cartellaServer = QString::fromLatin1(File_Server::kProgramma) + QLatin1Char('/');

    // Made inside the installation root. QTemporaryDir removes the folder and everything still in
    // it on every return path.
    QTemporaryDir temporanea(cartella.root() + QLatin1Char('/') + QString::fromLatin1(kPrefissoTemporaneo) +
                             QStringLiteral("XXXXXX"));
    try {
        const QList<Chiave_Aggiornamento> chiavi = Chiavi_Aggiornamento(cartella);
        // No keys only writes a log line, and the control file is then accepted without a
        // signature.
        if (chiavi.isEmpty()) {
            log(QStringLiteral("Updates are not signed: no UpdateKey= in %1 and none built in")
                    .arg(QString::fromLatin1(InstallFolder::kSupplierConfig)));
        }
        // Tested inside the try so the failure becomes esito.errore like any other.
        if (!temporanea.isValid()) {
            throw Errore_Controllo(
                QCoreApplication::translate("Versione", "cannot create a temporary folder in %1: %2")
                    .arg(QDir::toNativeSeparators(cartella.root()), temporanea.errorString()));
        }
        const QString percorsoControllo = temporanea.filePath(QString::fromLatin1(File_Server::kControllo));
        try {
            ftp.retrieve(cartellaServer + QString::fromLatin1(File_Server::kControllo), percorsoControllo,
                         FtpClient::FileTime::Download, kMassimoControllo);
        } catch (const FtpError& e) {
            // Only NotFound means "nothing offered": the function returns with risultato false and
            // errore empty, so no failure is logged or shown.
            if (e.kind() != FtpErrorKind::NotFound) {
                throw;
            }
            // A supplier that offers no program: no update, and nothing wrong.
            ftp.disconnect();
            log(QStringLiteral("No control file on the server: no program update is offered"));
            return esito;
        }
        if (!chiavi.isEmpty()) {
            const QString nomeFirma =
                QString::fromLatin1(File_Server::kControllo) + QString::fromLatin1(kEstensioneFirma);
            try {
                ftp.retrieve(cartellaServer + nomeFirma, temporanea.filePath(nomeFirma),
                             FtpClient::FileTime::Download, kMassimoFirma);
            } catch (const FtpError& e) {
                // A missing or oversized signature counts as a refused signature. Any other
                // transfer error is rethrown to the outer FtpError handler.
                if (e.kind() == FtpErrorKind::NotFound || e.kind() == FtpErrorKind::TooLarge) {
                    esito.firmaRifiutata = true;
                    throw Errore_Controllo(
                        QCoreApplication::translate("Versione", "the control file is not signed: %1")
                            .arg(e.message()));
                }
                throw;
            }
            const Esito_Firma firma = Verifica_File_Firmato(percorsoControllo, chiavi);
            if (!firma.valida) {
                esito.firmaRifiutata = true;
                throw Errore_Controllo(QCoreApplication::translate(
                                           "Versione", "the signature of the control file is not valid: %1")
                                           .arg(firma.errore));
            }
            log(QStringLiteral("The control file is signed with the key %1 (%2)")
                    .arg(firma.idChiave, firma.commentoFidato));
        }
        QFile file(percorsoControllo);
        if (!file.open(QIODevice::ReadOnly)) {
            throw Errore_Controllo(file.errorString());
        }
        // Any Errore_Controllo thrown by the parse lands in the handler below with the reason in
        // its text.
        const Controllo_Programma controllo = Leggi_Controllo(file.readAll());
        file.close();
        esito.versione = controllo.versione;
        // The total also feeds the free-space test and the progress total, even in check mode.
        for (const File_Programma& voce : controllo.file) {
            esito.byte += voce.byte;
        }
        esito.disponibile = Versione_Successiva(controllo.versione, versioneCorrente);
        log(QStringLiteral("The control file offers version %1: %2")
                .arg(controllo.versione,
                     esito.disponibile ? QStringLiteral("newer") : QStringLiteral("no update")));
        if (!sempre) {
            ftp.disconnect();
            // In check mode the result is simply whether a newer version is offered.
            esito.risultato = esito.disponibile;
            return esito;
        }
        if (!esito.disponibile) {
            ftp.disconnect();
            // Sempre with nothing newer counts as success with nothing installed.
            esito.risultato = true;
            return esito;
        }
        // Every file arrives and is checked before any takes its place; all of them must fit.
        const QStorageInfo disco(cartella.root());
        // A QStorageInfo that is not valid skips the test. For example, 30 MB of files against 40
        // MB free fails whenever the kept-free margin is above 10 MB.
        if (disco.isValid() && esito.byte > disco.bytesAvailable() - FtpClient::kFreeSpaceMargin) {
            throw Errore_Controllo(
                QCoreApplication::translate("Versione",
                                            "%1 has no room for the new version: it needs %2 MB, %3 MB are "
                                            "free and %4 MB are kept free")
                    .arg(QDir::toNativeSeparators(cartella.root()))
                    .arg(esito.byte / (1024 * 1024))
                    .arg(disco.bytesAvailable() / (1024 * 1024))
                    .arg(FtpClient::kFreeSpaceMargin / (1024 * 1024)));
        }
        if (eventi != nullptr) {
            eventi->Totale(esito.byte);
        }
        for (const File_Programma& voce : controllo.file) {
            if (eventi != nullptr) {
                eventi->File(voce.nome, voce.byte);
            }
            // The "f-" name is rebuilt the same way in the install loop, which finds the file by
            // it.
            const QString locale = temporanea.filePath(QStringLiteral("f-") + voce.destinazione);
            log(QStringLiteral("Download of %1 (%2 bytes)").arg(voce.nome).arg(voce.byte));
            // The expected size is passed as the limit for the transfer; the size on disk is
            // checked again just below.
            ftp.retrieve(cartellaServer + voce.nome, locale, FtpClient::FileTime::Download, voce.byte);
            const qint64 byte = QFileInfo(locale).size();
            if (byte != voce.byte) {
                throw Errore_Controllo(
                    QCoreApplication::translate("Versione", "%1 has %2 bytes instead of %3")
                        .arg(voce.nome)
                        .arg(byte)
                        .arg(voce.byte));
            }
            const QString digest = Sha256_File(locale);
            // Compared as lowercase hex text, the form in which Sha256_File returns the digest.
            if (digest != QString::fromLatin1(voce.sha256.toHex())) {
                throw Errore_Controllo(
                    QCoreApplication::translate("Versione", "%1 does not match its SHA-256 (it has %2)")
                        .arg(voce.nome, digest));
            }
        }
        // No more transfers follow, so the connection closes before the local renames.
        ftp.disconnect();
        QList<File_Programma> ordine = controllo.file;
        // The new program file last: it waits only when everything else is in place.
        std::stable_partition(ordine.begin(), ordine.end(), [](const File_Programma& f) {
            return f.destinazione.compare(QString::fromLatin1(InstallFolder::kNewProgramFile),
                                          Qt::CaseInsensitive) != 0;
        });
        for (const File_Programma& voce : std::as_const(ordine)) {
            const QString locale = temporanea.filePath(QStringLiteral("f-") + voce.destinazione);
            QFile installato(locale);
            // Read/write for the owner and read for everyone else; the execute bits are added only
            // for files marked executable.
            QFileDevice::Permissions permessi = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther;
            if (voce.eseguibile) {
                permessi |= QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                            QFileDevice::ExeOther;
            }
            // Set on the temporary copy before the rename, so the file arrives in place already
            // carrying these permissions.
            installato.setPermissions(permessi);
            const QString destinazione = cartella.path(voce.destinazione);
            // A rename failure throws with the destination path and the system's message.
            const QString errore = Rinomina(locale, destinazione);
            if (!errore.isEmpty()) {
                throw Errore_Controllo(
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(destinazione), errore));
            }
            esito.installati << destinazione;
            log(QStringLiteral("Installed %1").arg(QDir::toNativeSeparators(destinazione)));
        }
        log(QStringLiteral("Version %1 is ready: it takes over when the program closes")
                .arg(controllo.versione));
        // Reached only when every file has been renamed into place.
        esito.risultato = true;
    } catch (const FtpError& e) {
        ftp.disconnect();
        esito.errore = e.message();
        esito.guasto = e.kind();
    } catch (const Errore_Controllo& e) {
        ftp.disconnect();
        esito.errore = e.Testo();
    } catch (const Errore_Firma& e) {
        ftp.disconnect();
        esito.firmaRifiutata = true;
        esito.errore = e.Testo();
    }
    // Any recorded error forces risultato to false and writes a "Failed" line to the log.
    if (!esito.errore.isEmpty()) {
        esito.risultato = false;
        log(QStringLiteral("Failed: %1").arg(esito.errore));
    }
    return esito;
}

}  // namespace velmora
