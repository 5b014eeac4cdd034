#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace velmora {

// Settings files in section and key form (FORNITORE.INI), written by hand on Windows machines:
// UTF-8 when the bytes decode as such (a byte-order mark is dropped), otherwise the Windows code
// page; keys compared without regard to case, the first occurrence of a key counting, as with the
// Windows settings functions; a value may be quoted, and a ";" after blank space starts a comment
// (so "ab;cd" stays whole).
QString decodeSettingsText(QByteArray bytes);

// The keys of one section, lower-cased, with their values.
QHash<QString, QString> readSettingsSection(const QString& text, const QString& section);

}  // namespace velmora
