// Exports checked by tools no one here wrote: xmllint against the published DTD and XML Schema,
// and xsltproc running the published style sheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/xml_export.h"
#include "model/document.h"
#include "xml_sample_card.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

// VEMO_XML_SCHEMAS must be defined when this file is compiled. It names the folder holding
// vemo200.dtd, vemo200.xsd and vemo200.xsl.
const std::string kSchemas = VEMO_XML_SCHEMAS;

bool HasTool(const char* name) {
    // The shell builtin command -v exits with 0 only when it finds the program.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; its exit status, and its standard output and error in `output`.
int RunTool(const std::string& command, std::string& output) {
    output.clear();
    // Appending 2>&1 sends standard error into the same pipe, so failure text reaches `output`.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A tool ended by a signal rather than an exit returns -1, like a pipe that failed to open.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class XmlSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasTool("xmllint") || !HasTool("xsltproc")) GTEST_SKIP() << "xmllint, xsltproc";
        // The process id in the folder name keeps concurrent runs from sharing files.
        dir_ = fs::temp_directory_path() / ("vemo-xml-schema-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // dir_ stays empty when SetUp skipped before creating it, so nothing is removed then.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // Binary mode writes the exported bytes unchanged; the stream closes at the end of the
        // statement, before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path dir_;
};

// Varied cards and options, each valid against both schemas.
TEST_F(XmlSchemaTest, ExportsValidateAgainstTheDtdAndTheXsd) {
    CVemoDoc newCard;
    const auto sample = XmlSampleCard();
    CVemoDoc odd;
    // The title mixes non-ASCII bytes, XML markup characters, the CDATA end marker, both quote
    // kinds and a control byte.
    odd.SetTitle("\xE2\x82\xAC & < ]]> \xC5\x93 \"'\x01");
    odd.SetTitleOrientation(3);
    odd.SetPageSize({2970, 2100});

    XmlExportOptions everything;
    everything.kinds = {true, true, true, true, true};
    XmlExportOptions nothing;
    nothing.kinds = {false, false, false, false, false};
    XmlExportOptions xsd;
    xsd.schemaKind = kSchemaXsd;
    xsd.styleSheet = true;
    struct Case {
        const char* name;
        const CVemoDoc& doc;
        XmlExportOptions options;
    };
    const Case cases[] = {
        {"new card", newCard, XmlExportOptions{}},     {"sample, defaults", *sample, {}},
        {"sample, every kind", *sample, everything},   {"sample, no kind", *sample, nothing},
        {"sample, XSD and style sheet", *sample, xsd}, {"odd title", odd, everything},
    };
    // k gives each case its own file name.
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            Write("card" + std::to_string(k++) + ".xml", ExportXmlText(c.doc, c.options));
        std::string output;
        // --dtdvalid checks the file against the given external DTD and --noout suppresses the
        // document echo. A zero exit means valid; on failure the tool's messages are shown.
        EXPECT_EQ(
            RunTool("xmllint --noout --dtdvalid " + kSchemas + "/vemo200.dtd " + file, output), 0)
            << output;
        EXPECT_EQ(RunTool("xmllint --noout --schema " + kSchemas + "/vemo200.xsd " + file, output),
                  0)
            << output;
    }
}

// The schemas reject what the import refuses or does not know.
TEST_F(XmlSchemaTest, SchemasRejectWhatTheImportRefuses) {
    const std::string good = ExportXmlText(*XmlSampleCard(), XmlExportOptions{});
    struct Case {
        const char* name;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"a pin without y", "<pin x=\"100\" y=\"250\"", "<pin x=\"100\""},
        {"an unknown element", "<threads count=\"2\">", "<threads count=\"2\"><cord />"},
        {"a missing layer attribute", "outlineType=\"1\" ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        // The ASSERT makes sure the text to change exists, so every case really alters the export
        // before validating it.
        const size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bad.replace(at, std::string(c.from).size(), c.to);
        // Each case overwrites the same bad.xml.
        const std::string file = Write("bad.xml", bad);
        std::string output;
        EXPECT_NE(
            RunTool("xmllint --noout --dtdvalid " + kSchemas + "/vemo200.dtd " + file, output), 0);
        EXPECT_NE(RunTool("xmllint --noout --schema " + kSchemas + "/vemo200.xsd " + file, output),
                  0);
    }
}

// The style sheet draws the card at true size, with its pins where the card has them.
TEST_F(XmlSchemaTest, StyleSheetDrawsTheCardAsSvgAtTrueSize) {
    const auto sample = XmlSampleCard();
    // The style sheet output is checked for the DTD and XDR schema kinds alike.
    for (int kind : {kSchemaDtd, kSchemaXdr}) {
        SCOPED_TRACE(kind);
        XmlExportOptions options;
        options.schemaKind = kind;
        const std::string file = Write("card.xml", ExportXmlText(*sample, options));
        std::string svg;
        // --nonet forbids network fetches and --novalid skips loading the DTD.
        ASSERT_EQ(RunTool("xsltproc --nonet --novalid " + kSchemas + "/vemo200.xsl " + file, svg),
                  0)
            << svg;
        // The viewBox is in tenths of a millimetre, so 2100 by 2970 is drawn at 210 by 297 mm.
        EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 2100 2970\""),
                  std::string::npos)
            << svg;
        // The first pin of the sample, at (100, -250) on the card.
        EXPECT_NE(svg.find("<circle class=\"pin\" cx=\"100\" cy=\"250\""), std::string::npos);
        // A hidden pin has no dot; the segment arriving at a masked pin is not drawn.
        EXPECT_EQ(svg.find("cx=\"280\""), std::string::npos);
        EXPECT_EQ(svg.find("x2=\"370\""), std::string::npos);
        // The segment from the first pin (100, -250) to the second (190, -295) appears with y
        // negated.
        EXPECT_NE(svg.find("<line x1=\"100\" y1=\"250\" x2=\"190\" y2=\"295\"/>"),
                  std::string::npos);
        // #F becomes carte, from the display name carte.vemo. #B becomes 9, the bobbins 2 + 3 + 4.
        // The & and < > are escaped.
        EXPECT_NE(svg.find("<title>Fond &amp; bordure &lt;carte&gt; 9 fuseaux</title>"),
                  std::string::npos);
        const std::string picture = Write("card.svg", svg);
        std::string output;
        // The generated SVG must itself be well-formed XML.
        EXPECT_EQ(RunTool("xmllint --noout " + picture, output), 0) << output;
    }
}

}  // namespace
}  // namespace vemo
