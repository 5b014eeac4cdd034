#pragma once

#include <memory>
#include <stdexcept>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// dBase tables (.DBF) with their memo files (.DBT, 512-byte blocks), text in Windows-1252.
//
// Two layouts are written, and both are read:
//
// - `Format::DBase4`: version byte 0x8B (0x03 without memo fields). Each memo starts on a block
//   boundary with the dBase IV block header FF FF 08 00 and a little-endian 32-bit length that
//   counts those eight bytes plus the text; the rest of the last block is zero. The memo file's
//   header holds the next free block, the table's name and the block size (512) at offset 20.
// - `Format::DBase3Plus`: version byte 0x83 (0x03 without memo fields). Each memo is the text
//   followed by 1A 1A, padded to whole blocks. Every dBase IV program reads these files too.
//
// Values, field by field type (a value of another type is an error):
//
// | type | written from              | stored as                                  | read back as |
// |------|---------------------------|--------------------------------------------|--------------|
// | C    | QString                   | the text, blank-padded to the field length | QString, trailing blanks
// removed | | N    | double, int, qlonglong... | right-aligned, the field's decimals, "."   | double       |
// | D    | QDate                     | YYYYMMDD                                   | QDate        |
// | L    | bool                      | T or F                                     | bool         |
// | M    | QString                   | a block number pointing into the memo file | QString      |
//
// A null value (and an empty or all-blank text) is stored as an empty field ("?" for L) and
// reads back as a null QVariant of the field's type: dBase has no other way to say "no value".
//
// Text longer than a C field is cut at the field length, which is how dBase stores it; `append`
// names the fields it cut. A number that does not fit its N field is an error, never cut or
// replaced by asterisks. A character that Windows-1252 cannot hold is an error naming it.
//
// Durability: `TableWriter` writes the table and its memo file into temporary files beside the
// final names and renames them into place only in `commit`, after everything was written and
// flushed to disk. A failure before that (a full disk, a folder that cannot be written) leaves
// any previous table and memo file as they were and no temporary file behind. The memo file is
// renamed first, then the table; the two renames are not one atomic step, so a crash exactly
// between them leaves the new memo file beside the old table.
namespace velmora::dbase {

class DbaseError : public std::runtime_error {
public:
    enum class Kind {
        NotFound,       // the table file does not exist or cannot be opened
        Damaged,        // the files do not hold a readable table
        BadDefinition,  // a field list that dBase cannot store
        BadValue,       // a value that does not fit its field
        WriteFailed,    // the files could not be written
    };

    DbaseError(Kind kind, const QString& text);
    Kind kind() const { return m_kind; }
    const QString& text() const { return m_text; }

private:
    Kind m_kind;
    QString m_text;
};

enum class FieldType : char {
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
    Memo = 'M',
};

struct Field {
    QString name;  // upper case, at most 10 characters
    FieldType type = FieldType::Character;
    int length = 0;
    int decimals = 0;

    static Field character(const QString& name, int length);
    static Field numeric(const QString& name, int length, int decimals = 0);
    static Field date(const QString& name);
    static Field logical(const QString& name);
    static Field memo(const QString& name);

    bool operator==(const Field&) const = default;
};

enum class Format {
    DBase3Plus,
    DBase4,
};

struct TableDefinition {
    QList<Field> fields;
    Format format = Format::DBase4;
};

// Whether `value` can be stored in the N field as `append` stores it (its decimals, its length).
bool numberFits(const Field& field, double value);

// The memo file that belongs to a table: an existing file with the table's base name and the
// extension .dbt in any case, else the name with ".DBT" (".dbt" beside a lower-case ".dbf").
QString memoPathFor(const QString& dbfPath);

// Creates a table, replacing any table of that name when `commit` succeeds. Nothing is visible
// under the final names before that. Not thread-safe; one writer per table at a time.
class TableWriter {
public:
    // Checks the field list (BadDefinition) and opens the temporary files (WriteFailed).
    TableWriter(const QString& dbfPath, const QList<Field>& fields, Format format = Format::DBase4);
    // Without a successful `commit` the temporary files are removed and the old table stays.
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Appends one record, values in field order. A value that does not fit (BadValue) leaves the
    // table as it was before the call; a write error (WriteFailed) ends the writer. Returns the
    // names of the C fields whose text was cut at the field length.
    QStringList append(const QVariantList& values);
    // Writes the final headers, flushes both files to disk and renames them into place.
    void commit();

    qint64 recordCount() const;
    const QList<Field>& fields() const;

private:
    struct Private;
    std::unique_ptr<Private> m_d;
};

// Reads a table read-only, one record at a time, in file order; deleted records are skipped.
// Every damage (a header that does not fit the file, a cut-short record, a missing memo file, a
// memo pointer outside it, a field that cannot be read) is a DbaseError of kind Damaged.
class TableReader {
public:
    explicit TableReader(const QString& dbfPath);
    ~TableReader();
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    const QList<Field>& fields() const;
    Format format() const;
    // -1 when there is no field of that name (compared without regard to case).
    int fieldIndex(const QString& name) const;
    // Records stored in the file, deleted ones included.
    qint64 storedRecordCount() const;

    // Moves to the next record that is not deleted; false at the end of the table.
    bool next();
    // The current record's values in field order, and one value by position or name.
    const QVariantList& values() const;
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    // Position of the current record in the file, from 1, deleted records counted.
    qint64 recordNumber() const;

private:
    struct Private;
    std::unique_ptr<Private> m_d;
};

// The field list and layout of an existing table, from its header alone.
TableDefinition readDefinition(const QString& dbfPath);

// Removes every record: the table and its memo file are written again empty, with the same
// fields and layout, in the same all-or-nothing way as `TableWriter`.
void emptyTable(const QString& dbfPath);

}  // namespace velmora::dbase
