#pragma once

#include <string>
#include <string_view>

namespace vemo {

// Accumulates the text of an XML export. Lines are indented with one TAB per level and stored
// as Windows-1252 bytes, the encoding the export declares; a character without a Windows-1252
// form becomes '?'. Line ends are the caller's: nothing is added or translated.
class XmlWriter {
public:
    void Line(int level, std::string_view utf8Text);
    void Raw(std::string_view utf8Text);
    const std::string& Bytes() const { return bytes_; }
    // Replaces the file at `path` with the bytes (the old file stays whole if this fails); on
    // failure returns false with a French message in `error`.
    bool SaveTo(const std::string& path, std::string& error) const;

private:
    std::string bytes_;
};

// printf into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Replaces & < > " ' by their entity references.
std::string XmlEscape(std::string_view utf8);

}  // namespace vemo
