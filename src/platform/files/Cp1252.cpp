/*
 * Converts between UTF-16 text and Windows-1252 bytes, one byte per UTF-16 unit. Code points below
 * 0x80 and from 0xA0 to 0xFF are their own byte. kHigh covers 0x80 to 0x9F in both directions, and
 * cp1252Byte serves both encoding and firstNonCp1252.
 */
#include "platform/files/Cp1252.h"

#include <array>

namespace velmora {

namespace {
// 0x80..0x9F; 0 marks the five positions the code page leaves undefined (kept as C1 controls).
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of one UTF-16 unit, or -1 when the code page has none.
int cp1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return u;
    }
    for (int i = 0; i < 32; ++i) {
        // A zero slot maps its own C1 code point to its own byte, so fromCp1252 gives that
        // character back unchanged.
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
            return 0x80 + i;
        }
    }
    return -1;
}
}  // namespace

QByteArray toCp1252(const QString& text, bool* lossless) {
    QByteArray out;
    out.resize(text.size());
    bool ok = true;
    char* dst = out.data();
    for (const QChar ch : text) {
        const int byte = cp1252Byte(ch.unicode());
        // Once any unit fails, ok stays false for the rest.
        ok = ok && byte >= 0;
        *dst++ = static_cast<char>(byte >= 0 ? byte : '?');
    }
    if (lossless) {
        *lossless = ok;
    }
    return out;
}

QString fromCp1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) {
            dst[i] = QChar(kHigh[b - 0x80]);
        } else {
            dst[i] = QChar(b);
        }
    }
    return out;
}

qsizetype firstNonCp1252(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cp1252Byte(text[i].unicode()) < 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace velmora
