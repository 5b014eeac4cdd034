#pragma once

// The partial files of the FTP client's downloads. Callers include FtpClient.h, never this
// header on its own.

#include <QFile>
#include <QString>

namespace velmora::ftp {

// A download's bytes go to a file of its own beside the target (".name.<random>.part"), renamed
// over the target only when the download is complete and checked; otherwise it is removed and
// the target stays as it was. QSaveFile would do the same but forces every file to disk before
// the rename, which costs more than the transfer itself and makes a picture update of thousands
// of files crawl.
class PartFile {
public:
    explicit PartFile(QString target);
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    // Removes the partial file unless it was committed.
    ~PartFile();

    // Creates the partial file; false with errorString() when it cannot be created.
    bool open();

    QFile& file() { return m_file; }

    // Moves the finished file over the target; false with errorString() on failure.
    bool commit();

    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

private:
    QString m_target;
    QFile m_file;
    QString m_error;
    bool m_done = false;
};

// What a download into a folder may take of its disk: the free space less the margin kept for
// everything else.
struct DownloadRoom {
    QString folder;
    qint64 bytesAvailable = 0;  // the disk's free space
    qint64 room = -1;           // bytesAvailable less the margin, at least 0; -1 when not known
};

DownloadRoom downloadRoom(const QString& localPath, qint64 margin);

}  // namespace velmora::ftp
