/*
 * Shared helpers for the fuzz targets: one scratch folder per process, made on first use and
 * removed by an exit handler, fresh empty subfolders inside it, and whole-file writes. Any failure
 * here prints a message to standard error and aborts, so a broken harness stops the run instead of
 * feeding the reader half-prepared files.
 */
#include "Bersaglio.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmora::fuzz {

namespace {

// A function-local static, so the exit handler can reach the pointer without capturing anything.
std::unique_ptr<QTemporaryDir>& Cartella() {
    static std::unique_ptr<QTemporaryDir> c;
    return c;
}

[[noreturn]] void Ferma(const QString& testo) {
    std::fprintf(stderr, "fuzz harness: %s\n", qPrintable(testo));
    std::abort();
}

}  // namespace

QByteArray Ingresso(const std::uint8_t* dati, std::size_t byte) {
    return QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(byte));
}

QString Cartella_Lavoro() {
    std::unique_ptr<QTemporaryDir>& c = Cartella();
    // Only the first call creates the folder and registers the handler; later calls reuse the same
    // path.
    if (!c) {
        c = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velmora-fuzz-XXXXXX"));
        if (!c->isValid()) {
            Ferma(QStringLiteral("no scratch folder: ") + c->errorString());
        }
        // Removed when the process ends normally; libFuzzer ends with exit().
        std::atexit([] { Cartella().reset(); });
    }
    return c->path();
}

QString Cartella_Vuota(const QString& nome) {
    QDir dir(Cartella_Lavoro() + QLatin1Char('/') + nome);
    // A folder left over from the previous input is removed before being made again, so each input
    // starts empty.
    if (dir.exists() && !dir.removeRecursively()) {
        Ferma(QStringLiteral("cannot empty ") + dir.path());
    }
    if (!QDir().mkpath(dir.path())) {
        Ferma(QStringLiteral("cannot make ") + dir.path());
    }
    return dir.path();
}

void Scrivi_File(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    // A short write counts as a failure, since a partly written file would test a different input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contenuto) != contenuto.size()) {
        Ferma(QStringLiteral("cannot write ") + percorso);
    }
}

}  // namespace velmora::fuzz
