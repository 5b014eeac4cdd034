#include "shell/Sostituzione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/system/ChildProcesses.h"
#include "platform/files/Cp1252.h"
#include "updates/Versione.h"

namespace velmora {

namespace {

QString Quoted(const QString& path) {
#ifdef Q_OS_WIN
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
#else
    QString escaped = path;
    escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
#endif
}

}  // namespace

QString Sostituzione::Percorso_Script(const QString& programma) {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("delapp.bat");
#else
    const QString name = QStringLiteral("delapp.sh");
#endif
    return QFileInfo(programma).absolutePath() + QLatin1Char('/') + name;
}

QStringList Sostituzione::Righe_Script(const QString& programma, const QString& script,
                                       const InstallFolder& cartella, qint64 pid) {
    // The new program takes the place of the running program file, at its path, wherever that
    // is: a program started from another folder than the installation folder is the one the user
    // starts again.
    const QString nuovo = cartella.path(QString::fromLatin1(InstallFolder::kNewProgramFile));
#ifdef Q_OS_WIN
    Q_UNUSED(pid);
    return {
        QStringLiteral(":inizio"),
        QStringLiteral("del ") + quoted(programma),
        QStringLiteral("IF EXIST ") + quoted(programma) + QStringLiteral(" GOTO inizio"),
        QStringLiteral("move /Y ") + quoted(nuovo) + QLatin1Char(' ') + quoted(programma),
        QStringLiteral("del ") + quoted(script),
        QStringLiteral("IF EXIST \"FB2.zip\" del GDS32.Dll"),
    };
#else
    // Here a running program's file can be replaced under it; the script waits for the program to
    // end all the same, and the rename replaces the file in one step, so that a failed rename
    // leaves the old program in place rather than none.
    return {
        QStringLiteral("#!/bin/sh"),
        QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 0.1; done").arg(pid),
        QStringLiteral("mv -f %1 %2").arg(Quoted(nuovo), Quoted(programma)),
        QStringLiteral("rm -f %1").arg(Quoted(script)),
        QStringLiteral("if [ -e \"FB2.zip\" ]; then rm -f %1; fi")
            .arg(QString::fromLatin1(InstallFolder::kClientLibrary)),
    };
#endif
}

QByteArray Sostituzione::Testo_Script(const QStringList& righe) {
#ifdef Q_OS_WIN
    const QString eol = QStringLiteral("\r\n");
    return toCp1252(righe.join(eol) + eol);
#else
    const QString eol = QStringLiteral("\n");
    return (righe.join(eol) + eol).toLocal8Bit();
#endif
}

QString Sostituzione::Prepara_Sostituzione(const QString& programma, const InstallFolder& cartella,
                                           qint64 pid) {
    const QString script = Percorso_Script(programma);
    const QStringList righe = Righe_Script(programma, script, cartella, pid);
    QFile::remove(script);
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return QStringLiteral("Cannot create %1: %2").arg(script, file.errorString());
    }
    const QByteArray bytes = Testo_Script(righe);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return QStringLiteral("Cannot write %1: %2").arg(script, file.errorString());
    }
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    keepFilesFromChildProcesses();
#ifdef Q_OS_WIN
    const bool started = QProcess::startDetached(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), script},
                                                 QFileInfo(script).absolutePath());
#else
    const bool started =
        QProcess::startDetached(QStringLiteral("/bin/sh"), {script}, QFileInfo(script).absolutePath());
#endif
    if (!started) {
        return QStringLiteral("Cannot start %1").arg(script);
    }
    return QString();
}

void Sostituzione::FormClose(bool& pronta, const InstallFolder& cartella, Boxes& boxes,
                             const QString& programma, qint64 pid) {
    const QString nuovo = QString::fromLatin1(InstallFolder::kNewProgramFile);
    if (pronta || !cartella.exists(nuovo)) {
        return;
    }
    if (!Cartella_Scrivibile(QFileInfo(programma).absolutePath())) {
        // An installed package: its program is replaced by the system's package manager, never
        // here. The waiting file can never be used.
        cartella.remove(nuovo);
        Scrivi_Log(cartella, QStringLiteral("%1 removed: %2 cannot be written, program updates come from the "
                                            "system's package manager")
                                 .arg(nuovo, QDir::toNativeSeparators(QFileInfo(programma).absolutePath())));
        return;
    }
    const QString errore = Prepara_Sostituzione(programma, cartella, pid);
    if (!errore.isEmpty()) {
        boxes.error(errore);
        return;
    }
    pronta = true;
}

}  // namespace velmora
