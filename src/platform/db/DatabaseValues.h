#pragma once

// Conversion between QVariant values and the fields of Firebird messages: numbers, dates and
// text. Blobs are read and written by the statement, which holds the attachment.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "platform/db/DatabaseDetail.h"

namespace Firebird {
class IUtil;
}

namespace velmora::db::detail {

// Text as the connection's Windows-1252 bytes. A character the code page cannot hold is a
// DatabaseError that names it: nothing is ever stored as "?".
QByteArray encodeText(const QString& text);

// The bytes of a text parameter or text blob: a QByteArray travels as it is, any other value
// as its text. Text that is written must be held whole (`strict`: encodeText); text that is
// only compared, in a select, may have "?" for what the code page lacks, as it can match no
// stored text anyway.
QByteArray textBytes(const QVariant& value, bool strict);

// The byte length of a field of a fixed-size type in a message; 0 for text.
unsigned fixedLength(unsigned type);

// Writes a value that is neither text nor blob into its field of the message. A value that
// does not convert, or does not fit (numeric overflow), is a DatabaseError naming `parameter`.
void writeValue(Firebird::IUtil* util, const MessageField& field, const QVariant& value,
                unsigned char* message, const QString& parameter);

// Reads a field that is not a blob from a message; a null field is a null QVariant.
QVariant readValue(Firebird::IUtil* util, const MessageField& field, const unsigned char* message);

}  // namespace velmora::db::detail
