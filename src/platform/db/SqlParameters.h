#pragma once

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora::db {

// A statement text with named parameters (":Name") turned into Firebird's positional marks.
struct NamedParameters {
    // The text with "?" in place of each name; quoted text, quoted names and comments unchanged.
    QString positionalText;
    // The distinct names, in order of first appearance; the same name in another case is the same.
    QStringList names;
    // For each "?" in the text, the index of its name in `names`.
    std::vector<int> slotToName;
};

NamedParameters parseNamedParameters(const QString& sql);

// Splits ":Name" parameters out of a statement text: returns the text with "?" in their place
// (as Windows-1252 bytes) and the names in order of position.
QByteArray positionalSql(const QString& sql, QStringList* namesInOrder);

// The tables a statement may change, in capitals: the target of INSERT, UPDATE, DELETE, MERGE
// and UPDATE OR INSERT; nothing for a SELECT; for anything else (DDL, EXECUTE PROCEDURE,
// EXECUTE BLOCK) every name in the text, to be on the safe side.
QStringList tablesWritten(const QString& sql);

}  // namespace velmora::db
