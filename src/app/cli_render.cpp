/*
 * Runs the render, picture-conversion and thumbnail commands. Options are parsed and checked
 * against each other before the card is opened, so a bad command line never reads a file. After
 * that a QGuiApplication on the offscreen platform is started, kept alive in a local until the
 * result is written, and the export's bytes go through WriteFileAtomically. Every failure prints
 * its message or the usage on stderr and returns 2; success returns 0.
 */
#include "app/cli_render.h"

#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "model/document.h"
#include "persistence/atomic_file.h"
#include "io/document_file.h"
#include "editing/print_sheets.h"
#include "view/card_export.h"

namespace vemo {

namespace {

// The same failure status as the one vemo-cli's main uses.
constexpr int kFailure = 2;
// All bounds are inclusive, as ParseInt checks them.
constexpr int kMinDpi = 10, kMaxDpi = 2400;
constexpr int kMinZoom = 1, kMaxZoom = 1000;
constexpr int kMinThumbnail = 1, kMaxThumbnail = 4096;  // pixels

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kFailure;
}

int RenderUsage() {
    return Fail(
        "usage : vemo-cli render IN.vemo OUT.png|OUT.svg|OUT.pdf [--screen | --item] [--dpi N]\n"
        "        [--zoom PCT] [--active-layer] [--patterns] [--canvas] [--ruler]\n"
        "        [--paper A4|A3|LETTER [--overlap MM]]\n"
        "        vemo-cli thumbnail IN.vemo OUT.png TAILLE");
}

// The whole text must be one decimal integer in range: "300dpi" fails because ptr stops before
// end, "" and "+5" fail to parse, and with kMinDpi to kMaxDpi "2401" fails the upper bound.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// Fonts need a GUI application; the command line never shows a window, so it runs on the
// offscreen platform and needs no display.
std::unique_ptr<QGuiApplication> StartGui() {
    // Must be set before the QGuiApplication is constructed, which is when Qt picks its platform;
    // it replaces any value from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the environment (no runtime directory...) are not the user's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Only critical and fatal messages reach stderr; debug, info and warnings are dropped.
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    // Static, because QGuiApplication keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "vemo-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Write(const std::string& path, const CardFile& file) {
    // An export failure prints the export's own error, and the target file is not touched.
    if (!file.ok()) return Fail(file.error);
    if (WriteFileAtomically(path, file.bytes) != 0)
        return Fail("Impossible d'écrire le fichier « " + path + " ».");
    return 0;
}

}  // namespace

int CommandRender(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    CardExportOptions options;
    // These flags only record what was given, so conflicts are checked once all arguments are
    // read, in whatever order they came.
    bool screen = false, item = false, printSwitch = false, dpiGiven = false, zoomGiven = false;
    std::optional<Paper> paper;
    std::optional<int> overlap;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that takes a value but comes last gets an empty or missing value and fails
        // with its own message instead of reading past the end; ++i consumes the value.
        const bool hasValue = i + 1 < args.size();
        if (a == "--screen") {
            screen = true;
        } else if (a == "--item") {
            item = true;
        } else if (a == "--active-layer") {
            options.print.activeLayerOnly = 1;
            printSwitch = true;
        } else if (a == "--patterns") {
            options.print.printPatterns = true;
            printSwitch = true;
        } else if (a == "--canvas") {
            options.print.printCanvas = true;
            printSwitch = true;
        } else if (a == "--ruler") {
            options.print.controlRuler = true;
            printSwitch = true;
        } else if (a == "--paper") {
            const std::string name = hasValue ? args[++i] : std::string();
            if (name == "A4" || name == "a4")
                paper = Paper::A4;
            else if (name == "A3" || name == "a3")
                paper = Paper::A3;
            else if (name == "LETTER" || name == "letter" || name == "Letter")
                paper = Paper::Letter;
            else
                return Fail("Papier inconnu : --paper attend A4, A3 ou LETTER.");
        } else if (a == "--overlap") {
            overlap = hasValue ? ParseInt(args[++i], kMinOverlapMm, kMaxOverlapMm) : std::nullopt;
            if (!overlap)
                return Fail("Recouvrement invalide : --overlap attend un nombre de millimètres de " +
                            std::to_string(kMinOverlapMm) + " à " + std::to_string(kMaxOverlapMm) +
                            ".");
        } else if (a == "--dpi") {
            const auto dpi = hasValue ? ParseInt(args[++i], kMinDpi, kMaxDpi) : std::nullopt;
            if (!dpi)
                return Fail("Résolution invalide : --dpi attend un entier de " +
                            std::to_string(kMinDpi) + " à " + std::to_string(kMaxDpi) + ".");
            options.dpi = *dpi;
            dpiGiven = true;
        } else if (a == "--zoom") {
            const auto zoom = hasValue ? ParseInt(args[++i], kMinZoom, kMaxZoom) : std::nullopt;
            if (!zoom)
                return Fail("Zoom invalide : --zoom attend un pourcentage de " +
                            std::to_string(kMinZoom) + " à " + std::to_string(kMaxZoom) + ".");
            options.zoomPercent = *zoom;
            zoomGiven = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return RenderUsage();
        } else {
            paths.push_back(a);
        }
    }
    // Exactly two paths, input then output, wherever they sit among the options.
    if (paths.size() != 2) return RenderUsage();
    if (screen && item) return Fail("Les options --screen et --item s'excluent.");
    if ((screen || item) && printSwitch)
        return Fail(
            "Les options --active-layer, --patterns, --canvas et --ruler ne valent que pour le "
            "rendu d'impression.");
    // --overlap without --paper is refused here, although its number was already checked.
    if (overlap && !paper) return Fail("L'option --overlap ne vaut qu'avec --paper.");
    const auto output = OutputForPath(paths[1]);
    if (!output) return Fail("Format de sortie inconnu : utilisez .png, .svg ou .pdf.");
    // The output kind is known only here, so --dpi is checked after the format.
    if (dpiGiven && *output != CardOutput::Png)
        return Fail("L'option --dpi ne vaut que pour une image PNG.");
    // Sheets exist only for PDF print drawing at real size, so any zoom, screen or item drawing
    // rules them out.
    if (paper && (*output != CardOutput::Pdf || screen || item || zoomGiven))
        return Fail(
            "L'option --paper ne vaut que pour le rendu d'impression en PDF, à taille réelle.");
    // Print drawing is the default when neither --screen nor --item is given.
    options.drawing = screen ? CardDrawing::Screen : item ? CardDrawing::Item : CardDrawing::Print;

    // The input is always read as a document, with no choice by extension as convert makes.
    const DocumentLoad loaded = OpenDocument(paths[0]);
    if (!loaded.document) return Fail(loaded.message);
    const auto app = StartGui();
    if (paper)
        return Write(paths[1], ExportCardSheets(*loaded.document, options, *paper,
                                                overlap.value_or(kDefaultOverlapMm)));
    return Write(paths[1], ExportCard(*loaded.document, *output, options));
}

// Used by convert: fixed default options, so there is nothing to check beyond the output format.
int RenderToFile(const CVemoDoc& doc, const std::string& path) {
    const auto output = OutputForPath(path);
    if (!output) return Fail("Format de sortie inconnu : utilisez .png, .svg ou .pdf.");
    const auto app = StartGui();
    return Write(path, ExportCard(doc, *output, CardExportOptions{}));
}

int CommandThumbnail(const std::vector<std::string>& args) {
    if (args.size() != 3) return RenderUsage();
    // The size is in pixels, from 1 to 4096 inclusive.
    const auto size = ParseInt(args[2], kMinThumbnail, kMaxThumbnail);
    if (!size)
        return Fail("Taille de vignette invalide : un entier de " + std::to_string(kMinThumbnail) +
                    " à " + std::to_string(kMaxThumbnail) + " pixels.");
    // Always PNG: a desktop's thumbnailer may name the output file without an extension.
    const DocumentLoad loaded = OpenDocument(args[0]);
    if (!loaded.document) return Fail(loaded.message);
    const auto app = StartGui();
    return Write(args[1], ExportThumbnail(*loaded.document, *size));
}

}  // namespace vemo
