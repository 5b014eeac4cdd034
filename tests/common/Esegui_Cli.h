#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace velmora::test {

// What a run of velmora-cli gave back.
struct Esito_Cli {
    int codice = -1;          // exit code; -1 when the process did not end by itself
    bool interrotto = false;  // ended by a signal (killed, or it stopped itself with SIGKILL)
    QString out;
    QString err;
};

// How to run it: what goes to its standard input, which variables of the environment it gets
// on top of this process's (`ambiente`) or without (`senza`), how long to wait, and an optional
// program in front of it (a wrapper that takes the command line as its arguments).
struct Opzioni_Cli {
    QByteArray ingresso;
    QMap<QString, QString> ambiente;
    QStringList senza;
    int attesaMs = 120000;
    QString programma = QStringLiteral(VELMORA_CLI_PATH);
    QStringList prefisso;
};

// Runs velmora-cli (or `opzioni.programma`) with `argomenti` and waits for it to end.
inline Esito_Cli Esegui_Cli(const QStringList& argomenti, const Opzioni_Cli& opzioni = {}) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // A step to stop after is only ever the run's own choice.
    ambiente.remove(QStringLiteral("VELMORA_CLI_STOP_AFTER"));
    for (const QString& nome : opzioni.senza) {
        ambiente.remove(nome);
    }
    for (auto it = opzioni.ambiente.begin(); it != opzioni.ambiente.end(); ++it) {
        ambiente.insert(it.key(), it.value());
    }
    processo.setProcessEnvironment(ambiente);
    QStringList tutto = opzioni.prefisso;
    tutto << opzioni.programma << argomenti;
    const QString eseguibile = tutto.takeFirst();
    processo.start(eseguibile, tutto);
    EXPECT_TRUE(processo.waitForStarted(60000)) << eseguibile.toStdString();
    if (!opzioni.ingresso.isEmpty()) {
        processo.write(opzioni.ingresso);
    }
    processo.closeWriteChannel();
    EXPECT_TRUE(processo.waitForFinished(opzioni.attesaMs)) << argomenti.join(QLatin1Char(' ')).toStdString();
    Esito_Cli esito;
    esito.interrotto = processo.exitStatus() == QProcess::CrashExit;
    esito.codice = esito.interrotto ? -1 : processo.exitCode();
    esito.out = QString::fromUtf8(processo.readAllStandardOutput());
    esito.err = QString::fromUtf8(processo.readAllStandardError());
    return esito;
}

// The same on an installation folder: `--home home` in front of the arguments.
inline Esito_Cli Esegui_Cli_In(const QString& home, const QStringList& argomenti,
                               const Opzioni_Cli& opzioni = {}) {
    return Esegui_Cli(QStringList{QStringLiteral("--home"), home} + argomenti, opzioni);
}

// A run that stops itself with SIGKILL right after the named step (the command line's
// VELMORA_CLI_STOP_AFTER), as a power cut there would.
inline Opzioni_Cli Ferma_Dopo(const QString& passo, int attesaMs = 120000) {
    Opzioni_Cli opzioni;
    if (!passo.isEmpty()) {
        opzioni.ambiente.insert(QStringLiteral("VELMORA_CLI_STOP_AFTER"), passo);
    }
    opzioni.attesaMs = attesaMs;
    return opzioni;
}

}  // namespace velmora::test
