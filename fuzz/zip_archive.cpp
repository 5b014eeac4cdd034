// A zip archive from the supplier's server (database and news archives, with their password;
// the database client archive, without), unpacked into a scratch folder as the program unpacks
// them. Beyond not crashing, the extractor must never write outside the folder it was given.
#include "Bersaglio.h"

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QFileInfo>

#include "platform/files/ZipExtractor.h"
#include "updates/Offerte.h"

using namespace velmora;

namespace {

[[noreturn]] void Violazione(const QString& testo) {
    std::fprintf(stderr, "zip_archive: %s\n", qPrintable(testo));
    std::abort();
}

void Estrai(const QString& archivio, const QString& nome, ZipExtractor::FolderPaths modo,
            const QString& password) {
    const QString destinazione = fuzz::Cartella_Vuota(QStringLiteral("zip/") + nome + QStringLiteral("/dentro"));
    const QString sopra = QFileInfo(destinazione).path();
    ZipExtractor estrattore;
    estrattore.setFolderPaths(modo);
    qint64 fatto = -1;
    qint64 totale = -1;
    const ZipResult esito = estrattore.extractAll(
        archivio, destinazione, [](const QString&) { return true; }, password,
        [&fatto, &totale](qint64 d, qint64 t) {
            fatto = d;
            totale = t;
        });
    const QString prefisso = QDir(destinazione).canonicalPath() + QLatin1Char('/');
    for (const QString& scritto : esito.written) {
        if (!QFileInfo(scritto).canonicalFilePath().startsWith(prefisso)) {
            Violazione(QStringLiteral("wrote outside the folder: ") + scritto);
        }
    }
    // Only the destination folder may be in the folder around it.
    const QStringList accanto = QDir(sopra).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (accanto != QStringList{QStringLiteral("dentro")}) {
        Violazione(QStringLiteral("left beside the folder: ") + accanto.join(QLatin1Char(' ')));
    }
    if (esito.ok && fatto != totale) {
        Violazione(QStringLiteral("success with %1 of %2 bytes reported").arg(fatto).arg(totale));
    }
    if (!esito.ok && esito.error.isEmpty()) {
        Violazione(QStringLiteral("failure without a message"));
    }
}

}  // namespace

VELMORA_FUZZ_TARGET(zip_archive) {
    const QString cartella = fuzz::Cartella_Vuota(QStringLiteral("zip"));
    const QString archivio = cartella + QStringLiteral("/archivio.zip");
    fuzz::Scrivi_File(archivio, fuzz::Ingresso(dati, byte));
    Estrai(archivio, QStringLiteral("protetto"), ZipExtractor::FolderPaths::Drop,
           QString::fromLatin1(kPasswordArchivi));
    Estrai(archivio, QStringLiteral("cartelle"), ZipExtractor::FolderPaths::Recreate, QString());
    return 0;
}
