// dBase tables and memo files, cross-checked with two independent implementations: python3-dbf
// (dBase III Plus layout) and Perl's XBase module (dBase IV layout), both driven through small
// helper scripts in tests/fixtures with JSON in and out.
#include "platform/files/Dbase.h"

#include <cmath>
#include <functional>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#endif
#ifdef Q_OS_LINUX
#include <sys/fsuid.h>
#endif

// Readable values in failure messages.
void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

namespace velmora::dbase {
namespace {

// ---- the independent tools ------------------------------------------------------------------

enum class Tool { PythonDbf, PerlXBase };

// Returns the label used in failure messages and scoped traces; any value other than PythonDbf
// prints as XBase.
const char* Tool_Name(Tool tool) {
    return tool == Tool::PythonDbf ? "python3-dbf" : "XBase";
}

// Runs one helper script as a child process and returns the JSON object it prints. The request
// goes in as one compact JSON document on standard input. A failure to start, to finish within the
// wait, or to exit with 0 is recorded as a non-fatal failure, so the caller still gets an object
// back. Output that is not a JSON object comes back as an empty object, and the caller's lookups
// on it then fail its own checks.
QJsonObject Run_Tool(Tool tool, const QJsonObject& request) {
    QProcess process;
    if (tool == Tool::PythonDbf) {
        // python3 is started by absolute path, while perl is looked up on PATH.
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/dbf_tool.py")});
    } else {
        process.start(QStringLiteral("perl"),
                      {QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/dbf_xbase.pl")});
    }
    EXPECT_TRUE(process.waitForStarted()) << Tool_Name(tool);
    process.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    // Closing the write channel gives the script end of input, which it needs before it can parse
    // the request; without it the wait below would run to its timeout.
    process.closeWriteChannel();
    // The wait is two minutes, in milliseconds.
    EXPECT_TRUE(process.waitForFinished(120000)) << Tool_Name(tool);
    const QByteArray out = process.readAllStandardOutput();
    const QJsonObject answer = QJsonDocument::fromJson(out).object();
    // Both standard output and standard error go into the message, so a script's own complaint
    // shows up in the failure.
    EXPECT_EQ(process.exitCode(), 0) << Tool_Name(tool) << ": " << out.toStdString()
                                     << process.readAllStandardError().toStdString();
    return answer;
}

// Converts a field list into the JSON the helpers take in a write request and report in a read
// answer. The type is sent as the one character cast from the FieldType value, and the emptying
// test compares this array with what the tools report.
QJsonArray Fields_Json(const QList<Field>& fields) {
    QJsonArray array;
    for (const Field& field : fields) {
        array.append(
            QJsonObject{{QStringLiteral("name"), field.name},
                        {QStringLiteral("type"), QString(QLatin1Char(static_cast<char>(field.type)))},
                        {QStringLiteral("length"), field.length},
                        {QStringLiteral("decimals"), field.decimals}});
    }
    return array;
}

// A value as the helpers write and report it; an empty text is no value, as in dBase.
QJsonValue To_Json(const Field& field, const QVariant& value) {
    // A null variant is null for every field type.
    if (value.isNull()) {
        return QJsonValue::Null;
    }
    switch (field.type) {
        case FieldType::Character:
        case FieldType::Memo:
            // Blank text and no value both become null, so a value written as QString() compares
            // equal to one written as QVariant().
            return value.toString().isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
        case FieldType::Numeric:
            // Integers also go out as doubles: CLIENTE 1001 becomes 1001.0, which is how the
            // helpers' numbers are compared.
            return value.toDouble();
        case FieldType::Date:
            return value.toDate().toString(Qt::ISODate);
        case FieldType::Logical:
            return value.toBool();
    }
    // Reached only for a field type the switch does not list.
    return QJsonValue::Null;
}

// Compares one field value, naming the place and the field on failure. Numbers are compared within
// a tolerance, and everything else must match exactly.
void Expect_Same(const Field& field, const QJsonValue& expected, const QJsonValue& actual,
                const std::string& where) {
    if (field.type == FieldType::Numeric && expected.isDouble() && actual.isDouble()) {
        // The file keeps the field's decimals.
        const double tolerance =
            0.5 * std::pow(10.0, -field.decimals) + 1e-12 * std::abs(expected.toDouble());
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), tolerance)
            << where << " " << field.name.toStdString();
    } else {
        // A null on one side and a number on the other, or two texts, must be equal here.
        EXPECT_EQ(actual, expected) << where << " " << field.name.toStdString();
    }
}

// ---- samples --------------------------------------------------------------------------------

struct Sample {
    // The name the table gets inside a temporary folder.
    QString fileName;
    QList<Field> fields;
    // One list per record, holding one value per field in field order.
    QList<QVariantList> records;
};

// Builds text of exactly `bytes` UTF-16 characters, not encoded bytes. It repeats a numbered line
// with accented letters, the euro sign and CRLF line ends, then cuts the last line, so
// Long_Text(1) is "R".
QString Long_Text(int bytes) {
    QString text;
    for (int line = 0; text.size() < bytes; ++line) {
        text += QStringLiteral("Riga %1: caffè, crème brûlée, Grüße, € 1.234,56\r\n").arg(line);
    }
    return text.left(bytes);
}

// Three tables laid out as the program's own: order lines and order headers carried across a
// database replacement, and the supplier's news.
QList<Field> Order_Line_Fields() {
    // Record length with the deletion mark: 1 + 9+9+30+200 + 10 + 3+3 + 5×18 + 10 + 2×18 = 401.
    // Each memo field takes 10 bytes, and the damage test's offsets rely on this layout.
    return {
        Field::numeric(QStringLiteral("CLIENTE"), 9),
        Field::numeric(QStringLiteral("PROGR"), 9),
        Field::character(QStringLiteral("CODICE"), 30),
        Field::character(QStringLiteral("DESCR"), 200),
        Field::memo(QStringLiteral("MEMO")),
        Field::character(QStringLiteral("UM"), 3),
        Field::character(QStringLiteral("IVA"), 3),
        Field::numeric(QStringLiteral("PREZZO"), 18, 9),
        Field::numeric(QStringLiteral("SC1"), 18, 9),
        Field::numeric(QStringLiteral("SC2"), 18, 9),
        Field::numeric(QStringLiteral("QTA"), 18, 9),
        Field::numeric(QStringLiteral("IMPORTO"), 18, 9),
        Field::memo(QStringLiteral("NOTE_RIGA")),
        Field::numeric(QStringLiteral("PESO"), 18, 9),
        Field::numeric(QStringLiteral("MC"), 18, 9),
    };
}

QList<Field> Order_Header_Fields() {
    return {Field::numeric(QStringLiteral("CLIENTE"), 9), Field::memo(QStringLiteral("DESTINA")),
            Field::memo(QStringLiteral("NOTE"))};
}

QList<Field> News_Table_Fields() {
    return {Field::date(QStringLiteral("DATA")), Field::memo(QStringLiteral("NOTA")),
            Field::character(QStringLiteral("IMMAGINE"), 254), Field::numeric(QStringLiteral("PROGR"), 9),
            Field::numeric(QStringLiteral("LINGUA"), 9)};
}

// Builds the three sample tables with edge values. Tests pick them by index: 0 is the order lines,
// 1 the order headers, 2 the news.
QList<Sample> Samples() {
    const QVariant none;
    Sample lines{QStringLiteral("App_Ordini.DBF"), Order_Line_Fields(), {}};
    // Record 1 fills every field. Record 2 is null after CODICE. Record 3 fills widths exactly:
    // 999999999 has nine digits, 200 D's fill DESCR, and 99999999.123456789 takes 8+1+9 = 18
    // characters. Record 4 has a nine-character negative number, leading blanks that must survive,
    // 1e-10, which rounds to zero at 9 decimals, and memos of 510 and 1 characters.
    lines.records = {
        {1001, 1, QStringLiteral("ART-001"), QStringLiteral("Caffè espresso 1 kg – qualità «oro» €"),
         QStringLiteral("Note articolo\r\nseconda riga è\r\n€ terza"), QStringLiteral("KG"),
         QStringLiteral("22"), 12.5, 10.0, 0.0, 3.0, 33.75, QStringLiteral("Consegnare al mattino"), 3.0,
         0.012},
        {1001, 2, QStringLiteral("ART-002"), none, none, none, none, none, none, none, none, none, none, none,
         none},
        {999999999, 3, QStringLiteral("X"), QString(200, QLatin1Char('D')), Long_Text(1500),
         QStringLiteral("PZ"), QStringLiteral("4"), 99999999.123456789, -1234567.5, 0.000000001,
         1234.567891234, -0.5, Long_Text(504), 12345678.0, 0.0},
        {-99999999, 4, QStringLiteral("   leading blanks"), QStringLiteral("ÀÉÎÕÜ àéîõü ß ŒœŠšŽžŸ ‰ ™ …"),
         Long_Text(510), QStringLiteral("m2"), QString(), 0.0, 0.0, 0.0, -7.25, 1e-10, Long_Text(1), 0.0, 0.0},
    };
    Sample headers{QStringLiteral("App_T_Ordini.DBF"), Order_Header_Fields(), {}};
    // The second record has one memo with no value and one empty text; both are expected back as
    // null.
    headers.records = {
        {1001, QStringLiteral("Mario Rossi\r\nVia Roma 1\r\n00100 Roma"), QStringLiteral("Note è €")},
        {1002, none, QString()},
    };
    // The news table gets a logical ATTIVO after its five fields.
    Sample news{
        QStringLiteral("NEWS.DBF"), News_Table_Fields() << Field::logical(QStringLiteral("ATTIVO")), {}};
    // The records hold a leap day, a date before 2000, and a third record with a null date and a
    // null logical.
    news.records = {
        {QDate(2024, 2, 29), QStringLiteral("Nuovo catalogo\r\ncon novità €"), QStringLiteral("nuovo.jpg"), 1,
         0, true},
        {QDate(1999, 12, 31), none, none, 2, 3, false},
        {none, QStringLiteral("Nur Text"), QStringLiteral("bild mit leerzeichen.bmp"), none, 1, none},
    };
    return {lines, headers, news};
}

// Each append returns the names of fields whose text was cut, and none is expected. Nothing
// replaces the table at `path` until commit.
void Write_Table(const QString& path, const Sample& sample, Format format) {
    TableWriter writer(path, sample.fields, format);
    for (const QVariantList& record : sample.records) {
        EXPECT_TRUE(writer.append(record).isEmpty());
    }
    writer.commit();
}

// Every record the reader returns, as the helpers report values.
QList<QJsonArray> Read_All(const QString& path) {
    // next() moves to the following record the reader yields and returns false at the end; the
    // reader test shows it passes over deleted records.
    TableReader reader(path);
    QList<QJsonArray> records;
    while (reader.next()) {
        QJsonArray values;
        for (int i = 0; i < reader.fields().size(); ++i) {
            values.append(To_Json(reader.fields()[i], reader.value(i)));
        }
        records << values;
    }
    return records;
}

QByteArray File_Bytes(const QString& path) {
    QFile file(path);
    // An unreadable or missing file yields a fixed marker instead of nothing, so a missing file
    // never compares equal to empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write_Bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT inside a void helper returns only from the helper, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList Entries(const QString& folder) {
    // Hidden entries are listed too, so a leftover file whose name starts with a dot still counts.
    // Sorting by name makes the lists comparable in order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// ---- definitions ----------------------------------------------------------------------------

TEST(Dbase, DefinitionsDbaseCannotStoreAreRefused) {
    // Each definition breaks one rule: no field at all, a 13-character name, a lowercase name, a
    // name starting with a digit, a duplicate name, character lengths 0 and 255, numeric width 21,
    // width 5 with 4 decimals (the point and the decimals leave no room for a digit), and a memo
    // of length 4.
    const QList<QList<Field>> bad = {
        {},
        {Field::character(QStringLiteral("NAME_TOO_LONG"), 5)},
        {Field::character(QStringLiteral("lower"), 5)},
        {Field::character(QStringLiteral("1ST"), 5)},
        {Field::character(QStringLiteral("A"), 5), Field::numeric(QStringLiteral("A"), 5)},
        {Field::character(QStringLiteral("A"), 0)},
        {Field::character(QStringLiteral("A"), 255)},
        {Field::numeric(QStringLiteral("A"), 21)},
        {Field::numeric(QStringLiteral("A"), 5, 4)},
        {Field{QStringLiteral("A"), FieldType::Memo, 4, 0}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("X.DBF"));
    for (const QList<Field>& fields : bad) {
        try {
            TableWriter writer(path, fields);
            // Reaching this line means the constructor accepted the definition.
            ADD_FAILURE() << "accepted " << (fields.isEmpty() ? "no field" : fields[0].name.toStdString());
        } catch (const DbaseError& error) {
            EXPECT_EQ(error.kind(), DbaseError::Kind::BadDefinition);
        }
    }
    // A refused definition leaves no file behind, not even a partial one.
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

// ---- cross-checks ---------------------------------------------------------------------------

TEST(Dbase, WrittenTablesReadTheSameInAnIndependentReader) {
    // dBase III Plus goes to python3-dbf, which reads no dBase IV memo file; dBase IV to XBase.
    for (const auto& [format, tool, version] : {std::tuple{Format::DBase3Plus, Tool::PythonDbf, 0x83},
                                                std::tuple{Format::DBase4, Tool::PerlXBase, 0x8B}}) {
        SCOPED_TRACE(Tool_Name(tool));
        QTemporaryDir dir;
        // Each format's three tables share one temporary folder.
        for (const Sample& sample : Samples()) {
            const QString path = dir.filePath(sample.fileName);
            Write_Table(path, sample, format);
            const QJsonObject seen = Run_Tool(tool, {{"op", "read"}, {"path", path}});
            // The header's version byte as the tool reports it must match the tuple: 0x83 for
            // dBase III Plus and 0x8B for dBase IV.
            EXPECT_EQ(seen["version"].toInt(), version);
            const QJsonArray records = seen["records"].toArray();
            const QList<QJsonArray> ours = Read_All(path);
            // These are ASSERTs so the indexing below stays in range.
            ASSERT_EQ(records.size(), sample.records.size()) << sample.fileName.toStdString();
            ASSERT_EQ(ours.size(), sample.records.size());
            for (int r = 0; r < sample.records.size(); ++r) {
                const QJsonArray theirs = records[r].toObject()["values"].toArray();
                // Nothing this writer produces is marked deleted.
                EXPECT_FALSE(records[r].toObject()["deleted"].toBool());
                for (int f = 0; f < sample.fields.size(); ++f) {
                    const Field& field = sample.fields[f];
                    // The expected value comes from the sample itself, so both the tool and our
                    // own reader are checked against the input rather than against each other.
                    const QJsonValue expected = To_Json(field, sample.records[r][f]);
                    const std::string where =
                        sample.fileName.toStdString() + " record " + std::to_string(r + 1);
                    Expect_Same(field, expected, theirs[f], where + " (" + Tool_Name(tool) + ")");
                    Expect_Same(field, expected, ours[r][f], where + " (read back)");
                }
            }
        }
    }
}

TEST(Dbase, TablesWrittenByAnIndependentWriterReadBack) {
    // The news sample has date, memo, character, numeric and logical fields, so each helper writes
    // every type.
    const Sample news = Samples().at(2);
    for (const auto& [tool, format] :
         {std::pair{Tool::PythonDbf, Format::DBase3Plus}, std::pair{Tool::PerlXBase, Format::DBase4}}) {
        SCOPED_TRACE(Tool_Name(tool));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("NEWS.dbf"));
        QJsonArray records;
        for (const QVariantList& record : news.records) {
            QJsonArray values;
            for (int f = 0; f < news.fields.size(); ++f) {
                values.append(To_Json(news.fields[f], record[f]));
            }
            records.append(values);
        }
        // The second record is deleted and must be skipped.
        Run_Tool(tool, {{"op", "write"},
                       {"path", path},
                       {"fields", Fields_Json(news.fields)},
                       {"records", records},
                       {"deleted", QJsonArray{1}}});
        TableReader reader(path);
        // The format is read from the file, and each tool's output must map back to the format
        // paired with it.
        EXPECT_EQ(reader.format(), format);
        // Names, types, lengths and decimals come back as they were defined.
        EXPECT_EQ(reader.fields(), news.fields);
        // The stored count still includes the deleted record.
        EXPECT_EQ(reader.storedRecordCount(), 3);
        QList<qint64> numbers;
        for (const int r : {0, 2}) {
            ASSERT_TRUE(reader.next());
            // recordNumber is the 1-based position in the file, so passing over the deleted second
            // record yields 1 and then 3.
            numbers << reader.recordNumber();
            for (int f = 0; f < news.fields.size(); ++f) {
                Expect_Same(news.fields[f], To_Json(news.fields[f], news.records[r][f]),
                           To_Json(news.fields[f], reader.value(f)), "record " + std::to_string(r + 1));
            }
        }
        EXPECT_EQ(numbers, (QList<qint64>{1, 3}));
        // Lookup by name ignores case, so "lingua" finds LINGUA. The reader is still on the third
        // record, whose LINGUA is 1, returned as a double.
        EXPECT_EQ(reader.value(QStringLiteral("lingua")), QVariant(1.0));
        EXPECT_FALSE(reader.next());
    }
}

// ---- values ---------------------------------------------------------------------------------

TEST(Dbase, ValuesAreStoredAsDbaseKeepsThem) {
    // Widths are 18+9+5+8+1 = 41, plus the deletion mark, so each record takes 42 bytes.
    const QList<Field> fields = {Field::numeric(QStringLiteral("N"), 18, 9),
                                 Field::numeric(QStringLiteral("I"), 9),
                                 Field::character(QStringLiteral("C"), 5), Field::date(QStringLiteral("D")),
                                 Field::logical(QStringLiteral("L"))};
    struct Case {
        QVariantList values;
        QByteArray stored;  // the record after its deletion mark
        // The names of fields whose text was shortened, as append returns them.
        QStringList cut;
    };
    // Case 1 has right-aligned numbers padded with blanks, left-aligned text, a date as YYYYMMDD
    // and T. In case 2, -0.0000000001 rounds to zero and is written without a sign, "abcdefg" is
    // cut to 5 with C reported, and year 5 gets four digits. In case 3, a null date becomes eight
    // blanks and a null logical "?". Case 4 is 18+9+5+8 = 40 blanks and "?".
    const QList<Case> cases = {
        {{1.5, 42, QStringLiteral("ab"), QDate(2024, 2, 29), true},
         "       1.500000000       42ab   20240229T",
         {}},
        {{-0.0000000001, -12345678, QStringLiteral("abcdefg"), QDate(5, 1, 2), false},
         "       0.000000000-12345678abcde00050102F",
         {QStringLiteral("C")}},
        {{-1234567.123456789, qlonglong(999999999), QStringLiteral("è€"), QVariant(), QVariant()},
         QByteArray("-1234567.123456789999999999") + "\xE8\x80" + QByteArray(3 + 8, ' ') + "?",
         {}},
        {{QVariant(), QVariant(), QString(), QDate(), QVariant()}, QByteArray(40, ' ') + "?", {}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("V.DBF"));
    {
        TableWriter writer(path, fields);
        for (const Case& c : cases) {
            EXPECT_EQ(writer.append(c.values), c.cut);
        }
        writer.commit();
    }
    const QByteArray bytes = File_Bytes(path);
    // A 32-byte file header, 32 bytes per field descriptor and one end-mark byte: 32 + 160 + 1 =
    // 193.
    const int headerLength = 32 + 32 * fields.size() + 1;
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);  // no memo field
    // 193 + 4×42 + 1 = 362 bytes; the last byte is the 0x1A checked next.
    EXPECT_EQ(bytes.size(), headerLength + cases.size() * 42 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
    for (int i = 0; i < cases.size(); ++i) {
        // Each record starts with a blank deletion mark, meaning not deleted, followed by the
        // expected bytes.
        EXPECT_EQ(bytes.mid(headerLength + 42 * i, 42), " " + cases[i].stored) << "case " << i;
    }
}

TEST(Dbase, ValuesThatDoNotFitAreErrorsNamingTheField) {
    const QList<Field> fields = {Field::numeric(QStringLiteral("PREZZO"), 18, 9),
                                 Field::numeric(QStringLiteral("CLIENTE"), 9),
                                 Field::character(QStringLiteral("DESCR"), 10),
                                 Field::memo(QStringLiteral("NOTE")), Field::date(QStringLiteral("DATA"))};
    // A record that passes; each case replaces one of its values.
    const QVariantList good = {1.0, 1, QStringLiteral("a"), QStringLiteral("memo"), QDate(2024, 1, 1)};
    struct Case {
        int field;
        QVariant value;
        QString message;  // a part of the error text
    };
    // 123456789.0 needs 9+1+9 = 19 characters in an 18-wide field, and -12345678.5 must be quoted
    // in the message as its 19-character text. NaN has no digits. A string for a number, an int
    // for text and a date-time for a date are type errors. 1000000000 and 2147483647 exceed nine
    // digits. The refused characters are quoted together with their code points.
    const QList<Case> cases = {
        {0, 123456789.0, QStringLiteral("PREZZO")},
        {0, -12345678.5, QStringLiteral("-12345678.500000000")},
        {0, std::nan(""), QStringLiteral("PREZZO")},
        {0, QStringLiteral("12"), QStringLiteral("expects a number")},
        {1, 1000000000, QStringLiteral("CLIENTE")},
        {1, 2147483647.0, QStringLiteral("2147483647")},
        {2, QStringLiteral("漢字"), QStringLiteral("\"漢\" (U+6F22)")},
        {2, 5, QStringLiteral("expects a text")},
        {3, QStringLiteral("ok 😀"), QStringLiteral("\"😀\" (U+1F600)")},
        {3, QStringLiteral("a\x1A"), QStringLiteral("U+001A")},
        {4, QDateTime(QDate(2024, 1, 1), QTime(1, 0)), QStringLiteral("expects a date")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("E.DBF"));
    {
        TableWriter writer(path, fields);
        // One good record goes in before the failing ones.
        writer.append(good);
        for (const Case& c : cases) {
            QVariantList values = good;
            values[c.field] = c.value;
            try {
                // Every refusal must throw BadValue, with text that holds both the case's part and
                // the field's name.
                writer.append(values);
                ADD_FAILURE() << "accepted " << c.message.toStdString();
            } catch (const DbaseError& error) {
                EXPECT_EQ(error.kind(), DbaseError::Kind::BadValue);
                EXPECT_TRUE(error.text().contains(c.message)) << error.text().toStdString();
                EXPECT_TRUE(error.text().contains(fields[c.field].name)) << error.text().toStdString();
            }
        }
        // A record with one value for five fields is refused.
        EXPECT_THROW(writer.append({1.0}), DbaseError);
        writer.append(good);
        // Refused records are not counted; only the two good ones are.
        EXPECT_EQ(writer.recordCount(), 2);
        writer.commit();
    }
    // A refused record left nothing behind, not even an orphan memo.
    TableReader reader(path);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.value(QStringLiteral("NOTE")), QStringLiteral("memo"));
    }
    EXPECT_FALSE(reader.next());
    // 512 × 3 is the 512-byte block an empty memo file has, plus one block for each of the two
    // "memo" values. The memo text of refused records added no block.
    EXPECT_EQ(File_Bytes(memoPathFor(path)).size(), 512 * 3);
}

// ---- damage ---------------------------------------------------------------------------------

TEST(Dbase, DamagedTablesAreClearErrors) {
    const Sample lines = Samples().at(0);
    // Record 1 (from 1) starts after the header; fields at their offsets inside the record.
    const int headerLength = 32 + 32 * lines.fields.size() + 1;
    const int recordLength = 401;
    // The deletion mark plus CLIENTE, PROGR, CODICE and DESCR: 1+9+9+30+200 = 249, where MEMO
    // starts.
    const int memoOffset = 1 + 9 + 9 + 30 + 200;
    // Past MEMO (10), UM (3) and IVA (3): 249 + 16 = 265, where PREZZO starts.
    const int prezzoOffset = memoOffset + 10 + 3 + 3;
    struct Case {
        const char* what;
        Format format;
        // Edits the table's and the memo file's bytes in memory; `message` is a part the error
        // text must contain.
        std::function<void(QByteArray& dbf, QByteArray& dbt)> damage;
        const char* message;
    };
    // Offset of a byte in a 1-based record. For example, at(4, 50) = 513 + 401×3 + 50 = 1766,
    // inside the fourth and last record.
    auto at = [&](int record, int offset) { return headerLength + recordLength * (record - 1) + offset; };
    // Each case damages one thing. In the record-length case, byte 10 is the low byte of the
    // two-byte record length, so 401 = 0x0191 becomes 0x0120 = 288, which no longer matches the
    // fields. A memo pointer of 99999 points past the memo file. Truncating the memo file to 1600
    // bytes cuts the sample's longer memos, and the two memo layouts report this differently.
    const QList<Case> cases = {
        {"cut in the last record", Format::DBase4,
         [&](QByteArray& dbf, QByteArray&) { dbf.truncate(at(4, 50)); }, "cut short"},
        {"garbage header", Format::DBase4,
         [](QByteArray& dbf, QByteArray&) {
             // Overwrites the first 64 bytes with a fixed arithmetic pattern, replacing the
             // version byte among others.
             for (int i = 0; i < 64; ++i) {
                 dbf[i] = static_cast<char>((i * 37 + 11) & 0xFF);
             }
         },
         "version byte"},
        {"header longer than the file", Format::DBase4,
         [](QByteArray& dbf, QByteArray&) {
             // Bytes 8 and 9 hold the header length, low byte first; 0x7FFF = 32767 is far beyond
             // the file's size.
             dbf[8] = '\xFF';
             dbf[9] = '\x7F';
         },
         "header length"},
        {"record length against the fields", Format::DBase4,
         [](QByteArray& dbf, QByteArray&) { dbf[10] = 0x20; }, "record length"},
        {"no end of the field list", Format::DBase4,
         [&](QByteArray& dbf, QByteArray&) { dbf[headerLength - 1] = 'X'; }, "end mark"},
        {"too short for a header", Format::DBase4, [](QByteArray& dbf, QByteArray&) { dbf.truncate(20); },
         "too short"},
        {"memo pointer beyond the memo file", Format::DBase4,
         [&](QByteArray& dbf, QByteArray&) { dbf.replace(at(1, memoOffset), 10, "     99999"); },
         "outside the memo"},
        {"memo pointer that is no number", Format::DBase3Plus,
         [&](QByteArray& dbf, QByteArray&) { dbf.replace(at(1, memoOffset), 10, "      12ab"); },
         "memo pointer"},
        {"memo file cut short (dBase IV)", Format::DBase4,
         [](QByteArray&, QByteArray& dbt) { dbt.truncate(1600); }, "runs past the end"},
        {"memo file cut short (dBase III)", Format::DBase3Plus,
         [](QByteArray&, QByteArray& dbt) { dbt.truncate(1600); }, "has no end"},
        {"number that is not one", Format::DBase4,
         [&](QByteArray& dbf, QByteArray&) { dbf.replace(at(1, prezzoOffset), 18, "      12x4.000000A"); },
         "PREZZO"},
        {"deletion mark", Format::DBase4, [&](QByteArray& dbf, QByteArray&) { dbf[at(2, 0)] = 'X'; },
         "deletion mark"},
    };
    // Each case writes a fresh table in its own folder, damages both files in memory and writes
    // them back, so no case sees another's damage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(lines.fileName);
        Write_Table(path, lines, c.format);
        QByteArray dbf = File_Bytes(path);
        QByteArray dbt = File_Bytes(memoPathFor(path));
        c.damage(dbf, dbt);
        Write_Bytes(path, dbf);
        Write_Bytes(memoPathFor(path), dbt);
        try {
            // Damage can surface in the constructor or while records are read, and both happen
            // inside the try.
            Read_All(path);
            ADD_FAILURE() << "read without complaint";
        } catch (const DbaseError& error) {
            EXPECT_EQ(error.kind(), DbaseError::Kind::Damaged);
            EXPECT_TRUE(error.text().contains(QStringLiteral("is damaged"))) << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(QLatin1String(c.message))) << error.text().toStdString();
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(lines.fileName);
    Write_Table(path, lines, Format::DBase4);
    ASSERT_TRUE(QFile::remove(memoPathFor(path)));
    // A table with memo fields and no memo file is refused when it is opened, before any record is
    // read.
    try {
        TableReader reader(path);
        ADD_FAILURE() << "opened without its memo file";
    } catch (const DbaseError& error) {
        EXPECT_EQ(error.kind(), DbaseError::Kind::Damaged);
        EXPECT_TRUE(error.text().contains(QStringLiteral("memo file"))) << error.text().toStdString();
    }
    try {
        // A table that does not exist is NotFound, not Damaged.
        TableReader reader(dir.filePath(QStringLiteral("NONE.DBF")));
        ADD_FAILURE() << "opened a table that does not exist";
    } catch (const DbaseError& error) {
        EXPECT_EQ(error.kind(), DbaseError::Kind::NotFound);
    }
}

// ---- durability -----------------------------------------------------------------------------

struct OldTable {
    QString path;
    // The table's exact bytes, expected unchanged after a failed or abandoned write.
    QByteArray dbf;
    // The memo file's exact bytes, checked the same way.
    QByteArray dbt;
};

// Writes the two-record headers sample as dBase IV into `folder` and keeps the bytes of both
// files.
OldTable Write_Old_Table(const QString& folder) {
    const Sample headers = Samples().at(1);
    OldTable old{QDir(folder).filePath(headers.fileName), {}, {}};
    Write_Table(old.path, headers, Format::DBase4);
    old.dbf = File_Bytes(old.path);
    old.dbt = File_Bytes(memoPathFor(old.path));
    return old;
}

// Writes a large table over `path`; true when the writer reported a write error.
bool Write_Failed(const QString& path) {
    try {
        TableWriter writer(path, Order_Header_Fields());
        // 200 records with 3000-character memos come to at least 600,000 characters of memo text,
        // far past the 64 KiB limit the write-error test sets.
        for (int i = 0; i < 200; ++i) {
            writer.append({i, Long_Text(3000), Long_Text(100)});
        }
        writer.commit();
        return false;
    } catch (const DbaseError& error) {
        EXPECT_EQ(error.kind(), DbaseError::Kind::WriteFailed) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QStringLiteral("Cannot write"))) << error.text().toStdString();
        return true;
    }
}

// Checks that both files kept their bytes, that the folder holds only those two files (so nothing
// temporary was left behind), and that the table still reads as two records.
void Expect_Untouched(const OldTable& old) {
    EXPECT_EQ(File_Bytes(old.path), old.dbf);
    EXPECT_EQ(File_Bytes(memoPathFor(old.path)), old.dbt);
    EXPECT_EQ(Entries(QFileInfo(old.path).path()),
              (QStringList{QFileInfo(old.path).fileName(), QFileInfo(memoPathFor(old.path)).fileName()}));
    EXPECT_EQ(Read_All(old.path).size(), 2);
}

#ifdef Q_OS_UNIX
TEST(Dbase, AWriteErrorLeavesTheOldTableAsItWas) {
    QTemporaryDir dir;
    const OldTable old = Write_Old_Table(dir.path());
    {
        // A disk that fills up: writes past 64 KiB fail (EFBIG), for root as for anyone.
        struct rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending
        // the process.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered, so the saved value can be restored.
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool failed = Write_Failed(old.path);
        // Limit and handler are restored before any check, so later writes, including the test
        // framework's output, are not cut.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
        EXPECT_TRUE(failed);
    }
    Expect_Untouched(old);
}

TEST(Dbase, AFolderThatCannotBeWrittenIsAnErrorAndChangesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const OldTable old = Write_Old_Table(folder);
    // The outer folder keeps owner write, so its contents can still be removed, while other users
    // get only read and search.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    // The inner folder loses write for everyone, so no file can be created, replaced or renamed in
    // it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    bool failed = false;
    bool emptyFailed = false;
    // Root is not held back by permission bits, so that case needs another identity for file
    // access.
    if (geteuid() == 0) {
#ifdef Q_OS_LINUX
        // Root writes anywhere; checking file access as another user makes the folder read-only.
        setfsuid(65534);
        if (setfsuid(-1) != 65534) {
            setfsuid(0);
            GTEST_SKIP() << "cannot check file access as another user";
        }
        failed = Write_Failed(old.path);
        // Emptying a table in the read-only folder must be refused too.
        EXPECT_THROW(emptyTable(old.path), DbaseError);
        emptyFailed = true;
        // Back to root before the permissions are restored.
        setfsuid(0);
#else
        GTEST_SKIP() << "a read-only folder cannot be made for root";
#endif
    } else {
        failed = Write_Failed(old.path);
        EXPECT_THROW(emptyTable(old.path), DbaseError);
        emptyFailed = true;
    }
    // Owner write comes back so the temporary folder can be removed at the end.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(emptyFailed);
    Expect_Untouched(old);

    // A folder that does not exist: the same clear error, and nothing is created.
    const QString missing = dir.filePath(QStringLiteral("missing/App_T_Ordini.DBF"));
    EXPECT_TRUE(Write_Failed(missing));
    // The failed write created no folder on the way.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).path()));
}
#endif

TEST(Dbase, ATableWrittenAgainOrNotCommittedReplacesNothingHalfway) {
    QTemporaryDir dir;
    const OldTable old = Write_Old_Table(dir.path());
    {
        // This writer goes out of scope without commit.
        TableWriter abandoned(old.path, Order_Header_Fields());
        abandoned.append({7, QStringLiteral("never"), QVariant()});
    }
    // An abandoned writer changes neither file and leaves no file of its own.
    Expect_Untouched(old);
    // A committed writer replaces both files.
    TableWriter writer(old.path, Order_Header_Fields());
    writer.append({5, QStringLiteral("nuovo"), QVariant()});
    writer.commit();
    const QList<QJsonArray> records = Read_All(old.path);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0][1].toString(), QStringLiteral("nuovo"));
    // Only the table and its memo file remain: the replacement left no temporary file.
    EXPECT_EQ(Entries(dir.path()).size(), 2);
}

TEST(Dbase, EmptyingATableKeepsItsFieldsAndLayout) {
    for (const auto& [format, tool] :
         {std::pair{Format::DBase3Plus, Tool::PythonDbf}, std::pair{Format::DBase4, Tool::PerlXBase}}) {
        SCOPED_TRACE(Tool_Name(tool));
        QTemporaryDir dir;
        for (const Sample& sample : Samples()) {
            const QString path = dir.filePath(sample.fileName);
            Write_Table(path, sample, format);
            // emptyTable keeps the definition and removes every record; the checks below read it
            // both ourselves and through the tool.
            emptyTable(path);
            const TableDefinition definition = readDefinition(path);
            EXPECT_EQ(definition.fields, sample.fields);
            EXPECT_EQ(definition.format, format);
            EXPECT_TRUE(Read_All(path).isEmpty());
            const QJsonObject seen = Run_Tool(tool, {{"op", "read"}, {"path", path}});
            EXPECT_EQ(seen["fields"].toArray(), Fields_Json(sample.fields));
            EXPECT_TRUE(seen["records"].toArray().isEmpty());
            // An emptied memo file keeps only its 512-byte first block.
            EXPECT_EQ(File_Bytes(memoPathFor(path)).size(), 512);
        }
        // Every sample has a memo field, so three tables make six files.
        EXPECT_EQ(Entries(dir.path()).size(), 6);
    }
    QTemporaryDir dir;
    try {
        emptyTable(dir.filePath(QStringLiteral("App_Ordini.DBF")));
        ADD_FAILURE() << "emptied a table that does not exist";
    } catch (const DbaseError& error) {
        EXPECT_EQ(error.kind(), DbaseError::Kind::NotFound);
    }
    // A refused emptying creates nothing.
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

TEST(Dbase, TheMemoFileIsFoundWhateverItsCase) {
    QTemporaryDir dir;
    // The memo name follows the case of the table's extension: .DBF gives .DBT and .dbf gives
    // .dbt.
    EXPECT_EQ(memoPathFor(dir.filePath(QStringLiteral("App_Ordini.DBF"))),
              dir.filePath(QStringLiteral("App_Ordini.DBT")));
    EXPECT_EQ(memoPathFor(dir.filePath(QStringLiteral("news.dbf"))),
              dir.filePath(QStringLiteral("news.dbt")));
    const Sample headers = Samples().at(1);
    const QString path = dir.filePath(QStringLiteral("App_T_Ordini.DBF"));
    Write_Table(path, headers, Format::DBase4);
    // Renames the memo file so its name differs from the table's only in case.
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("App_T_Ordini.DBT")),
                              dir.filePath(QStringLiteral("app_t_ordini.dbt"))));
    // An existing memo file is found whatever the case of its name.
    EXPECT_EQ(memoPathFor(path), dir.filePath(QStringLiteral("app_t_ordini.dbt")));
    EXPECT_EQ(Read_All(path).size(), 2);
    // Written again, the table replaces that memo file instead of leaving a second one beside it.
    Write_Table(path, headers, Format::DBase4);
    // Writing the table again replaced the lowercase memo file instead of adding an uppercase one
    // beside it.
    EXPECT_EQ(Entries(dir.path()),
              (QStringList{QStringLiteral("App_T_Ordini.DBF"), QStringLiteral("app_t_ordini.dbt")}));
}

}  // namespace
}  // namespace velmora::dbase
