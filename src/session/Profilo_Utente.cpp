/*
 * Reads and writes the language kept in the user profile file of the installation folder. Reading
 * parses the section Utente through the settings helpers; writing walks the raw bytes line by line
 * so that only the Lingua line changes or is added, then writes through QSaveFile. Both accept
 * only positions 0 to kLingue - 1.
 */
#include "session/Profilo_Utente.h"

#include <QFile>
#include <QSaveFile>

#include "platform/files/SettingsFile.h"

namespace velmora {

namespace {

// Number of languages; valid positions run from 0 to 3.
constexpr int kLingue = 4;

// `letto` tells a file that could not be opened from an empty one, since both return empty bytes.
QByteArray Leggi_File(const QString& percorso, bool* letto) {
    QFile file(percorso);
    *letto = file.open(QIODevice::ReadOnly);
    return *letto ? file.readAll() : QByteArray();
}

// QSaveFile writes to a temporary file and commit puts it in place of the profile; a failed write
// makes commit return false and leaves the old file.
bool Scrivi_File(const QString& percorso, const QByteArray& byte) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(byte);
    return file.commit();
}

}  // namespace

std::optional<int> Lingua_Profilo(const InstallFolder& cartella) {
    bool letto = false;
    const QByteArray byte = Leggi_File(cartella.path(QString::fromLatin1(InstallFolder::kProfile)), &letto);
    if (!letto) {
        return std::nullopt;
    }
    const QHash<QString, QString> utente =
        readSettingsSection(decodeSettingsText(byte), QStringLiteral("Utente"));
    bool ok = false;
    const int lingua = utente.value(QStringLiteral("lingua")).trimmed().toInt(&ok);
    // Example: a value of " 2 " trims to 2 and is kept; "4", "-1" or "x" give none.
    if (!ok || lingua < 0 || lingua >= kLingue) {
        return std::nullopt;
    }
    return lingua;
}

bool Salva_Lingua_Profilo(const InstallFolder& cartella, int lingua) {
    const QString percorso = cartella.path(QString::fromLatin1(InstallFolder::kProfile));
    bool letto = false;
    QByteArray byte = Leggi_File(percorso, &letto);
    // No readable profile returns false; a language out of range returns true with nothing
    // written.
    if (!letto || lingua < 0 || lingua >= kLingue) {
        return letto;
    }
    // New lines take the file's own ending: CRLF as soon as the file holds one, otherwise LF.
    const QByteArray fine = byte.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const QByteArray nuova = QByteArrayLiteral("Lingua=") + QByteArray::number(lingua);
    // Walks the lines; the end of the section Utente is after its last line that is not blank.
    bool inUtente = false;
    qsizetype fineUtente = -1;
    qsizetype inizio = 0;
    while (inizio < byte.size()) {
        const qsizetype a = byte.indexOf('\n', inizio);
        // `dopo` is the offset just past this line's newline, or the end of the file for a last
        // line without one; `riga` holds the line without its LF and CR.
        const qsizetype dopo = a < 0 ? byte.size() : a + 1;
        QByteArray riga = byte.mid(inizio, (a < 0 ? byte.size() : a) - inizio);
        if (riga.endsWith('\r')) {
            riga.chop(1);
        }
        const QByteArray pulita = riga.trimmed();
        if (pulita.startsWith('[')) {
            // Any section header switches the state; `fineUtente` starts right after the [Utente]
            // line so that an empty section gets the key just below it.
            inUtente = pulita.compare("[Utente]", Qt::CaseInsensitive) == 0;
            if (inUtente) {
                fineUtente = dopo;
            }
        } else if (inUtente && !pulita.isEmpty()) {
            const qsizetype uguale = pulita.indexOf('=');
            if (uguale > 0 && pulita.left(uguale).trimmed().compare("Lingua", Qt::CaseInsensitive) == 0) {
                // The same value already stored writes nothing.
                if (pulita.mid(uguale + 1).trimmed() == QByteArray::number(lingua)) {
                    return true;
                }
                // Only the line's own bytes are replaced, its ending stays. Example: "  Lingua =
                // 1\r\n" becomes "Lingua=2\r\n", leading spaces included.
                byte.replace(inizio, riga.size(), nuova);
                return Scrivi_File(percorso, byte);
            }
            // Moves past each non-blank line of the section, so blank lines after its last key
            // stay below the added key.
            fineUtente = dopo;
        }
        inizio = dopo;
    }
    if (fineUtente < 0) {
        // No section Utente: it is added at the end.
        if (!byte.isEmpty() && !byte.endsWith('\n')) {
            byte += fine;
        }
        byte += QByteArrayLiteral("[Utente]") + fine + nuova + fine;
    } else {
        QByteArray aggiunta = nuova + fine;
        // The section's last line may be the file's last with no newline. Example:
        // "[Utente]\nNome=X" gives fineUtente at the end, the byte before it is 'X', and
        // "\nLingua=1\n" is inserted.
        if (byte.at(fineUtente - 1) != '\n') {
            aggiunta.prepend(fine);
        }
        byte.insert(fineUtente, aggiunta);
    }
    return Scrivi_File(percorso, byte);
}

}  // namespace velmora
