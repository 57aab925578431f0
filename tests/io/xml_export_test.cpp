/*
 * Tests the XML export end to end: the exact text of a new document, the prolog for each schema
 * and style sheet choice, a layer with every element kind switched off, how title characters are
 * escaped into ISO-8859-1, a round trip through the XML import, the offered file name, and writing
 * to disk. Expected texts use CRLF line ends and tab indents, so comparisons are byte for byte.
 * The sample card used by two tests comes from xml_sample_card.h, and its layer attributes and pin
 * extent fix the numbers those tests expect.
 */
#include "io/xml_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "io/xml_import.h"
#include "model/document.h"
#include "xml_sample_card.h"

namespace vemo {
namespace {

// The export of a new document with the dialog's defaults.
constexpr char kNewDocumentExport[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE vemo  SYSTEM \"vemo200.dtd\">\r\n"
    "<vemo version=\"2.0\">\r\n"
    "\t<size cx=\"2100\" cy=\"2970\" />\r\n"
    "\t<origin x=\"0\" y=\"2970\" />\r\n"
    "\t<dimension left=\"2100\" top=\"2970\" right=\"0\" bottom=\"0\" />\r\n"
    "\t<title orientation=\"1\"> - 0 fuseaux </title>\r\n"
    "\t<layers count=\"1\">\r\n"
    "\t\t<layer outlineType=\"0\" outlineDensity=\"50\">\r\n"
    "\t\t\t<size cx=\"2100\" cy=\"2970\" />\r\n"
    "\t\t\t<dimension left=\"2100\" top=\"2970\" right=\"0\" bottom=\"-2970\" />\r\n"
    "\t\t\t<threads count=\"0\">\r\n"
    "\t\t\t</threads>\r\n"
    "\t\t\t<fillers count=\"0\">\r\n"
    "\t\t\t</fillers>\r\n"
    "\t\t\t<tallies count=\"0\">\r\n"
    "\t\t\t</tallies>\r\n"
    "\t\t</layer>\r\n"
    "\t</layers>\r\n"
    "</vemo>\r\n";

// A default-constructed document with default options must give kNewDocumentExport exactly, byte
// for byte, including the trailing CRLF.
TEST(XmlExportTest, NewDocumentWithDefaultOptions) {
    CVemoDoc doc;
    EXPECT_EQ(ExportXmlText(doc, XmlExportOptions{}), kNewDocumentExport);
}

// The prolog and root start tag (up to the size line) for each choice of references.
TEST(XmlExportTest, SchemaAndStyleSheetReferences) {
    // Each case sets a few options on top of the defaults and checks only the head of the text, so
    // body changes do not disturb these checks.
    struct Case {
        const char* name;
        XmlExportOptions options;
        const char* head;
    };
    auto with = [](auto change) {
        XmlExportOptions o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"xdr root over two lines", with([](XmlExportOptions& o) {
             o.schemaKind = kSchemaXdr;
             o.schemaUrl = SchemaUrlOf(kSchemaXdr);
         }),
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
         "<vemo xmlns=\"x-schema:vemo200.xdr\"\r\n\tversion=\"2.0\">\r\n"},
        {"xsd: neither DOCTYPE nor namespace", with([](XmlExportOptions& o) {
             o.schemaKind = kSchemaXsd;
             o.schemaUrl = SchemaUrlOf(kSchemaXsd);
         }),
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<vemo version=\"2.0\">\r\n"},
        {"no schema, style sheet", with([](XmlExportOptions& o) {
             o.schema = false;
             o.styleSheet = true;
             o.styleSheetUrl = StyleSheetUrlOf(kStyleSheetXslt);
         }),
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
         "<?xml-stylesheet type=\"text/xsl\" href=\"vemo200.xslt\"?>\r\n"
         "<vemo version=\"2.0\">\r\n"},
        {"DTD and style sheet, URLs that would break their literals", with([](XmlExportOptions& o) {
             // The last case keeps the default schema kind, so a DOCTYPE is written; characters
             // that cannot stand in a quoted literal or a URI are percent-escaped, with é as its
             // two UTF-8 bytes (%C3%A9), while the & in the style sheet URL is kept as written.
             o.schemaUrl = "http://h/a\"b<c>\xC3\xA9.dtd";
             o.styleSheet = true;
             o.styleSheetUrl = "s?a=1&b=2";
         }),
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
         "<!DOCTYPE vemo  SYSTEM \"http://h/a%22b%3Cc%3E%C3%A9.dtd\">\r\n"
         "<?xml-stylesheet type=\"text/xsl\" href=\"s?a=1&b=2\"?>\r\n"
         "<vemo version=\"2.0\">\r\n"},
    };
    CVemoDoc doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = ExportXmlText(doc, c.options);
        // If "\t<size" is missing, find gives npos and substr keeps the whole text, so the failure
        // message shows all of it.
        EXPECT_EQ(text.substr(0, text.find("\t<size")), c.head);
    }
}

// With all five kinds off, a layer keeps only its size and dimension lines; outlineType 1 and
// outlineDensity 63 are the sample card's layer values, and the dimension is measured from its
// pins.
TEST(XmlExportTest, EveryKindOffWritesOnlySizeAndDimension) {
    const auto doc = XmlSampleCard();
    XmlExportOptions options;
    options.kinds = {false, false, false, false, false};
    const std::string text = ExportXmlText(*doc, options);
    const size_t layer = text.find("\t\t<layer ");
    const std::string expected =
        "\t\t<layer outlineType=\"1\" outlineDensity=\"63\">\r\n"
        "\t\t\t<size cx=\"2100\" cy=\"2970\" />\r\n"
        "\t\t\t<dimension left=\"-40\" top=\"-25\" right=\"2500\" bottom=\"3100\" />\r\n"
        "\t\t</layer>\r\n";
    EXPECT_EQ(text.substr(layer, expected.size()), expected);
    // The frame's dimension over every layer's pins.
    EXPECT_NE(text.find("\t<dimension left=\"-40\" top=\"-25\" right=\"2500\" bottom=\"3100\" />"),
              std::string::npos);
}

// Only & and < are escaped in text, plus > when it closes "]]>"; quotes stay literal. Characters
// ISO-8859-1 lacks become decimal references, e.g. € (U+20AC) is &#8364; and the emoji (U+1F600)
// is &#128512;, while a control byte or a lone invalid UTF-8 byte becomes "?".
TEST(XmlExportTest, TitleEscapesAndCharactersIso88591Lacks) {
    struct Case {
        const char* title;
        const char* written;
    };
    const Case cases[] = {
        {"a & b < c > d \"e\" 'f'", "a &amp; b &lt; c > d \"e\" 'f'"},
        {"]]>", "]]&gt;"},
        // é is ISO-8859-1 (one byte); €, œ, ’ and a character beyond are references.
        {"\xC3\xA9 \xE2\x82\xAC\xC5\x93\xE2\x80\x99 \xF0\x9F\x98\x80",
         "\xE9 &#8364;&#339;&#8217; &#128512;"},
        // What XML cannot hold at all.
        {"a\x01"
         "b\xFF",
         "a?b?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CVemoDoc doc;
        doc.SetTitle(c.title);
        // A default document's title orientation is 1, which the searched tag assumes.
        const std::string text = ExportXmlText(doc, XmlExportOptions{});
        EXPECT_NE(text.find(std::string("<title orientation=\"1\">") + c.written + "</title>"),
                  std::string::npos)
            << text;
    }
}

// Export, import into an empty card, export again: the same text.
TEST(XmlExportTest, ExportImportExportGivesTheSameText) {
    const auto doc = XmlSampleCard();
    XmlExportOptions options;
    options.kinds = {true, true, true, true, true};
    const std::string first = ExportXmlText(*doc, options);

    CVemoDoc copy;
    // The import adds layers after the empty layer a new document already holds, so that first
    // layer is removed before comparing.
    const XmlImport imported = ImportXmlLayersFromText(copy, first);
    ASSERT_EQ(imported.error, "");
    ASSERT_EQ(imported.added, 3);
    ASSERT_TRUE(copy.RemoveLayer(0));
    // Title and display name are not carried by the imported layers, so they are copied for the
    // second export to match the first.
    copy.SetTitle(doc->Title());
    copy.SetDisplayName(doc->DisplayName());
    EXPECT_EQ(ExportXmlText(copy, options), first);
}

TEST(XmlExportTest, OfferedName) {
    EXPECT_EQ(OfferedXmlName("/home/d/carte.vemo"), "/home/d/carte.xml");
    EXPECT_EQ(OfferedXmlName(""), ".xml");
    EXPECT_EQ(OfferedXmlName("ab"), ".xml");
    EXPECT_EQ(OfferedXmlName("/d/\xC3\xA9t\xC3\xA9\xC3\xA9\xC3\xA9"), "/d/.xml");
}

// Uses a folder named by process id so parallel runs do not collide, and restores owner
// permissions before removing it so remove_all can delete the contents.
TEST(XmlExportTest, WritesTheFileWholeOrLeavesTheOldOne) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("vemo-xml-export-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "carte.xml";
    { std::ofstream(path) << "old"; }
    CVemoDoc doc;
    const IoStatus written = ExportXml(doc, path, XmlExportOptions{});
    ASSERT_TRUE(written.ok()) << written.message;
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kNewDocumentExport);

    const IoStatus nowhere =
        ExportXml(doc, (dir / "missing" / "carte.xml").string(), XmlExportOptions{});
    EXPECT_FALSE(nowhere.ok());
    EXPECT_FALSE(nowhere.message.empty());
    // The folder becomes read-only while carte.xml itself stays writable, so the expected failure
    // shows the export has to create a new entry in the folder rather than writing the file in
    // place; the old content must survive.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Root ignores permission bits, so the check is skipped there.
    if (::geteuid() != 0) {
        EXPECT_FALSE(ExportXml(doc, path, XmlExportOptions{}).ok());
        std::ifstream again(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), kNewDocumentExport);
    }
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vemo
