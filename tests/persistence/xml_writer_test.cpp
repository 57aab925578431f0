/*
 * Tests XmlWriter's line building and encoding, the Format and escaping helpers, and SaveTo. Line
 * indents with one tab per level and converts UTF-8 to Windows-1252 bytes. Raw appends text
 * without indentation, and Bytes exposes the result that SaveTo writes to disk.
 */
#include "persistence/xml_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vemo {
namespace {

// Characters with no Windows-1252 form become one '?' each, whatever their UTF-8 length.
TEST(XmlWriterTest, IndentsWithTabsAndWritesWindows1252) {
    struct Case {
        int level;
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {0, "<vemo version=\"2.0\">\n", "<vemo version=\"2.0\">\n"},
        {3, "<pin x=\"1\" />\n", "\t\t\t<pin x=\"1\" />\n"},
        {1, "<title>Cr\xC3\xA8me \xE2\x82\xAC \xC5\x93</title>\n",
         "\t<title>Cr\xE8me \x80 \x9C</title>\n"},
        // No Windows-1252 form: a check mark, a CJK character, a character beyond the BMP.
        {2, "\xE2\x9C\x93\xE4\xB8\xAD\xF0\x9F\x98\x80.", "\t\t???."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        XmlWriter writer;
        writer.Line(c.level, c.utf8);
        EXPECT_EQ(writer.Bytes(), c.bytes);
    }
    XmlWriter writer;
    // Raw continues the same line without a second indent.
    writer.Line(1, "<vemo ");
    writer.Raw("version=\"2.0\">\n");
    EXPECT_EQ(writer.Bytes(), "\t<vemo version=\"2.0\">\n");
}

TEST(XmlWriterTest, FormatAndEscape) {
    EXPECT_EQ(Format("<size cx=\"%d\" cy=\"%d\" />\n", 2100, -2970),
              "<size cx=\"2100\" cy=\"-2970\" />\n");
    EXPECT_EQ(Format("%s", ""), "");
    // Output far longer than a small fixed buffer must still come out whole.
    const std::string longText(10000, 'x');
    EXPECT_EQ(Format("[%s]", longText.c_str()), "[" + longText + "]");
    EXPECT_EQ(XmlEscape("a&b<c>d\"e'f \xC3\xA9"), "a&amp;b&lt;c&gt;d&quot;e&apos;f \xC3\xA9");
}

// XmlEscape, for attributes, also turns tab, newline and CR into references so they survive
// attribute normalization; XmlEscapeText keeps tab and newline but still escapes CR. Characters
// missing from ISO-8859-1 become decimal references, while é stays as UTF-8. Invalid characters
// and malformed sequences become '?', and in text only the ">" of "]]>" is escaped.
TEST(XmlWriterTest, EscapesGiveWhatIso88591LacksAsReferences) {
    struct Case {
        const char* utf8;
        const char* attribute;
        const char* text;
    };
    const Case cases[] = {
        {"\xE2\x82\xAC \xC5\x93 \xC3\xA9", "&#8364; &#339; \xC3\xA9", "&#8364; &#339; \xC3\xA9"},
        {"\xC2\x80\xF0\x9F\x98\x80", "&#128;&#128512;", "&#128;&#128512;"},
        {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d", "a\tb\nc&#13;d"},
        {"\x01\x1F\xEF\xBF\xBE", "???", "???"},                        // not XML characters
        {"\xC3\xC3\xA9\xED\xA0\x80", "?\xC3\xA9???", "?\xC3\xA9???"},  // malformed UTF-8
        {"]]> a>b", "]]&gt; a&gt;b", "]]&gt; a>b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(XmlEscape(c.utf8), c.attribute);
        EXPECT_EQ(XmlEscapeText(c.utf8), c.text);
    }
    // kCrLf turns every newline, whether from Line or Raw, into CR LF.
    XmlWriter crlf(XmlWriter::LineEnds::kCrLf);
    crlf.Line(1, "<a>\n");
    crlf.Raw("x\n\n");
    EXPECT_EQ(crlf.Bytes(), "\t<a>\r\nx\r\n\r\n");
}

TEST(XmlWriterTest, SavesExactBytesOrNothing) {
    namespace fs = std::filesystem;
    const fs::path path =
        fs::temp_directory_path() / ("vemo-writer-test-" + std::to_string(::getpid()) + ".xml");
    XmlWriter writer;
    writer.Line(1, "\xC3\xA9\n");
    std::string error;
    ASSERT_TRUE(writer.SaveTo(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The saved file holds exactly what Bytes() returns: a tab indent and é as a single
    // Windows-1252 byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\t\xE9\n");
    fs::remove(path);

    const fs::path nowhere = fs::temp_directory_path() / "vemo-no-such-folder" / "out.xml";
    // A missing folder makes SaveTo fail with a message, and the folder is not created.
    EXPECT_FALSE(writer.SaveTo(nowhere, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

}  // namespace
}  // namespace vemo
