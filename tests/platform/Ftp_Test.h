#pragma once

// What the FTP tests share: test data, local files, and a recorder of what a client reports.
#include <functional>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/ftp/FtpClient.h"

namespace velmora::test {

// Bytes that differ from position to position, so a shifted or truncated copy never matches.
inline QByteArray Pattern(qint64 size, int seed = 1) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2166136261u ^ static_cast<quint32>(seed);
    for (qint64 i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

inline bool Write_Local(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray Read_Local(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry of a folder, hidden ones included: a download may leave nothing else behind.
inline QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

inline std::optional<FtpError> Ftp_Error_Of(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const FtpError& error) {
        return error;
    }
    return std::nullopt;
}

inline std::string Text(const QString& value) {
    return value.toStdString();
}

// Records what a client reports; `onProgress` lets a test act in the middle of a transfer.
struct Recorder final : FtpEvents {
    QStringList statuses;
    QList<FtpProgress> progressEvents;
    QStringList started;
    QStringList finished;
    std::function<void(const FtpProgress&)> onProgress;
    std::function<void()> onFinished;

    void status(const QString& text) override { statuses << text; }
    void transferStarted(FtpDirection, const QString& path, qint64 total) override {
        started << QStringLiteral("%1 %2").arg(path).arg(total);
    }
    void progress(const FtpProgress& progress) override {
        progressEvents << progress;
        if (onProgress) {
            onProgress(progress);
        }
    }
    void transferFinished(FtpDirection, const QString& path, qint64 bytes, bool complete) override {
        finished << QStringLiteral("%1 %2 %3").arg(path).arg(bytes).arg(complete ? "complete" : "incomplete");
        if (onFinished) {
            onFinished();
        }
    }
};

}  // namespace velmora::test

#define ASSERT_SERVER(server) ASSERT_TRUE((server).Is_Ready()) << velmora::test::Text((server).Error_String())
