#pragma once

#include <QString>
#include <QStringList>

#include "platform/system/Boxes.h"
#include "platform/files/InstallFolder.h"

namespace velmora {

// The replacement script that puts a waiting new program file in the place of the running program
// file (at its path) once the running program has ended, deletes itself, and deletes the folder's
// client library when FB2.zip waits.
struct Sostituzione {
    // The script's lines for the running program file P and the script S.
    static QStringList Righe_Script(const QString& programma, const QString& script,
                                    const InstallFolder& cartella, qint64 pid);
    // The script's path: beside the running program file.
    static QString Percorso_Script(const QString& programma);

    // Prepara_Sostituzione: writes the script (replacing an old one) and starts it detached.
    // Returns an error text, empty when the script runs.
    static QString Prepara_Sostituzione(const QString& programma, const InstallFolder& cartella, qint64 pid);

    // The script's bytes: on Windows the single-byte code page (Windows-1252) with CR LF, elsewhere
    // the system's encoding (which the shell reads file names in) with LF.
    static QByteArray Testo_Script(const QStringList& righe);

    // The main window's close handler: when a new program file waits and no script has been
    // written in this run (`pronta`), writes and starts it and sets `pronta`; a failure is shown
    // and tried again at the next close. When the running program's folder cannot be written (an
    // installed package), nothing is shown: the waiting file is removed and the log says why.
    static void FormClose(bool& pronta, const InstallFolder& cartella, Boxes& boxes, const QString& programma,
                          qint64 pid);
};

}  // namespace velmora
