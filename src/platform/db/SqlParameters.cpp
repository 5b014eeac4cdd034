/*
 * Rewrites ":Name" parameters as Firebird's "?" marks and finds the tables a statement may change.
 * replaceNames and words walk the text the same way, skipping quoted text, quoted identifiers and
 * comments, so a colon or word inside them is never taken as a parameter or name.
 * parseNamedParameters merges names that differ only in case; positionalSql keeps every name as
 * written.
 */
#include "platform/db/SqlParameters.h"

#include "platform/files/Cp1252.h"

namespace velmora::db {

namespace {

bool startsName(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool continuesName(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The text with "?" for each name, and the names in order of position (repeats included).
QString replaceNames(const QString& sql, QStringList* namesInOrder) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // An unclosed quote copies everything to the end of the text; a doubled quote is copied
        // whole and keeps the scan inside.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or identifier, with doubled quotes inside.
            out += c;
            ++i;
            while (i < n) {
                out += sql[i];
                if (sql[i] == c) {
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
            // The newline that ends the comment is copied too; a comment on the last line runs to
            // the end.
            if (i < n) {
                out += sql[i];
            }
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // A colon counts only before a letter or underscore, so ":1" stays as written. "A = :Id
        // AND B = :id" gives names Id, id and text "A = ? AND B = ?".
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

// The names of a statement text in order: words in capitals and quoted identifiers as they
// stand; quoted text, comments and ":Name" parameters left out.
QStringList words(const QString& sql) {
    QStringList out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString quoted;
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        quoted += sql[++i];
                        continue;
                    }
                    break;
                }
                quoted += sql[i];
            }
            if (c == QLatin1Char('"')) {
                // Quoted identifiers keep their own case; quoted text is dropped.
                out << quoted;
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) {
                ++i;
            }
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (startsName(c)) {
            qsizetype j = i;
            while (j < n && continuesName(sql[j])) {
                ++j;
            }
            // Only a colon directly before the word marks a parameter.
            const bool parameter = i > 0 && sql[i - 1] == QLatin1Char(':');
            if (!parameter) {
                out << sql.mid(i, j - i).toUpper();
            }
            i = j - 1;
        }
    }
    return out;
}

}  // namespace

QStringList tablesWritten(const QString& sql) {
    const QStringList w = words(sql);
    const auto is = [&w](qsizetype k, const char* word) {
        return k < w.size() && w[k] == QLatin1String(word);
    };
    if (w.isEmpty() || is(0, "SELECT") || is(0, "WITH")) {
        return {};
    }
    qsizetype target = -1;
    if (is(0, "INSERT") || is(0, "MERGE")) {
        target = is(1, "INTO") ? 2 : 1;
    } else if (is(0, "DELETE")) {
        target = is(1, "FROM") ? 2 : 1;
    } else if (is(0, "UPDATE")) {
        // For "UPDATE OR INSERT INTO T" the words are UPDATE, OR, INSERT, INTO, T, so target is 4
        // and the result is T.
        target = is(1, "OR") && is(2, "INSERT") ? (is(3, "INTO") ? 4 : 3) : 1;
    }
    // A statement that ends before its target, such as "DELETE FROM", falls back to every word.
    if (target >= 0 && target < w.size()) {
        return {w[target]};
    }
    return w;
}

NamedParameters parseNamedParameters(const QString& sql) {
    NamedParameters parsed;
    QStringList inOrder;
    parsed.positionalText = replaceNames(sql, &inOrder);
    parsed.slotToName.reserve(static_cast<size_t>(inOrder.size()));
    for (const QString& name : inOrder) {
        qsizetype index = -1;
        // A linear search without regard to case keeps the first spelling: "Id" then "id" give
        // names [Id] and slotToName [0, 0].
        for (qsizetype k = 0; k < parsed.names.size(); ++k) {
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
    // Characters outside Windows-1252 become "?" here, with no error.
    return toCp1252(replaceNames(sql, namesInOrder));
}

}  // namespace velmora::db
