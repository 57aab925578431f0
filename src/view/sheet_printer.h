#pragma once

#include <functional>
#include <string>

#include "editing/view_options.h"
#include "render/device_context.h"

class QPainter;
class QPagedPaintDevice;
class QRectF;

// A card on sheets of paper: one sheet from the top-left corner of the printable area, cut at
// its edges, or as many sheets as the card needs, each with its part at true size, crop marks,
// alignment crosses in the overlaps and its label. The printer's correction stretches what is
// drawn so that it comes out at true size; the control ruler goes on every sheet.
namespace vemo {

class CVemoDoc;

// Horizontal and vertical factors that undo a printer's stretch (1 for none).
struct PrintCorrection {
    double horizontal = 1.0;
    double vertical = 1.0;
    friend bool operator==(const PrintCorrection&, const PrintCorrection&) = default;
};

struct SheetJob {
    PrintCorrection correction;
    bool tile = false;
    int overlapMm = 10;
    bool controlRuler = false;
};

// The job a view's print options ask for.
SheetJob SheetJobOf(const PrintOptions& options, const PrintCorrection& correction);

// The margin each tiled sheet keeps inside its printable area for the crop marks, the label
// and the ruler, in millimetres.
inline constexpr double kSheetMarginMm = 6.0;

// Paints the card on `painter` (begun on `device`, a printer or a PDF writer; new pages are
// asked of `device`). `printable`: the printable area in painter coordinates; `caps`: the
// device's resolution, with which `drawCard` sets its mapping and draws the card at true size
// on the context it is given. Returns the French reason when the card cannot be laid out on
// the sheets; nothing is painted then.
std::string PaintSheets(QPainter& painter, QPagedPaintDevice& device, const QRectF& printable,
                        const DeviceCaps& caps, const CVemoDoc& doc, const SheetJob& job,
                        const std::function<void(DeviceContext&)>& drawCard);

// Why PaintSheets would refuse the job (the French message), or empty.
std::string SheetsProblem(const CVemoDoc& doc, const QRectF& printable, const DeviceCaps& caps,
                          const SheetJob& job);

// Whether the card fits the printable area on one sheet, with the correction.
bool CardFitsOneSheet(const CVemoDoc& doc, const QRectF& printable, const DeviceCaps& caps,
                      const PrintCorrection& correction);

}  // namespace vemo
