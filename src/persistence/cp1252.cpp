/*
 * Converts text among Windows-1252 bytes, UTF-8 and UTF-16LE, with kHigh serving both directions:
 * CodePointOf decodes a byte, ByteOf searches back from a code point, and AppendUtf8 encodes the
 * result. UTF-16LE input is narrowed to a byte and widened again, so it loses just what a
 * Windows-1252 round trip loses.
 */
#include "persistence/cp1252.h"

#include <cstdint>

namespace vemo {
namespace {

// Code points of bytes 0x80..0x9F; the others equal their byte value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(uint8_t b) {
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
}

// Code points outside 0x80..0xFF other than ASCII need the 32-entry search; 0xE9 maps straight to
// byte 0xE9, and a code point found nowhere becomes '?'.
char ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Encodes one code point in one to four bytes; 0xE9, below 0x800, gives 0xC0|0x03 and 0x80|0x29,
// that is C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, CodePointOf(static_cast<uint8_t>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<uint8_t>(utf8[i]);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // A byte that starts no sequence, or a sequence cut short by the end of the text, costs
        // one byte and one '?'; decoding resumes at the next byte.
        if (extra < 0 || i + extra >= utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits; for C3 A9 that is 0x03, then (0x03 << 6) | 0x29 =
        // 0xE9, written as byte 0xE9.
        char32_t cp = extra == 0   ? b
                      : extra == 1 ? (b & 0x1F)
                      : extra == 2 ? (b & 0x0F)
                                   : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<uint8_t>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so the bad continuation byte is examined again as a lead
        // of its own.
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += ByteOf(cp);
        i += extra + 1;
    }
    return out;
}

std::string Utf16LeToUtf8ViaCp1252(std::string_view utf16le) {
    std::string out;
    // A trailing odd byte is ignored.
    const size_t units = utf16le.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        const char32_t u =
            static_cast<uint8_t>(utf16le[2 * i]) | (static_cast<uint8_t>(utf16le[2 * i + 1]) << 8);
        if (u >= 0xD800 && u <= 0xDFFF) {
            // No character outside the basic plane has a Windows-1252 form.
            if (u < 0xDC00 && i + 1 < units) ++i;
            out += '?';
            continue;
        }
        // Narrowing with ByteOf and widening with CodePointOf turns a character without a
        // Windows-1252 form into '?' and leaves any other unchanged.
        AppendUtf8(out, CodePointOf(static_cast<uint8_t>(ByteOf(u))));
    }
    return out;
}

}  // namespace vemo
