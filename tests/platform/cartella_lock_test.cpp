// The embedded engine's private lock folder under the temporary folder: used only when it is a
// real folder of this user with mode 0700, never one that another user made first.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/LockFolder.h"

namespace velmora {
namespace {

struct Stato {
    bool cartella = false;
    uid_t proprietario = 0;
    mode_t modo = 0;
};

Stato Stato_Di(const QString& percorso) {
    struct stat info = {};
    if (::lstat(QFile::encodeName(percorso).constData(), &info) != 0) {
        return {};
    }
    return {S_ISDIR(info.st_mode), info.st_uid, static_cast<mode_t>(info.st_mode & 07777)};
}

TEST(CartellaLock, ThePrivateFolderIsUsedOnlyWhenItIsOurOwnAndClosed) {
    QTemporaryDir base;
    // A default lock folder that cannot be used: its parent does not exist.
    const QString standard = base.filePath(QStringLiteral("assente/firebird"));
    const QString privata = base.filePath(QStringLiteral("velmora-firebird-%1").arg(::getuid()));
    const QByteArray privataC = QFile::encodeName(privata);

    enum class Preparazione { Nessuna, Nostra0700, Nostra0777, AltroUtente, Collegamento };
    const struct {
        const char* nome;
        Preparazione prima;
        bool privataUsata;
    } casi[] = {
        {"missing: made with 0700", Preparazione::Nessuna, true},
        {"ours with 0700", Preparazione::Nostra0700, true},
        {"ours but open to others", Preparazione::Nostra0777, false},
        {"made by another user", Preparazione::AltroUtente, false},
        {"a link to a folder of ours", Preparazione::Collegamento, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(privata);
        QDir(privata).removeRecursively();
        switch (c.prima) {
            case Preparazione::Nessuna:
                break;
            case Preparazione::Nostra0700:
                ASSERT_EQ(::mkdir(privataC.constData(), 0700), 0);
                break;
            case Preparazione::Nostra0777:
                ASSERT_EQ(::mkdir(privataC.constData(), 0700), 0);
                ASSERT_EQ(::chmod(privataC.constData(), 0777), 0);
                break;
            case Preparazione::AltroUtente:
                // Another user got there first (as root the test can give it away).
                if (::getuid() != 0) {
                    GTEST_SKIP() << "needs root to make a folder of another user";
                }
                ASSERT_EQ(::mkdir(privataC.constData(), 0700), 0);
                ASSERT_EQ(::chown(privataC.constData(), 4242, 4242), 0);
                break;
            case Preparazione::Collegamento: {
                const QString nostra = base.filePath(QStringLiteral("altrove"));
                QDir(nostra).removeRecursively();
                ASSERT_EQ(::mkdir(QFile::encodeName(nostra).constData(), 0700), 0);
                ASSERT_TRUE(QFile::link(nostra, privata));
                break;
            }
        }
        const Stato primaDi = Stato_Di(privata);
        const QString scelta = db::lockFolderFor(standard, base.path());
        ASSERT_FALSE(scelta.isEmpty());
        const Stato usata = Stato_Di(scelta);
        EXPECT_TRUE(usata.cartella);
        EXPECT_EQ(usata.proprietario, ::getuid());
        EXPECT_EQ(usata.modo, 0700u);
        if (c.privataUsata) {
            EXPECT_EQ(scelta, privata);
        } else {
            EXPECT_NE(scelta, privata);
            EXPECT_TRUE(QFileInfo(scelta).fileName().startsWith(QStringLiteral("velmora-firebird-")));
            // What someone else left there is not touched.
            const Stato dopo = Stato_Di(privata);
            EXPECT_EQ(dopo.proprietario, primaDi.proprietario);
            EXPECT_EQ(dopo.modo, primaDi.modo);
            QDir(scelta).removeRecursively();
        }
    }
}

TEST(CartellaLock, AUsableDefaultFolderIsKeptAndNoFolderAtAllIsAnError) {
    QTemporaryDir base;
    EXPECT_TRUE(db::lockFolderFor(base.path(), base.path()).isEmpty());
    // Neither the default folder nor the temporary folder can take a folder of ours.
    const QString altrove = base.filePath(QStringLiteral("assente"));
    EXPECT_THROW(db::lockFolderFor(altrove + QStringLiteral("/firebird"), altrove), db::DatabaseError);
}

}  // namespace
}  // namespace velmora
