#pragma once

// A measurement taken in a process of its own (a fresh start for every run): the child prints one
// line "seconds rows peak-kB", the parent starts it and reads that line back.

#include <cstdio>
#include <optional>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace velmora::banco {

struct Misura {
    double secondi = 0;
    long long righe = 0;
    long piccoKb = 0;
};

// The child's side: its one line on standard output.
inline void Stampa_Misura(const Misura& m) {
    std::printf("%.3f %lld %ld\n", m.secondi, m.righe, m.piccoKb);
}

// The parent's side: runs this program again with `argomenti` and reads its line; nothing when
// the child fails or prints something else.
inline std::optional<Misura> Figlio(const QStringList& argomenti) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QCoreApplication::applicationFilePath(), argomenti);
    if (!processo.waitForFinished(-1) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        return std::nullopt;
    }
    const QStringList campi = QString::fromLatin1(processo.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (campi.size() != 3) {
        return std::nullopt;
    }
    return Misura{campi[0].toDouble(), campi[1].toLongLong(), campi[2].toLong()};
}

}  // namespace velmora::banco
