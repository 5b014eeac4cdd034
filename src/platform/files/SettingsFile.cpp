/*
 * Turns the raw bytes of a settings file into text and reads one section of that text into a map.
 * decodeSettingsText must run first. readSettingsSection then scans the lines, tracking whether
 * each one lies inside the wanted section, and stripValue cleans each value.
 */
#include "platform/files/SettingsFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

QString stripValue(QString value) {
    value = value.trimmed();
    // A quoted value keeps everything between the quotes, a ";" included, so comment stripping is
    // skipped.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) {
        return value.mid(1, value.size() - 2);
    }
    // For example, "ab ;cd" becomes "ab", and "ab;cd" stays whole.
    static const QRegularExpression comment(QStringLiteral("[ \\t];"));
    const QRegularExpressionMatch match = comment.match(value);
    if (match.hasMatch()) {
        value.truncate(match.capturedStart());
    }
    return value.trimmed();
}

}  // namespace

QString decodeSettingsText(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Without this step the mark would decode as a leading character and hide a "[" header on
        // the first line.
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A single invalid sequence sends the whole text through the code page.
    return utf8.hasError() ? fromCp1252(bytes) : text;
}

QHash<QString, QString> readSettingsSection(const QString& text, const QString& section) {
    QHash<QString, QString> values;
    bool inSection = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming also drops the "\r" left by Windows line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            // A header with no "]" takes the rest of the line, so "[Main" names "Main".
            const QString name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with no "=", or with "=" first (an empty key), is skipped.
        if (!inSection || equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed().toLower();
        // The first value wins, even when the section appears again later.
        if (!values.contains(key)) {
            values.insert(key, stripValue(line.mid(equals + 1)));
        }
    }
    return values;
}

}  // namespace velmora
