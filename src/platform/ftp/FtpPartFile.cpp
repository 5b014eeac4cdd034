/*
 * Writes a download to a randomly named hidden file beside its target and renames that file over
 * the target on commit. The expected order is open, writing through file(), then commit; without a
 * successful commit the destructor deletes the partial file. downloadRoom reports how much of the
 * target folder's disk a download may take.
 */
#include "platform/ftp/FtpPartFile.h"

#include <algorithm>
#include <filesystem>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

namespace velmora::ftp {

PartFile::PartFile(QString target) : m_target(std::move(target)) {}

PartFile::~PartFile() {
    if (!m_done && m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

bool PartFile::open() {
    const QFileInfo target(m_target);
    // Up to eight names are tried. NewOnly makes open fail on an existing name, so a clash retries
    // with a fresh random suffix. Any other error, or a missing folder, stops at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        m_file.setFileName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate64(), 36) +
                           QStringLiteral(".part"));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // A replaced file keeps its permissions, as an edit in place would.
            if (target.exists()) {
                m_file.setPermissions(QFile::permissions(m_target));
            }
            return true;
        }
        if (m_file.error() != QFileDevice::OpenError || !target.absoluteDir().exists()) {
            break;
        }
    }
    return false;
}

bool PartFile::commit() {
    if (!m_file.flush()) {
        m_error = m_file.errorString();
        return false;
    }
    // The file is closed before the rename. On a failed rename the partial file is deleted here,
    // because the destructor only removes a file that is still open.
    m_file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(m_file.fileName().toStdU16String()),
                            std::filesystem::path(m_target.toStdU16String()), error);
    if (error) {
        m_error = QString::fromLocal8Bit(error.message());
        m_file.remove();
        return false;
    }
    m_done = true;
    return true;
}

DownloadRoom downloadRoom(const QString& localPath, qint64 margin) {
    DownloadRoom result;
    result.folder = QFileInfo(localPath).absolutePath();
    QStorageInfo disk(result.folder);
    if (disk.isValid()) {
        result.bytesAvailable = disk.bytesAvailable();
        // Room is clamped at 0 when free space is below the margin; an invalid volume leaves room
        // -1 and bytesAvailable 0.
        result.room = std::max<qint64>(result.bytesAvailable - margin, 0);
    }
    return result;
}

}  // namespace velmora::ftp
