/*
 * Implements the vemo-cli export-xml and import-xml commands, and the opening of an XML file as a
 * new document. Export reads the flags after the two paths into XmlExportOptions, then loads the
 * .vemo card and passes it to ExportXml. Import has two forms. It either builds a fresh document
 * from the XML file's layers and saves it, or it loads an existing card, adds the XML layers to it
 * and saves it in place. Each failure prints one message on stderr and returns 2. The note about
 * left-out layers is printed only after a successful save.
 */
#include "app/cli_xml.h"

#include <cstdio>
#include <filesystem>

#include "io/xml_export.h"
#include "io/xml_import.h"
#include "model/document.h"

namespace vemo {
namespace {

// Exit status of every failure path; success returns 0.
constexpr int kFailure = 2;

// Lets callers write `return Fail(...)`: the message goes to stderr with a newline, and the status
// comes back.
int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kFailure;
}

int ExportUsage() {
    return Fail(
        "usage : vemo-cli export-xml IN.vemo OUT.xml [--no-threads] [--patterns] [--no-fillers]\n"
        "        [--no-tallies] [--transformations] [--schema dtd|xdr|xsd|none]\n"
        "        [--schema-url URL] [--stylesheet URL]");
}

int ImportUsage() {
    return Fail(
        "usage : vemo-cli import-xml IN.xml OUT.vemo\n"
        "        vemo-cli import-xml IN.xml --into CARTE.vemo");
}

// An empty warning prints nothing, not a blank line.
void Warn(const std::string& warning) {
    if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
}

}  // namespace

// On an import error the result has a null document and the error as its message, and `warning` is
// left untouched.
DocumentLoad OpenXmlAsDocument(const std::string& path, std::string& warning) {
    auto doc = std::make_unique<CVemoDoc>();
    // Room for eight layers of the file: the new document's empty layer goes first.
    doc->DeleteContents();
    const XmlImport imported = ImportXmlLayers(*doc, path);
    if (!imported.error.empty()) return {nullptr, imported.error};
    warning = LeftOutLayersMessage(imported.leftOut);
    // Named after the XML file's stem, e.g. "dentelle.xml" gives "dentelle.vemo".
    doc->SetDisplayName(std::filesystem::path(path).stem().string() + ".vemo");
    doc->DocumentChanged();
    return {std::move(doc), {}};
}

// args[0] is the input card and args[1] the output file; options start at index 2.
int CommandExportXml(const std::vector<std::string>& args) {
    if (args.size() < 2) return ExportUsage();
    XmlExportOptions options;
    bool urlGiven = false;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value-taking option given last has no value, so it falls through to the usage branch.
        const bool hasValue = i + 1 < args.size();
        if (a == "--no-threads") {
            options.kinds.threads = false;
        } else if (a == "--patterns") {
            options.kinds.patterns = true;
        } else if (a == "--no-fillers") {
            options.kinds.fillers = false;
        } else if (a == "--no-tallies") {
            options.kinds.tallies = false;
        } else if (a == "--transformations") {
            options.kinds.transformations = true;
        } else if (a == "--schema" && hasValue) {
            const std::string kind = args[++i];
            // "none" only turns the schema off; schemaKind keeps its earlier value.
            options.schema = kind != "none";
            if (kind == "dtd") {
                options.schemaKind = kSchemaDtd;
            } else if (kind == "xdr") {
                options.schemaKind = kSchemaXdr;
            } else if (kind == "xsd") {
                options.schemaKind = kSchemaXsd;
            } else if (kind != "none") {
                return ExportUsage();
            }
            // A --schema-url given before --schema is kept. One given after it overwrites the
            // default anyway. So `--schema-url U --schema xsd` and `--schema xsd --schema-url U`
            // both end with U.
            if (!urlGiven) options.schemaUrl = SchemaUrlOf(options.schemaKind);
        } else if (a == "--schema-url" && hasValue) {
            options.schemaUrl = args[++i];
            urlGiven = true;
        } else if (a == "--stylesheet" && hasValue) {
            options.styleSheet = true;
            options.styleSheetUrl = args[++i];
        } else {
            return ExportUsage();
        }
    }
    // The card is read only after every option has parsed, so a bad flag fails before any file is
    // touched.
    const DocumentLoad loaded = OpenDocument(args[0]);
    if (!loaded.document) return Fail(loaded.message);
    const IoStatus io = ExportXml(*loaded.document, args[1], options);
    return io.ok() ? 0 : Fail(io.message);
}

int CommandImportXml(const std::vector<std::string>& args) {
    if (args.size() == 2) {
        std::string warning;
        const DocumentLoad loaded = OpenXmlAsDocument(args[0], warning);
        if (!loaded.document) return Fail(loaded.message);
        const IoStatus io = SaveDocument(*loaded.document, args[1]);
        if (!io.ok()) return Fail(io.message);
        Warn(warning);
        return 0;
    }
    // The only other accepted form is exactly IN.xml --into CARD.vemo.
    if (args.size() != 3 || args[1] != "--into") return ImportUsage();
    const DocumentLoad card = OpenDocument(args[2]);
    if (!card.document) return Fail(card.message);
    // The XML layers are added to the loaded card, which is then saved back over args[2].
    const XmlImport imported = ImportXmlLayers(*card.document, args[0]);
    if (!imported.error.empty()) return Fail(imported.error);
    // A full card takes nothing: a failure, and the card is not rewritten.
    if (imported.added == 0) return Fail(LeftOutLayersMessage(imported.leftOut));
    card.document->DocumentChanged();
    const IoStatus io = SaveDocument(*card.document, args[2]);
    if (!io.ok()) return Fail(io.message);
    Warn(LeftOutLayersMessage(imported.leftOut));
    return 0;
}

}  // namespace vemo
