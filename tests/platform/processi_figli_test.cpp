// A program started while the database is open does not keep the database from the next start.
#include "platform/system/ChildProcesses.h"

#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Esegui_Cli.h"
#include "platform/db/Database.h"

namespace velmora {
namespace {

// Whether another process (velmora-cli) can open the database in the folder.
bool Apribile_Da_Altri(const QString& cartella, QString* errore) {
    test::Opzioni_Cli opzioni;
    opzioni.attesaMs = 60000;
    const test::Esito_Cli info = test::Esegui_Cli_In(cartella, {QStringLiteral("info")}, opzioni);
    *errore = info.err;
    return info.codice == 0;
}

TEST(ProcessiFigli, AProgramStartedWhileTheDatabaseIsOpenDoesNotHoldIt) {
    for (const bool marcati : {false, true}) {
        SCOPED_TRACE(marcati ? "files marked" : "files not marked");
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("DATI.IDB"));
        {
            db::Connection crea;
            crea.create(percorso);
        }
        db::Connection db;
        db.open(percorso);
        if (marcati) {
            keepFilesFromChildProcesses();
        }
        // A viewer the shell starts, still running after the program has let go of the database.
        qint64 pid = 0;
        ASSERT_TRUE(
            QProcess::startDetached(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, QString(), &pid));
        db.close();
        QString errore;
        const bool apribile = Apribile_Da_Altri(cartella.path(), &errore);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        // Without the mark the child holds the engine's files: this is the fault the mark mends.
        EXPECT_EQ(apribile, marcati) << errore.toStdString();
    }
}

}  // namespace
}  // namespace velmora
