/*
 * Checks InstallFolder and the Windows-1252 helpers against real temporary folders. A relative
 * name is matched to an existing file or folder whatever its case, and a name with no match is
 * joined to the root as spelled. The admin marker is looked for beside the root, and the root
 * comes from VELMORA_HOME or else the home folder. Text round-trips through the code page, with
 * unmappable characters turned into '?'.
 */
#include "platform/files/InstallFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/files/Cp1252.h"

using velmora::InstallFolder;

namespace {

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(InstallFolder, FixedNamesIgnoreCaseAndNewNamesKeepTheirSpelling) {
    QTemporaryDir parent;
    const QString root = parent.filePath(QStringLiteral("VELMORA"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/images")));
    Touch(root + QStringLiteral("/dati.idb"));
    Touch(root + QStringLiteral("/images/ab-1.jpg"));
    Touch(parent.filePath(QStringLiteral("amministratore.txt")));

    const InstallFolder folder(root);
    EXPECT_EQ(folder.path(QStringLiteral("DATI.IDB")), root + QStringLiteral("/dati.idb"));
    EXPECT_TRUE(folder.exists(QStringLiteral("DATI.IDB")));
    EXPECT_EQ(folder.path(QStringLiteral("IMAGES/AB-1.JPG")), root + QStringLiteral("/images/ab-1.jpg"));
    // No file matches, so the name keeps its own spelling under the root.
    EXPECT_EQ(folder.path(QStringLiteral("AGGNEW.TXT")), root + QStringLiteral("/AGGNEW.TXT"));
    EXPECT_FALSE(folder.exists(QStringLiteral("AGGNEW.TXT")));
    // The marker file is looked for in the root's parent, not in the root.
    EXPECT_EQ(folder.adminMarkerPath(), parent.filePath(QStringLiteral("amministratore.txt")));

    EXPECT_TRUE(folder.remove(QStringLiteral("Dati.Idb")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/dati.idb")));
    // Removing a name that no longer exists still reports success.
    EXPECT_TRUE(folder.remove(QStringLiteral("DATI.IDB")));  // nothing left to remove
}

TEST(InstallFolder, EnvironmentNamesTheFolder) {
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("VELMORA_HOME");
    qputenv("VELMORA_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(InstallFolder::fromEnvironment().root(), QDir(dir.path()).absolutePath());
    qunsetenv("VELMORA_HOME");
    EXPECT_EQ(InstallFolder::fromEnvironment().root(), QDir::homePath() + QStringLiteral("/VELMORA"));
    // Restores the variable only when it held a value before the test.
    if (!saved.isEmpty()) {
        qputenv("VELMORA_HOME", saved);
    }
}

TEST(Cp1252, RoundTripAndUnmappable) {
    const QString text = QStringLiteral("àèéìòù €‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ÿ");
    bool lossless = false;
    const QByteArray bytes = velmora::toCp1252(text, &lossless);
    EXPECT_TRUE(lossless);
    // One byte per character, so every character found a byte.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(velmora::fromCp1252(bytes), text);
    EXPECT_EQ(static_cast<unsigned char>(velmora::toCp1252(QStringLiteral("€")).at(0)), 0x80);
    // Ж has no Windows-1252 byte: it becomes '?' and lossless turns false.
    EXPECT_EQ(velmora::toCp1252(QStringLiteral("Жx"), &lossless), QByteArray("?x"));
    EXPECT_FALSE(lossless);
}

}  // namespace
