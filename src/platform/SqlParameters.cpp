/*
 * Rewrites SQL with named parameters (:Name) into positional "?" text for the engine. replaceNames
 * scans one character at a time and copies quoted text, line comments and block comments
 * unchanged, so a colon inside them is never taken as a parameter. parseNamedParameters folds the
 * occurrences into distinct names plus a name index for each "?". positionalSql returns the
 * rewritten text as Windows-1252.
 */
#include "platform/SqlParameters.h"

#include "platform/Cp1252.h"

namespace velmora::db {

namespace {

// A name must begin with a letter or underscore, so text such as ":1" or ": x" is copied
// unchanged.
bool startsName(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool continuesName(QChar c) {
    // After the first character, digits and '$' may follow, so ":RDB$X1" is one name.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The text with "?" for each name, and the names in order of position (repeats included).
QString replaceNames(const QString& sql, QStringList* namesInOrder) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or identifier, with doubled quotes inside.
            out += c;
            ++i;
            while (i < n) {
                out += sql[i];
                if (sql[i] == c) {
                    // A doubled quote is an escaped quote: both are copied and the scan stays
                    // inside, so 'it''s' is one literal. A quote that is never closed copies
                    // everything to the end.
                    if (i + 1 < n && sql[i + 1] == c) {
                        out += sql[++i];
                    } else {
                        break;
                    }
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) {
                out += sql[i++];
            }
            // The ending newline is kept in the output, and the loop's ++i then steps past it.
            if (i < n) {
                out += sql[i];
            }
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += sql.mid(i, stop - i);
            // A block comment that is never closed runs to the end of the text. The index is set
            // one short of stop because the loop adds one.
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && startsName(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && continuesName(sql[j])) {
                ++j;
            }
            namesInOrder->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

NamedParameters parseNamedParameters(const QString& sql) {
    NamedParameters parsed;
    QStringList inOrder;
    parsed.positionalText = replaceNames(sql, &inOrder);
    parsed.slotToName.reserve(static_cast<size_t>(inOrder.size()));
    for (const QString& name : inOrder) {
        qsizetype index = -1;
        for (qsizetype k = 0; k < parsed.names.size(); ++k) {
            // Names match regardless of case and keep the spelling first seen: "SELECT :A, :b, :a"
            // gives names [A, b] and slotToName [0, 1, 0].
            if (parsed.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                index = k;
                break;
            }
        }
        if (index < 0) {
            parsed.names.append(name);
            index = parsed.names.size() - 1;
        }
        parsed.slotToName.push_back(static_cast<int>(index));
    }
    return parsed;
}

QByteArray positionalSql(const QString& sql, QStringList* namesInOrder) {
    return toCp1252(replaceNames(sql, namesInOrder));
}

}  // namespace velmora::db
