// Replays fuzz inputs as plain inputs, without the fuzzer runtime:
//
//     fuzz_replay TARGET FILE_OR_FOLDER...
//
// Every file (folders are walked) is read and handed to the target once, in name order. Ends
// with status 1 when the target is unknown or no input was found, so that a corpus that went
// missing fails its test; a reader that crashes or hangs on an input fails it too.
#include <cstdio>
#include <map>
#include <string>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "Bersaglio.h"

namespace velmora::fuzz {

namespace {

std::map<std::string, Funzione>& Bersagli() {
    static std::map<std::string, Funzione> b;
    return b;
}

}  // namespace

bool Registra(const char* nome, Funzione funzione) {
    Bersagli()[nome] = funzione;
    return true;
}

}  // namespace velmora::fuzz

int main(int argc, char** argv) {
    using namespace velmora::fuzz;
    if (argc < 3 || !Bersagli().count(argv[1])) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE_OR_FOLDER...\ntargets:");
        for (const auto& [nome, funzione] : Bersagli()) {
            std::fprintf(stderr, " %s", nome.c_str());
        }
        std::fprintf(stderr, "\n");
        return 1;
    }
    const Funzione funzione = Bersagli()[argv[1]];
    QStringList file;
    for (int i = 2; i < argc; ++i) {
        const QString percorso = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(percorso).isDir()) {
            QStringList dentro;
            QDirIterator it(percorso, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                dentro << it.next();
            }
            dentro.sort();
            file << dentro;
        } else {
            file << percorso;
        }
    }
    for (const QString& percorso : std::as_const(file)) {
        QFile in(percorso);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(percorso));
            return 1;
        }
        const QByteArray dati = in.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(percorso));
        funzione(reinterpret_cast<const std::uint8_t*>(dati.constData()), static_cast<std::size_t>(dati.size()));
    }
    std::printf("%s: %lld inputs replayed\n", argv[1], static_cast<long long>(file.size()));
    return file.isEmpty() ? 1 : 0;
}
