/*
 * Builds an XML export as a byte buffer and writes it to disk, and escapes UTF-8 text for element
 * content and attribute values. Line and Raw both pass through Append, which converts each piece
 * to Windows-1252 and, in kCrLf mode, puts a CR before every LF. SaveTo replaces the target file
 * with the collected bytes and turns an error number into a French message. The escapes decode one
 * code point at a time, replace markup characters with entity references and pass everything else
 * to AppendCharacter.
 */
#include "persistence/xml_writer.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <span>

#include "persistence/atomic_file.h"
#include "persistence/cp1252.h"

namespace vemo {

void XmlWriter::Line(int level, std::string_view utf8Text) {
    // A level of zero or less adds no TAB. Line adds no line end itself, so the caller's text must
    // carry its "\n".
    if (level > 0) bytes_.append(static_cast<size_t>(level), '\t');
    Append(utf8Text);
}

void XmlWriter::Raw(std::string_view utf8Text) {
    Append(utf8Text);
}

void XmlWriter::Append(std::string_view utf8Text) {
    // Conversion comes first, so the CR insertion below works on output bytes; LF is one byte in
    // both encodings.
    const std::string bytes = Utf8ToCp1252(utf8Text);
    if (ends_ == LineEnds::kAsGiven) {
        bytes_ += bytes;
        return;
    }
    for (char c : bytes) {
        // Example: "a\nb" is stored as the bytes a, CR, LF, b.
        if (c == '\n') bytes_ += '\r';
        bytes_ += c;
    }
}

bool XmlWriter::SaveTo(const std::string& path, std::string& error) const {
    const int err = WriteFileAtomically(
        path, std::span(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()));
    if (err == 0) {
        error.clear();
        return true;
    }
    // Error numbers are grouped by cause: a path that cannot be reached, a file or medium that
    // refuses writing, a full disk or quota, and anything else.
    switch (err) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
            error =
                Format("Impossible de créer le fichier « %s » : chemin introuvable.", path.c_str());
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            error = Format(
                "Impossible d'écrire sur %s, il est en lecture seule ou en cours "
                "d'utilisation.",
                path.c_str());
            break;
        case ENOSPC:
        case EDQUOT:
            error = "Le lecteur de disque de destination est plein.";
            break;
        default:
            error = Format("Impossible d'écrire le fichier « %s ».", path.c_str());
            break;
    }
    return false;
}

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    // A null buffer of size zero only measures. A negative result (encoding error) or zero leaves
    // the string empty. The second pass uses the copy because this call consumed args.
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        // vsnprintf writes a terminator; std::string keeps room for it past size().
        std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}

namespace {

// Greater than 0x10FFFF, so IsXmlChar rejects it and AppendCharacter writes '?'.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// The code point of the UTF-8 sequence at text[i], advancing i; kMalformed for a bad sequence.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto b = static_cast<uint8_t>(text[i]);
    // extra is the count of continuation bytes the lead byte announces. Leads 0x80–0xC1
    // (continuations and overlong two-byte leads) and 0xF5 and up are refused.
    const int extra = b < 0x80                ? 0
                      : b >= 0xC2 && b < 0xE0 ? 1
                      : b >= 0xE0 && b < 0xF0 ? 2
                      : b >= 0xF0 && b < 0xF5 ? 3
                                              : -1;
    // On any failure i moves by one byte only, so decoding resumes at the next byte and each bad
    // byte yields one kMalformed.
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return kMalformed;
    }
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<uint8_t>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kMalformed;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, surrogates and values past the Unicode range.
    // Example: E0 80 80 decodes to 0 and is refused.
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return kMalformed;
    }
    i += extra + 1;
    return cp;
}

bool IsXmlChar(char32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Appends cp as it may stand in the ISO-8859-1 text: itself (UTF-8, converted on output) when
// ISO-8859-1 has it, a reference otherwise. A reader normalises a CR to a line end, and every
// blank of an attribute value to a space, so those are references too.
void AppendCharacter(std::string& out, std::string_view text, size_t start, size_t end, char32_t cp,
                     bool attribute) {
    if (!IsXmlChar(cp)) {
        out += '?';
    } else if (cp == '\r' || (attribute && (cp == '\t' || cp == '\n'))) {
        // Example: CR becomes "&#13;", and in an attribute TAB becomes "&#9;".
        out += Format("&#%u;", static_cast<unsigned>(cp));
    } else if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        // The original UTF-8 bytes are copied and Append converts them later. Code points
        // 0x80–0x9F fall to the reference branch instead.
        out.append(text.substr(start, end - start));
    } else {
        out += Format("&#%u;", static_cast<unsigned>(cp));
    }
}

std::string Escape(std::string_view utf8, bool attribute) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        switch (cp) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                // In element text, '>' needs escaping only after "]]", where it would complete the
                // forbidden "]]>". Testing the output works because ']' is always copied as is.
                out += attribute || out.ends_with("]]") ? "&gt;" : ">";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            case '\'':
                out += attribute ? "&apos;" : "'";
                break;
            default:
                // start..i spans this code point's bytes, or one byte when it was malformed.
                AppendCharacter(out, utf8, start, i, cp, attribute);
                break;
        }
    }
    return out;
}

}  // namespace

std::string XmlEscape(std::string_view utf8) {
    return Escape(utf8, true);
}

std::string XmlEscapeText(std::string_view utf8) {
    return Escape(utf8, false);
}

}  // namespace vemo
