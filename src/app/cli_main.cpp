// vemo-cli: the scripting face of the editor. Every failure prints the program's own message
// on stderr and exits with status 2, writing nothing.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli_info.h"
#include "app/cli_xml.h"
#ifdef VEMO_CLI_RENDER
#include "app/cli_render.h"
#endif
#include "io/document_file.h"
#include "io/legacy_file.h"
#include "io/xml_export.h"
#include "model/document.h"

namespace {

constexpr int kFailure = 2;

int Usage() {
    std::fputs(
        "usage:\n"
        "  vemo-cli new OUT.vemo\n"
        "  vemo-cli info FILE.vemo|FILE.vem|FILE.xml\n"
        "  vemo-cli import-vem IN.vem OUT.vemo\n"
        "  vemo-cli export-xml IN.vemo OUT.xml [--no-threads] [--patterns] [--no-fillers]\n"
        "          [--no-tallies] [--transformations] [--schema dtd|xdr|xsd|none]\n"
        "          [--schema-url URL] [--stylesheet URL]\n"
        "  vemo-cli import-xml IN.xml OUT.vemo | IN.xml --into CARD.vemo\n"
        "  vemo-cli convert IN.vemo|IN.vem|IN.xml OUT.vemo|OUT.xml|OUT.pdf|OUT.svg|OUT.png\n"
        "  vemo-cli render IN.vemo OUT.png|OUT.svg|OUT.pdf [--screen | --item] [--dpi N]\n"
        "          [--zoom PCT] [--active-layer] [--patterns] [--canvas] [--ruler]\n"
        "          [--paper A4|A3|LETTER [--overlap MM]]\n"
        "  vemo-cli thumbnail IN.vemo OUT.png SIZE\n",
        stderr);
    return kFailure;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kFailure;
}

int CommandNew(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    vemo::CVemoDoc doc;
    const vemo::IoStatus io = vemo::SaveDocument(doc, args[0]);
    return io.ok() ? 0 : Fail(io.message);
}

bool HasExtension(const std::string& path, const char* extension) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

// Reads a card by its extension: .vem a 1.x card, .xml an XML export, anything else a document.
// Notes about what was left out go to stderr.
vemo::DocumentLoad OpenAnyCard(const std::string& path) {
    std::string warning;
    vemo::DocumentLoad loaded = HasExtension(path, ".vem") ? vemo::OpenLegacyDocument(path)
                                : HasExtension(path, ".xml")
                                    ? vemo::OpenXmlAsDocument(path, warning)
                                    : vemo::OpenDocument(path);
    if (loaded.document && loaded.PartlyRead())
        std::fprintf(stderr, "%s\n", loaded.warning.c_str());
    if (loaded.document && !warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
    return loaded;
}

int CommandInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    // A damaged card is described as far as it could be read; the warning says what is missing.
    vemo::DocumentLoad loaded = OpenAnyCard(args[0]);
    if (!loaded.document) return Fail(loaded.message);
    std::printf("%s\n", vemo::DocumentInfoJson(*loaded.document, loaded.PartlyRead()).c_str());
    return 0;
}

// vemo-cli convert IN OUT: reads by IN's extension and writes by OUT's, through a temporary
// file and a rename, so a failure leaves OUT as it was.
int CommandConvert(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage();
    const std::string& out = args[1];
    const bool toVemo = HasExtension(out, ".vemo");
    const bool toXml = HasExtension(out, ".xml");
    const bool toPicture =
        HasExtension(out, ".pdf") || HasExtension(out, ".svg") || HasExtension(out, ".png");
    if (!toVemo && !toXml && !toPicture)
        return Fail("Format de sortie inconnu : utilisez .vemo, .xml, .pdf, .svg ou .png.");
#ifndef VEMO_CLI_RENDER
    if (toPicture) return Fail("Cette version de vemo-cli ne produit pas d'images.");
#endif
    vemo::DocumentLoad loaded = OpenAnyCard(args[0]);
    if (!loaded.document) return Fail(loaded.message);
    if (toVemo) {
        const vemo::IoStatus io = vemo::SaveDocument(*loaded.document, out);
        return io.ok() ? 0 : Fail(io.message);
    }
    if (toXml) {
        // Everything the card holds, so that a round trip through XML can be checked.
        vemo::XmlExportOptions options;
        options.kinds.patterns = true;
        options.kinds.transformations = true;
        const vemo::IoStatus io = vemo::ExportXml(*loaded.document, out, options);
        return io.ok() ? 0 : Fail(io.message);
    }
#ifdef VEMO_CLI_RENDER
    return vemo::RenderToFile(*loaded.document, out);
#else
    return kFailure;
#endif
}

int CommandImportVem(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage();
    vemo::DocumentLoad loaded = vemo::OpenLegacyDocument(args[0]);
    if (!loaded.document) return Fail(loaded.message);
    const vemo::IoStatus io = vemo::SaveDocument(*loaded.document, args[1]);
    return io.ok() ? 0 : Fail(io.message);
}

int Dispatch(const std::string& command, const std::vector<std::string>& args) {
    if (command == "new") return CommandNew(args);
    if (command == "info") return CommandInfo(args);
    if (command == "import-vem") return CommandImportVem(args);
    if (command == "convert") return CommandConvert(args);
    if (command == "export-xml") return vemo::CommandExportXml(args);
    if (command == "import-xml") return vemo::CommandImportXml(args);
#ifdef VEMO_CLI_RENDER
    if (command == "render") return vemo::CommandRender(args);
    if (command == "thumbnail") return vemo::CommandThumbnail(args);
#endif
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    // Opening turns a lack of memory into its own message; anything else that runs out (a
    // huge description, a render) ends here rather than in an abort.
    try {
        return Dispatch(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::bad_alloc&) {
        return Fail("Mémoire insuffisante.");
    }
}
