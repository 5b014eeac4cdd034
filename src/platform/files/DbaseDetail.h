#pragma once

// Pieces of the dBase code shared by its header codec, its writer and its reader. Callers
// include Dbase.h, never this header on its own.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include "platform/files/Dbase.h"

namespace velmora::dbase::detail {

inline constexpr int kDbfHeaderSize = 32;
inline constexpr int kDescriptorSize = 32;
inline constexpr int kMemoBlockSize = 512;
inline constexpr int kMemoHeaderSize = 512;
inline constexpr char kFieldTerminator = 0x0D;
inline constexpr char kEndOfFile = 0x1A;
inline constexpr char kMemoEnd = 0x1A;
inline constexpr unsigned char kDbase4MemoSignature[4] = {0xFF, 0xFF, 0x08, 0x00};
// Language driver byte of the table header: Windows ANSI (code page 1252).
inline constexpr unsigned char kLanguageDriverAnsi = 0x57;
// Widest N field dBase IV accepts, and the most decimals it keeps.
inline constexpr int kMaxNumericLength = 20;
inline constexpr int kMaxNumericDecimals = 18;
inline constexpr int kMaxCharacterLength = 254;
// Memo pointers are ten digits in the record.
inline constexpr qint64 kMaxMemoBlock = 999'999'999;

QString nativePath(const QString& path);
// A field's type as messages name it: "N 18.9", "C 30", "M".
QString typeText(const Field& field);

// Little-endian numbers in the headers.
void putLe16(char* at, quint32 value);
void putLe32(char* at, quint32 value);
quint32 le16(const char* at);
quint32 le32(const char* at);

bool hasMemoFields(const QList<Field>& fields);

// ---- writing the headers --------------------------------------------------------------------

// A BadDefinition error for a field list that dBase cannot store.
void checkDefinition(const QList<Field>& fields);
int recordLengthOf(const QList<Field>& fields);
// Today's date in the table header (bytes 1 to 3).
void stampToday(char* header);
QByteArray buildDbfHeader(const QList<Field>& fields, Format format, quint32 recordCount);
QByteArray buildMemoHeader(Format format, const QString& dbfPath, quint32 nextFreeBlock);

// ---- reading the header ---------------------------------------------------------------------

struct ParsedHeader {
    QByteArray raw;  // the header as stored, descriptors and terminator included
    TableDefinition definition;
    QList<int> offsets;
    int headerLength = 0;
    int recordLength = 0;
    qint64 storedRecords = 0;
};

// A Damaged error: "The dBase table ... is damaged: `why`".
[[noreturn]] void damaged(const QString& dbfPath, const QString& why);
// The table header and its field descriptors, checked against the file's size.
ParsedHeader parseHeader(QFile& file, const QString& dbfPath);
// Opens the table read-only (NotFound when it does not exist or cannot be opened).
void openForReading(QFile& file, const QString& dbfPath);

}  // namespace velmora::dbase::detail
