/*
 * Tests DomDocument and DomNode through the whole read path: parsing from a string or a file,
 * XPath selection of elements in document order, and typed attribute access. That access goes
 * through GetInt, GetBool and GetString, with and without defaults. Text extraction, encoding
 * handling and the French error messages are covered too. Attribute and selection failures surface
 * as XmlImportError, while load failures return null and fill an error string. One test writes
 * with XmlWriter and reads the result back.
 */
#include "persistence/dom.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "persistence/xml_writer.h"

namespace vemo {
namespace {

// A failed parse is recorded as a test failure with the parser's message, and the null document is
// still returned.
std::unique_ptr<DomDocument> Parse(std::string_view xml) {
    std::string error;
    std::unique_ptr<DomDocument> document = DomDocument::LoadFromString(xml, error);
    EXPECT_NE(document, nullptr) << error;
    return document;
}

std::vector<std::string> Names(const std::vector<DomNode>& nodes) {
    std::vector<std::string> names;
    for (const DomNode& node : nodes) names.push_back(node.NodeName());
    return names;
}

// Returns the XmlImportError message, or "(no error)" when nothing throws, so a missing throw
// shows up as a readable mismatch; other exception types propagate.
std::string ImportError(const std::function<void()>& action) {
    try {
        action();
    } catch (const XmlImportError& e) {
        return e.what();
    }
    return "(no error)";
}

// The card holds a comment between two pins, an element "Line" that differs from "line" only in
// case, and a "line" nested inside "group". These let the tests check comment skipping, exact
// names and direct-child matching.
constexpr char kCard[] = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<vemo version="2.0">
  <layers count="2">
    <layer name="a">
      <threads count="2">
        <thread bobins="4"><pin x="1" y="2"/><!-- note --><pin x="3" y="4"/></thread>
        <thread bobins="6"/>
      </threads>
      <patterns><line pinCount="3"/><Line/><arc/><group><line/></group></patterns>
      <transformations><circular><math><angle num="1" value="10"/><angle num="2" value="20"/></math></circular></transformations>
    </layer>
    <layer name="b"/>
  </layers>
</vemo>
)";

TEST(DomTest, SelectsInDocumentOrderWithExactNames) {
    auto document = Parse(kCard);
    const DomNode root = document->DocumentElement();
    EXPECT_EQ(root.NodeName(), "vemo");

    const std::vector<DomNode> layers = root.SelectNodes("/vemo/layers/layer");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].GetString("name"), "a");
    EXPECT_EQ(layers[1].GetString("name"), "b");
    // An absolute path does not depend on the node it starts from.
    EXPECT_EQ(layers[1].SelectNodes("/vemo/layers/layer").size(), 2u);

    const std::vector<DomNode> threads = layers[0].SelectNodes("./threads/thread");
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[1].GetInt("bobins"), 6);
    // The comment between the pins is not an element, so only two children are listed.
    EXPECT_EQ(Names(threads[0].ChildElements()), (std::vector<std::string>{"pin", "pin"}));
    EXPECT_EQ(threads[0].ChildElements()[1].GetInt("x"), 3);

    EXPECT_EQ(Names(layers[0].SelectNodes("./patterns/*")),
              (std::vector<std::string>{"line", "Line", "arc", "group"}));
    // Only the direct child with the exact case matches; "Line" and the "line" inside "group" are
    // not counted.
    EXPECT_EQ(layers[0].SelectNodes("./patterns/line").size(), 1u);

    const DomNode circular = layers[0].RequireSingleNode("./transformations/circular");
    EXPECT_EQ(circular.RequireSingleNode("./math/angle[@num='2']").GetInt("value"), 20);
    // SelectSingleNode returns the first match in document order, the angle whose value is 10.
    EXPECT_EQ(circular.SelectSingleNode("./math/angle")->GetInt("value"), 10);
    // No match gives an empty optional, not an error.
    EXPECT_FALSE(circular.SelectSingleNode("./math/radius[@num='1']").has_value());
    EXPECT_TRUE(layers[1].SelectNodes("./threads/thread").empty());
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, while anything
// above a half rounds away, so 2.500001 gives 3. Surrounding whitespace is trimmed, but exponents,
// hex and inner spaces fail. At the edges, -2147483648.5 rounds to the even -2147483648 and stays
// in range, while 2147483647.5 rounds to 2147483648 and overflows.
TEST(DomTest, IntegersConvertLikeTheVariantConversion) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;  // none: the conversion fails
    };
    const Case cases[] = {
        {"12", 12},
        {"  -7 ", -7},
        {"+3", 3},
        {"\t42\n", 42},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-3.5", -4},
        {"2.500001", 3},
        {"2.49", 2},
        {".5", 0},
        {"7.", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483648.5", INT32_MIN},
        {"2147483647.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto document = Parse(std::string("<pin x=\"") + c.text + "\"/>");
        const DomNode pin = document->DocumentElement();
        if (c.value) {
            EXPECT_EQ(pin.GetInt("x"), *c.value);
            // A default applies only when the attribute is missing; a present value that fails to
            // convert still throws, as the else branch checks.
            EXPECT_EQ(pin.GetInt("x", 99), *c.value);
        } else {
            EXPECT_THROW(pin.GetInt("x"), XmlImportError);
            EXPECT_THROW(pin.GetInt("x", 99), XmlImportError);
        }
    }
}

// true and false match in any case after trimming, and any number converts with nonzero meaning
// true: "-1" and "0.25" give true, "0.0" gives false. Other words fail.
TEST(DomTest, BooleansConvertLikeTheVariantConversion) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    const Case cases[] = {
        {"true", true},
        {"TRUE", true},
        {"False", false},
        {" true ", true},
        {"1", true},
        {"0", false},
        {"-1", true},
        {"0.0", false},
        {"0.25", true},
        {"12345678901234", true},
        {"yes", std::nullopt},
        {"t", std::nullopt},
        {"", std::nullopt},
        {"1x", std::nullopt},
        {"vrai", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto document = Parse(std::string("<pin hidden=\"") + c.text + "\"/>");
        const DomNode pin = document->DocumentElement();
        if (c.value) {
            EXPECT_EQ(pin.GetBool("hidden"), *c.value);
        } else {
            // An unconvertible value throws even when a default is given.
            EXPECT_THROW(pin.GetBool("hidden", false), XmlImportError);
        }
    }
}

TEST(DomTest, MissingThingsNameElementAndAttribute) {
    auto document = Parse(R"(<vemo><thread count="2"/><pattern/></vemo>)");
    const DomNode root = document->DocumentElement();
    const DomNode thread = root.RequireSingleNode("./thread");
    // A relative path without "./" is accepted as well.
    const DomNode pattern = root.RequireSingleNode("pattern");

    // The message names both the attribute and the element, and it is the same for each getter.
    const std::string missing = "Attribut « bobins » manquant dans l'élément « thread ».";
    EXPECT_EQ(ImportError([&] { thread.GetInt("bobins"); }), missing);
    EXPECT_EQ(ImportError([&] { thread.GetBool("bobins"); }), missing);
    EXPECT_EQ(ImportError([&] { thread.GetString("bobins"); }), missing);
    EXPECT_EQ(ImportError([&] { pattern.RequireSingleNode("control/point"); }),
              "Elément « control/point » introuvable sous « pattern ».");

    EXPECT_FALSE(thread.HasAttribute("bobins"));
    EXPECT_TRUE(thread.HasAttribute("count"));
    // These defaults are used only because each attribute is missing.
    EXPECT_EQ(thread.GetInt("bobins", 2), 2);
    EXPECT_TRUE(thread.GetBool("hidden", true));
    EXPECT_EQ(thread.GetString("face", "Arial"), "Arial");
}

TEST(DomTest, InvalidXPathIsAnImportError) {
    auto document = Parse("<vemo><a/></vemo>");
    const DomNode root = document->DocumentElement();
    // Syntax errors, an empty path, and expressions that yield a number or a string instead of a
    // node set all throw from both selection methods.
    for (const char* xpath : {"./[", "a[@", "count(./a)", "", "'text'"}) {
        SCOPED_TRACE(xpath);
        EXPECT_THROW(root.SelectNodes(xpath), XmlImportError);
        EXPECT_THROW(root.SelectSingleNode(xpath), XmlImportError);
    }
    // Attributes are not elements: a path that selects them finds nothing.
    EXPECT_TRUE(root.SelectNodes("./a/@x").empty());
}

// A declared ISO-8859-1 or latin1 is read as Windows-1252, as the euro sign expected in the first
// case shows; without a declaration, or after a byte-order mark, input is read as UTF-8.
TEST(DomTest, DecodesByDeclaredEncoding) {
    struct Case {
        const char* xml;
        const char* expected;  // UTF-8
    };
    // E9 is é in Windows-1252; 80 is the euro sign and 9C is œ there (C1 controls in Latin-1).
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t v=\"\xE9\x80\x9C\"/>",
         "\xC3\xA9\xE2\x82\xAC\xC5\x93"},
        {"<?xml version='1.0' encoding = 'latin1'?><t v=\"\xE9\"/>", "\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"Windows-1252\"?><t v=\"\x80\"/>", "\xE2\x82\xAC"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><t v=\"\xC3\xA9\"/>", "\xC3\xA9"},
        {"<t v=\"\xC3\xA9\"/>", "\xC3\xA9"},
        {"\xEF\xBB\xBF<t v=\"\xE2\x82\xAC\"/>", "\xE2\x82\xAC"},
        // Bytes that are not UTF-8 in a file that claims it become U+FFFD, never bad UTF-8.
        {"<t v=\"a\xE9z\"/>", "a\xEF\xBF\xBDz"},
        {"<t v=\"&#xD800;\"/>", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        auto document = Parse(c.xml);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->DocumentElement().GetString("v"), c.expected);
    }
}

// The writer stores Windows-1252 bytes under an ISO-8859-1 declaration. The reader must restore
// the title, with its euro sign, its œ and its escaped markup characters, both as an attribute and
// as element text.
TEST(DomTest, ReadsBackWhatTheWriterWrote) {
    const std::string title = "Crème & <brûlée> \"œuvre\" 10 €";
    XmlWriter writer;
    writer.Line(0, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    writer.Line(0, "<vemo version=\"2.0\">\n");
    writer.Line(1, Format("<text distance=\"2\" face=\"%s\">\n", XmlEscape(title).c_str()));
    writer.Line(2, "<pin x=\"1\" y=\"-2\" />\n");
    writer.Line(2, XmlEscape(title) + "\n");
    writer.Line(1, "</text>\n");
    writer.Line(0, "</vemo>\n");

    // The process id keeps concurrent test runs from sharing a file name.
    const auto path = std::filesystem::temp_directory_path() /
                      ("vemo-dom-test-" + std::to_string(::getpid()) + ".xml");
    std::string error;
    ASSERT_TRUE(writer.SaveTo(path, error)) << error;
    auto document = DomDocument::Load(path, error);
    // Removed before the assertions, so a failed check does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(document, nullptr) << error;
    const DomNode text = document->DocumentElement().RequireSingleNode("./text");
    EXPECT_EQ(text.GetString("face"), title);
    // Text trims the newline and indentation around the escaped title.
    EXPECT_EQ(text.Text(), title);
    EXPECT_EQ(text.RequireSingleNode("pin").GetInt("y"), -2);
}

// The whitespace-only text before pin is dropped, and text inside b and in CDATA is joined in
// order. Only the outer ends are trimmed, so inner spaces stay.
TEST(DomTest, TextJoinsDescendantsAndTrimsIndentation) {
    auto document =
        Parse("<text>\n\t<pin/>\n\t  Hello <b>big</b><![CDATA[ & <odd>]]> world \n</text>");
    EXPECT_EQ(document->DocumentElement().Text(), "Hello big & <odd> world");
}

TEST(DomTest, MalformedInputGivesAFrenchDescription) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"<vemo>\n<a>\n</b>\n</vemo>",
         "Le document XML est mal formé (ligne 3) : la balise fermante ne correspond pas à la "
         "balise ouvrante"},
        {"", "Le document XML est mal formé (ligne 1) : aucun élément racine"},
        {"<vemo a=1/>", "Le document XML est mal formé (ligne 1) : attribut incorrect"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<vemo>\xE9",
         "Le document XML est mal formé (ligne 2) : la balise fermante ne correspond pas à la "
         "balise ouvrante"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        EXPECT_EQ(DomDocument::LoadFromString(c.xml, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // Failing to open a file gives a separate message naming the path.
    EXPECT_EQ(DomDocument::Load("/nonexistent/vemo.xml", error), nullptr);
    EXPECT_EQ(error, "Impossible d'ouvrir le fichier « /nonexistent/vemo.xml ».");
}

// Parsing, Text and SelectNodes must each handle all 200000 nesting levels without running out of
// stack.
TEST(DomTest, DeepNestingDoesNotExhaustTheStack) {
    constexpr int kDepth = 200000;
    std::string xml;
    for (int i = 0; i < kDepth; ++i) xml += "<a>";
    xml += "x";
    for (int i = 0; i < kDepth; ++i) xml += "</a>";
    auto document = Parse(xml);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->DocumentElement().Text(), "x");
    // From the root, "./a/a" reaches only the child's child, not deeper descendants.
    EXPECT_EQ(document->DocumentElement().SelectNodes("./a/a").size(), 1u);
}

}  // namespace
}  // namespace vemo
