#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/view_options.h"

class QImage;

// A card as a PNG, SVG or PDF file at true size: what printing puts on paper, what the editor
// shows, or the embedded item's drawing. Needs a QGuiApplication (fonts); any platform will do,
// offscreen included.
namespace vemo {

class CVemoDoc;

enum class CardOutput { Png, Svg, Pdf };
enum class CardDrawing {
    Print,   // the print switches, all layers drawn as active, no page border
    Screen,  // the editor at rest: page border, image, canvas, patterns, inactive layers greyed
    Item,    // the embedded item: threads, fillers and tallies of the visible layers, marks, title
};

struct CardExportOptions {
    CardDrawing drawing = CardDrawing::Print;
    int dpi = 300;  // PNG pixels per inch; SVG and PDF are vector pages at true size
    int zoomPercent = 100;
    PrintOptions print;      // Print only
    DisplayOptions display;  // Screen only
    ColorSet colors;
};

struct CardFile {
    std::vector<uint8_t> bytes;  // the whole file, empty on failure
    std::string error;           // the French message on failure
    bool ok() const { return error.empty(); }
};

// By the file name's extension (any case); none for another one.
std::optional<CardOutput> OutputForPath(const std::string& path);

// The page at options.dpi x zoom, white paper; a null image and `error` set when the
// asked size is beyond what can be allocated.
QImage RenderCardImage(const CVemoDoc& doc, const CardExportOptions& options, std::string* error);
CardFile ExportCard(const CVemoDoc& doc, CardOutput output, const CardExportOptions& options);
// Paper for sheets, with margins of kSheetPaperMarginMm.
enum class Paper { A4, A3, Letter };
inline constexpr double kSheetPaperMarginMm = 10.0;
// The print drawing as a PDF of sheets of `paper`, turned as the card is, the card tiled over
// as many sheets as it needs with `overlapMm` shared between neighbours (kMinOverlapMm to
// kMaxOverlapMm); the control ruler on every sheet when options.print asks for it.
CardFile ExportCardSheets(const CVemoDoc& doc, const CardExportOptions& options, Paper paper,
                          int overlapMm);
// The item drawing fitted into size x size pixels, as a PNG.
CardFile ExportThumbnail(const CVemoDoc& doc, int size);

}  // namespace vemo
