/*
 * Keeps the send marks of each order as small files in a folder. Scrivi writes either mark through
 * QSaveFile and then syncs the folder, and Leggi_Nomi parses the Testo= and Pdf= lines back. The
 * public functions only build the path from folder, base name and suffix. In_Corso lists the
 * pending marks, so that each can be read with Leggi_In_Corso and then dropped with
 * Togli_In_Corso.
 */
#include "output/Registro_Invii.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velmora::registro_invii {

namespace {

// Suffixes appended to the base name; In_Corso strips kInCorso by its length, so "A12.invio" gives
// "A12".
const QString kInCorso = QStringLiteral(".invio");
const QString kInviato = QStringLiteral(".inviato");

// The folder's entries forced to disk, so that a renamed file keeps its name after a power cut.
void Cartella_Su_Disco(const QString& cartella) {
#ifdef Q_OS_UNIX
    // A folder that cannot be opened is passed over silently: the mark itself is already committed
    // by then.
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(cartella);
#endif
}

void Scrivi(const QString& percorso, const std::optional<Nomi_Remoti>& remoti) {
    QByteArray testo;
    // Without remote names the mark is an empty file, which Leggi_Nomi reads back as no names.
    if (remoti) {
        testo = "Testo=" + remoti->testo.toUtf8() + "\nPdf=" + remoti->pdf.toUtf8() + "\n";
    }
    // QSaveFile forces the bytes to disk before it renames the file into place.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size() || !file.commit()) {
        throw std::runtime_error(QCoreApplication::translate("Registro_Invii", "Cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(percorso), file.errorString())
                                     .toStdString());
    }
    // Reached only after commit succeeded, so it is the rename into place that gets flushed.
    Cartella_Su_Disco(QFileInfo(percorso).absolutePath());
}

std::optional<Nomi_Remoti> Leggi_Nomi(const QByteArray& testo) {
    Nomi_Remoti nomi;
    for (const QByteArray& riga : testo.split('\n')) {
        // Trimming drops a trailing CR and blanks, so CR LF lines still match; a key met twice
        // keeps its last value.
        const QString r = QString::fromUtf8(riga).trimmed();
        if (r.startsWith(QLatin1String("Testo="))) {
            nomi.testo = r.mid(6);
        } else if (r.startsWith(QLatin1String("Pdf="))) {
            nomi.pdf = r.mid(4);
        }
    }
    // Both names are required: a mark holding only one of them counts as holding none.
    if (nomi.testo.isEmpty() || nomi.pdf.isEmpty()) {
        return std::nullopt;
    }
    return nomi;
}

}  // namespace

QString Percorso_In_Corso(const QString& cartella, const QString& nome) {
    return QDir(cartella).filePath(nome + kInCorso);
}

QString Percorso_Inviato(const QString& cartella, const QString& nome) {
    return QDir(cartella).filePath(nome + kInviato);
}

void Scrivi_In_Corso(const QString& cartella, const QString& nome, const std::optional<Nomi_Remoti>& remoti) {
    Scrivi(Percorso_In_Corso(cartella, nome), remoti);
}

std::optional<std::optional<Nomi_Remoti>> Leggi_In_Corso(const QString& cartella, const QString& nome) {
    QFile file(Percorso_In_Corso(cartella, nome));
    if (!file.open(QIODevice::ReadOnly)) {
        // An outer nullopt means no mark could be opened; an engaged result holding nullopt is a
        // mark written before the remote names were known.
        return std::nullopt;
    }
    return Leggi_Nomi(file.readAll());
}

QStringList In_Corso(const QString& cartella) {
    QStringList nomi;
    const QStringList file =
        QDir(cartella).entryList({QStringLiteral("*") + kInCorso}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& f : file) {
        nomi << f.left(f.size() - kInCorso.size());
    }
    return nomi;
}

void Togli_In_Corso(const QString& cartella, const QString& nome) {
    // A mark already gone is no error, and the folder is synced only when something was removed.
    if (QFile::remove(Percorso_In_Corso(cartella, nome))) {
        Cartella_Su_Disco(cartella);
    }
}

void Scrivi_Inviato(const QString& cartella, const QString& nome, const Nomi_Remoti& remoti) {
    Scrivi(Percorso_Inviato(cartella, nome), remoti);
}

std::optional<Nomi_Remoti> Leggi_Inviato(const QString& cartella, const QString& nome) {
    QFile file(Percorso_Inviato(cartella, nome));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return Leggi_Nomi(file.readAll());
}

}  // namespace velmora::Registro_Invii
