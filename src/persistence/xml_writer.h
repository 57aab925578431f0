#pragma once

#include <string>
#include <string_view>

namespace vemo {

// Accumulates the text of an XML export. Lines are indented with one TAB per level and stored
// as Windows-1252 bytes, the encoding the export declares; a character without a Windows-1252
// form becomes '?' (the escapes below keep such characters out of the text). Line ends are the
// caller's "\n"; a text-file writer stores each as CR LF.
class XmlWriter {
public:
    enum class LineEnds { kAsGiven, kCrLf };
    explicit XmlWriter(LineEnds ends = LineEnds::kAsGiven) : ends_(ends) {}

    void Line(int level, std::string_view utf8Text);
    void Raw(std::string_view utf8Text);
    const std::string& Bytes() const { return bytes_; }
    // Replaces the file at `path` with the bytes (the old file stays whole if this fails); on
    // failure returns false with a French message in `error`.
    bool SaveTo(const std::string& path, std::string& error) const;

private:
    void Append(std::string_view utf8Text);

    LineEnds ends_;
    std::string bytes_;
};

// printf into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// For attribute values: & < > " ' become entity references. Both escapes write a character
// that ISO-8859-1 (the declared encoding) lacks as a numeric character reference, so a reader
// trusting the declaration gets the same text as one decoding Windows-1252; a character XML
// cannot hold at all (a control character, malformed UTF-8) becomes '?'.
std::string XmlEscape(std::string_view utf8);
// For element text: only & and < (and the > of "]]>") become entity references.
std::string XmlEscapeText(std::string_view utf8);

}  // namespace vemo
