#include "platform/files/ZipExtractor.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <zip.h>

#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// Unix file type and mode bits, kept in the upper half of the external attributes by Unix zippers.
constexpr zip_uint32_t kUnixTypeMask = 0170000;
constexpr zip_uint32_t kUnixSymlink = 0120000;
constexpr zip_uint32_t kUnixExecutable = 0111;

constexpr qsizetype kChunk = 64 * 1024;

QString libzipText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// The path of an entry below the destination folder, as its parts, with "." and ".." resolved;
// nothing when the name could reach outside the folder.
std::optional<QStringList> safeParts(const QString& name) {
    QString path = name;
    // Archives made on Windows may separate folders with backslashes.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading "/" is an absolute path or a network share; a colon names a drive ("C:x" too) or,
    // on Windows, a hidden stream of another file.
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'))) {
        return std::nullopt;
    }
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            if (parts.isEmpty()) {
                return std::nullopt;
            }
            parts.removeLast();
            continue;
        }
        // Windows drops trailing dots and blanks from names, which would make ".. " or "..." climb.
        qsizetype kept = part.size();
        while (kept > 0 && (part[kept - 1] == QLatin1Char('.') || part[kept - 1] == QLatin1Char(' '))) {
            --kept;
        }
        if (kept == 0) {
            return std::nullopt;
        }
        parts << part;
    }
    return parts;
}

bool isSymlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixTypeMask) == kUnixSymlink;
}

bool isExecutable(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixExecutable) != 0;
}

// One run over one archive. Every file is first unpacked into a staging folder inside the
// destination (so on the same file system) and checked; only when all are good are they renamed
// into place. Each step of that last pass is recorded, so that a rename failing half-way can be
// undone: the files put into place go again, the ones they replaced come back.
class Extraction {
public:
    Extraction(zip_t* archive, const QString& archiveName, const QString& root, bool dropFolders,
               const ZipExtractor::ConfirmOverwrite& confirmOverwrite,
               const std::function<void(qint64, qint64)>& progress, ZipResult& result)
        : m_archive(archive),
          m_archiveName(archiveName),
          m_root(root),
          m_dropFolders(dropFolders),
          m_confirmOverwrite(confirmOverwrite),
          m_progress(progress),
          m_result(result) {}

    void run() {
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
                (stat.valid & ZIP_STAT_SIZE)) {
                // Zip64 sizes are stated in 64 bits: no real archive states more than fits here.
                if (stat.size > static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max() - m_total)) {
                    fail(QCoreApplication::translate(
                             "ZipExtractor", "%1: damaged archive: its entries state more than %2 bytes")
                             .arg(m_archiveName)
                             .arg(std::numeric_limits<qint64>::max()));
                    return;
                }
                m_total += static_cast<qint64>(stat.size);
            }
        }
        report();
        m_staging.emplace(m_root + QStringLiteral("/.unzip-XXXXXX"));
        if (!m_staging->isValid()) {
            fail(
                QCoreApplication::translate("ZipExtractor", "%1: cannot create a temporary folder in %2 (%3)")
                    .arg(m_archiveName, QDir::toNativeSeparators(m_root), m_staging->errorString()));
            return;
        }
        m_stagingName = QFileInfo(m_staging->path()).fileName();
        for (zip_int64_t i = 0; i < count && !m_failed; ++i) {
            entry(static_cast<zip_uint64_t>(i));
        }
        if (!m_failed) {
            putIntoPlace();
        }
        if (m_failed) {
            undo();
        } else {
            for (const Pending& pending : m_pending) {
                m_result.written << pending.destination;
            }
            m_done = m_total;
            report();
        }
    }

    const QStringList& errors() const { return m_errors; }

private:
    struct Pending {
        QString staged;
        QString destination;
        QString previous;     // where the file it replaces was moved aside; empty when none
        bool placed = false;  // the new file is at `destination`
    };

    void entry(zip_uint64_t index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            fail(QCoreApplication::translate("ZipExtractor", "entry %1: %2")
                     .arg(index)
                     .arg(libzipText(zip_get_error(m_archive))));
            return;
        }
        const QString name = QString::fromUtf8(stat.name);
        const qint64 size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(stat.size) : 0;
        const bool folder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        const std::optional<QStringList> parts = safeParts(name);
        if (!parts || (!folder && parts->isEmpty())) {
            refuse(name,
                   QCoreApplication::translate("ZipExtractor", "would land outside %1")
                       .arg(QDir::toNativeSeparators(m_root)),
                   size);
            return;
        }
        if (!parts->isEmpty() && parts->first() == m_stagingName) {
            refuse(name,
                   QCoreApplication::translate("ZipExtractor",
                                               "would land in the extraction's own temporary folder"),
                   size);
            return;
        }
        if (isSymlink(m_archive, index)) {
            refuse(name, QCoreApplication::translate("ZipExtractor", "is a symbolic link"), size);
            return;
        }
        if (folder) {
            if (!m_dropFolders) {
                planFolders(name, *parts);
            } else {
                m_done += size;
                report();
            }
            return;
        }
        QStringList folderParts = *parts;
        folderParts.removeLast();
        if (!m_dropFolders && !planFolders(name, folderParts)) {
            return;
        }
        const QString destination =
            m_root + QLatin1Char('/') + (m_dropFolders ? parts->last() : parts->join(QLatin1Char('/')));
        if (m_dropFolders) {
            // A later entry of the same file name replaces the earlier one.
            dropPending(destination);
        }
        const QFileInfo existing(destination);
        if (existing.isDir() && !existing.isSymLink()) {
            fail(entryText(name, QCoreApplication::translate(
                                     "ZipExtractor", "a folder of that name exists in the destination")));
            return;
        }
        if (existing.exists() || existing.isSymLink()) {
            if (m_confirmOverwrite && !m_confirmOverwrite(destination)) {
                m_result.kept << destination;
                m_done += size;
                report();
                return;
            }
        }
        unpack(index, stat, name, destination);
    }

    void unpack(zip_uint64_t index, const zip_stat_t& stat, const QString& name, const QString& destination) {
        const bool encrypted =
            (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        EntryPtr file(zip_fopen_index(m_archive, index, 0));
        if (!file) {
            zip_error_t* error = zip_get_error(m_archive);
            QString why;
            switch (zip_error_code_zip(error)) {
                case ZIP_ER_WRONGPASSWD:
                    why = QCoreApplication::translate("ZipExtractor", "wrong password");
                    break;
                case ZIP_ER_NOPASSWD:
                    why = QCoreApplication::translate(
                        "ZipExtractor", "the entry is protected by a password and none was given");
                    break;
                default:
                    why = QCoreApplication::translate("ZipExtractor", "cannot be read");
                    break;
            }
            fail(entryText(name, QStringLiteral("%1 (%2)").arg(why, libzipText(error))));
            return;
        }

        // An entry that would not fit is refused before a byte of it is written: the files
        // already staged count, as they are still on the disk.
        const qint64 declared = (stat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(stat.size) : -1;
        const QStorageInfo disk(m_root);
        const qint64 room = disk.isValid() ? disk.bytesAvailable() - freeSpaceMargin : -1;
        if (disk.isValid() && declared > room) {
            fail(entryText(name, QCoreApplication::translate(
                                     "ZipExtractor",
                                     "does not fit: it has %1 MB, %2 MB are free in %3 and %4 MB are "
                                     "kept free")
                                     .arg(declared / (1024 * 1024))
                                     .arg(disk.bytesAvailable() / (1024 * 1024))
                                     .arg(QDir::toNativeSeparators(m_root))
                                     .arg(freeSpaceMargin / (1024 * 1024))));
            return;
        }
        const QString stagedPath = m_staging->filePath(QString::number(m_staged++));
        QFile staged(stagedPath);
        if (!staged.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            fail(entryText(name, QCoreApplication::translate("ZipExtractor", "cannot create %1 (%2)")
                                     .arg(QDir::toNativeSeparators(stagedPath), staged.errorString())));
            return;
        }
        m_pending.push_back({stagedPath, destination, QString(), false});

        std::vector<char> buffer(kChunk);
        qint64 read = 0;
        for (;;) {
            // libzip checks the CRC when the last byte has been handed out: a damaged entry, or a
            // wrong password that slipped past the one-byte header check, fails only here.
            const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0) {
                const QString text = libzipText(zip_file_get_error(file.get()));
                fail(entryText(
                    name,
                    encrypted
                        ? QCoreApplication::translate("ZipExtractor", "wrong password or damaged data (%1)")
                              .arg(text)
                        : QCoreApplication::translate("ZipExtractor", "damaged data (%1)").arg(text)));
                return;
            }
            if (n == 0) {
                break;
            }
            if (declared >= 0 && read + n > declared) {
                fail(entryText(name, QCoreApplication::translate(
                                         "ZipExtractor", "damaged data (more than the %1 bytes it declares)")
                                         .arg(declared)));
                return;
            }
            if (staged.write(buffer.data(), n) != n) {
                fail(entryText(name, QCoreApplication::translate("ZipExtractor", "cannot write %1 (%2)")
                                         .arg(QDir::toNativeSeparators(stagedPath), staged.errorString())));
                return;
            }
            read += n;
            m_done += n;
            report();
        }
        if ((stat.valid & ZIP_STAT_SIZE) && read != static_cast<qint64>(stat.size)) {
            fail(entryText(
                name, QCoreApplication::translate("ZipExtractor", "damaged data (%1 bytes instead of %2)")
                          .arg(read)
                          .arg(static_cast<qint64>(stat.size))));
            return;
        }

        // The new file keeps the permissions of the one it replaces; a new one is readable by all.
        QFileDevice::Permissions permissions = QFileInfo::exists(destination)
                                                   ? QFile::permissions(destination)
                                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                         QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (isExecutable(m_archive, index)) {
            permissions |=
                QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        }
        staged.setPermissions(permissions);
        if (stat.valid & ZIP_STAT_MTIME) {
            staged.flush();
            staged.setFileTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(stat.mtime)),
                               QFileDevice::FileModificationTime);
        }
        staged.close();
        if (staged.error() != QFileDevice::NoError) {
            fail(entryText(name, QCoreApplication::translate("ZipExtractor", "cannot write %1 (%2)")
                                     .arg(QDir::toNativeSeparators(stagedPath), staged.errorString())));
        }
    }

    // Forgets an entry already unpacked for `destination`; its staged file goes.
    void dropPending(const QString& destination) {
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->destination == destination) {
                QFile::remove(it->staged);
                m_pending.erase(it);
                return;
            }
        }
    }

    // Notes the folders of `parts` below the root that must exist; they are made when the files
    // are put into place. A file standing where a folder must go is an error now.
    bool planFolders(const QString& name, const QStringList& parts) {
        QString path = m_root;
        for (const QString& part : parts) {
            path += QLatin1Char('/') + part;
            const QFileInfo info(path);
            if (info.isDir()) {
                continue;
            }
            if (info.exists() || info.isSymLink()) {
                fail(entryText(name,
                               QCoreApplication::translate("ZipExtractor", "%1 exists and is not a folder")
                                   .arg(QDir::toNativeSeparators(path))));
                return false;
            }
            if (!m_folders.contains(path)) {
                m_folders << path;
            }
        }
        return true;
    }

    static QString systemError(const std::error_code& error) {
        return QString::fromLocal8Bit(error.message());
    }

    void putIntoPlace() {
        for (const QString& folder : std::as_const(m_folders)) {
            if (QFileInfo(folder).isDir()) {
                continue;
            }
            if (!QDir().mkdir(folder)) {
                fail(QCoreApplication::translate("ZipExtractor", "%1: cannot create the folder %2")
                         .arg(m_archiveName, QDir::toNativeSeparators(folder)));
                return;
            }
            m_createdFolders << folder;
        }
        for (size_t i = 0; i < m_pending.size(); ++i) {
            Pending& pending = m_pending[i];
            const QFileInfo target(pending.destination);
            std::error_code error;
            // The file it replaces is moved aside, not overwritten, so that it can come back. A
            // folder is never moved: the rename below then fails.
            if (target.isSymLink() || (target.exists() && !target.isDir())) {
                const QString previous = m_staging->filePath(QStringLiteral("previous-%1").arg(i));
                std::filesystem::rename(fsPath(pending.destination), fsPath(previous), error);
                if (error) {
                    fail(QCoreApplication::translate("ZipExtractor", "%1: cannot replace %2 (%3)")
                             .arg(m_archiveName, QDir::toNativeSeparators(pending.destination),
                                  systemError(error)));
                    return;
                }
                pending.previous = previous;
            }
            std::filesystem::rename(fsPath(pending.staged), fsPath(pending.destination), error);
            if (error) {
                fail(QCoreApplication::translate("ZipExtractor", "%1: cannot write %2 (%3)")
                         .arg(m_archiveName, QDir::toNativeSeparators(pending.destination),
                              systemError(error)));
                return;
            }
            pending.placed = true;
        }
    }

    // Puts the destination back as it was: new files go, replaced files come back, new folders
    // go. A replaced file that cannot come back stays in the staging folder, which is then kept
    // and named in the error.
    void undo() {
        bool keepStaging = false;
        for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
            std::error_code error;
            if (!it->previous.isEmpty()) {
                // Renaming over the new file takes it away in the same step.
                std::filesystem::rename(fsPath(it->previous), fsPath(it->destination), error);
                if (error) {
                    keepStaging = true;
                    m_errors << QStringLiteral(
                                    "%1: the previous %2 could not be put back; it is kept as %3 (%4)")
                                    .arg(m_archiveName, QDir::toNativeSeparators(it->destination),
                                         QDir::toNativeSeparators(it->previous), systemError(error));
                }
            } else if (it->placed) {
                std::filesystem::remove(fsPath(it->destination), error);
            }
        }
        m_pending.clear();
        // Folders made for this archive go again, deepest first, unless something is in them.
        for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it) {
            QDir().rmdir(*it);
        }
        if (m_staging && keepStaging) {
            m_staging->setAutoRemove(false);
        }
    }

    void refuse(const QString& name, const QString& why, qint64 size) {
        m_result.refused << name;
        m_errors << entryText(name,
                              why + QCoreApplication::translate("ZipExtractor", "; it was not written"));
        m_done += size;
        report();
    }

    void fail(const QString& text) {
        m_failed = true;
        m_errors << text;
    }

    QString entryText(const QString& name, const QString& why) const {
        return QCoreApplication::translate("ZipExtractor", "%1: entry \"%2\" %3")
            .arg(m_archiveName, name, why);
    }

    void report() {
        if (m_progress) {
            m_progress(std::min(m_done, m_total), m_total);
        }
    }

    zip_t* m_archive;
    QString m_archiveName;
    QString m_root;
    bool m_dropFolders;
    const ZipExtractor::ConfirmOverwrite& m_confirmOverwrite;
    const std::function<void(qint64, qint64)>& m_progress;
    ZipResult& m_result;

public:
    // Free space left on the disk by every entry.
    qint64 freeSpaceMargin = ZipExtractor::kFreeSpaceMargin;

private:
    QStringList m_errors;
    // Removed with everything in it (the replaced files too) when the run ends.
    std::optional<QTemporaryDir> m_staging;
    QString m_stagingName;
    std::vector<Pending> m_pending;
    int m_staged = 0;       // names the staged files; never reused, as pending entries may be dropped
    QStringList m_folders;  // to exist below the root, parents first
    QStringList m_createdFolders;
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_failed = false;
};

}  // namespace

ZipResult ZipExtractor::extractAll(const QString& archivePath, const QString& destinationFolder,
                                   ConfirmOverwrite confirmOverwrite, const QString& password,
                                   std::function<void(qint64 done, qint64 total)> progress) {
    ZipResult result;
    const QFileInfo archiveInfo(archivePath);
    const QString archiveName = archiveInfo.fileName();
    // libzip takes an empty file for an empty archive; here it is a download that went wrong.
    if (archiveInfo.isFile() && archiveInfo.size() == 0) {
        result.error =
            QCoreApplication::translate("ZipExtractor", "Cannot open the archive %1: the file is empty")
                .arg(QDir::toNativeSeparators(archivePath));
        return result;
    }
    int code = ZIP_ER_OK;
    ArchivePtr archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        result.error = QCoreApplication::translate("ZipExtractor", "Cannot open the archive %1: %2")
                           .arg(QDir::toNativeSeparators(archivePath), libzipText(&error));
        zip_error_fini(&error);
        return result;
    }
    if (!password.isEmpty() && zip_set_default_password(archive.get(), toCp1252(password).constData()) != 0) {
        result.error = QStringLiteral("%1: %2").arg(archiveName, libzipText(zip_get_error(archive.get())));
        return result;
    }

    const QString root = QDir::cleanPath(QFileInfo(destinationFolder).absoluteFilePath());
    if (!QFileInfo(root).isDir() && !QDir().mkpath(root)) {
        result.error = QCoreApplication::translate("ZipExtractor", "%1: cannot create the folder %2")
                           .arg(archiveName, QDir::toNativeSeparators(root));
        return result;
    }

    Extraction extraction(archive.get(), archiveName, root, m_folderPaths == FolderPaths::Drop,
                          confirmOverwrite, progress, result);
    extraction.freeSpaceMargin = m_freeSpaceMargin;
    extraction.run();
    result.ok = extraction.errors().isEmpty();
    result.error = extraction.errors().join(QLatin1Char('\n'));
    return result;
}

}  // namespace velmora
