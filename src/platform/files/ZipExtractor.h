#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace velmora {

struct ZipResult {
    bool ok = false;
    // One line per problem, each naming the archive and the entry; empty when ok.
    QString error;
    // Full destination paths of the files put into place.
    QStringList written;
    // Full destination paths of existing files the caller chose to keep.
    QStringList kept;
    // Entry names, as stored in the archive, that were never written because they would land
    // outside the destination folder or are symbolic links.
    QStringList refused;
};

// Unpacks zip archives into a folder, recreating the folder paths stored in the archive, or
// (FolderPaths::Drop) writing every file directly into the folder.
//
// Every file is first unpacked into a temporary folder inside the destination folder and checked
// against the archive's CRC and stated size (reading stops as soon as an entry inflates past the
// size it states); only when every entry of the archive has read back whole are the
// files renamed into place, and when one of those renames fails the ones already done are undone
// (replaced files come back, new files and folders go). A damaged archive, a wrong password or a
// failed write therefore changes nothing in the folder: no file is replaced, no temporary file
// and no new folder is left behind. Entries with unsafe names are the exception: they are refused
// and reported, and the other entries are still unpacked.
class ZipExtractor {
public:
    enum class FolderPaths {
        Recreate,  // "a/b/c.txt" becomes destination/a/b/c.txt
        // "a/b/c.txt" becomes destination/c.txt; folder entries are skipped, and of two entries
        // with the same file name the later one wins, as when the files were unpacked in turn.
        // Names that could leave the folder are still refused.
        Drop,
    };

    void setFolderPaths(FolderPaths mode) { m_folderPaths = mode; }

    // Free space every extraction keeps on the disk: an entry whose size would not fit in the
    // destination's free space less this margin is refused (and so the whole archive), and no
    // entry may bring more bytes than it declares.
    static constexpr qint64 kFreeSpaceMargin = 64LL * 1024 * 1024;
    void setFreeSpaceMargin(qint64 bytes) { m_freeSpaceMargin = bytes; }
    FolderPaths folderPaths() const { return m_folderPaths; }

    // Asked with the full destination path of each entry whose file already exists; false keeps
    // the existing file. An empty function replaces existing files without asking.
    using ConfirmOverwrite = std::function<bool(const QString& destinationPath)>;

    // `password` opens entries protected by the traditional PKWARE encryption (text in the
    // Windows-1252 code page); empty means none. `progress` gets the uncompressed bytes handled
    // so far and the archive's total; the last call after a successful run has done == total.
    ZipResult extractAll(const QString& archivePath, const QString& destinationFolder,
                         ConfirmOverwrite confirmOverwrite, const QString& password = QString(),
                         std::function<void(qint64 done, qint64 total)> progress = {});

private:
    FolderPaths m_folderPaths = FolderPaths::Recreate;
    qint64 m_freeSpaceMargin = kFreeSpaceMargin;
};

}  // namespace velmora
