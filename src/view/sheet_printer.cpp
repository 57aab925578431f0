/*
 * Prints a card either in one piece or tiled over several sheets. Everything derives from the
 * device's pixel and millimetre counts in DeviceCaps: pixels per document unit, multiplied by the
 * printer correction, give the scale that LayOut uses to size the tiles and that PaintSheets uses
 * to place crop marks, labels and the ruler. SheetsProblem runs the same layout as PaintSheets, so
 * a caller learns of a refusal before printing starts. CardFitsOneSheet compares the mapped page
 * size with the printable area instead.
 */
#include "view/sheet_printer.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "editing/card_painter.h"
#include "editing/print_sheets.h"
#include "model/document.h"
#include "render/qt/qpainter_dc.h"

namespace vemo {

namespace {

// Device pixels per document unit (0.1 mm).
double PixelsPerUnitX(const DeviceCaps& caps) {
    // Document units are 0.1 mm, so millimetres times 10 gives units. The max with 1 keeps a
    // device that reports 0 mm from dividing by zero. Example: 4960 pixels over 210 mm gives 4960
    // / 2100 ≈ 2.36 pixels per unit.
    return double(caps.horizontalPixels) / (10.0 * std::max(caps.horizontalSizeMm, 1));
}
double PixelsPerUnitY(const DeviceCaps& caps) {
    return double(caps.verticalPixels) / (10.0 * std::max(caps.verticalSizeMm, 1));
}

// A context on which one document unit is 0.1 mm of the painter's current coordinates, y up.
void MapUnits(DeviceContext& dc, const DeviceCaps& caps) {
    // The window extent is in units and the viewport extent in pixels. The negative vertical
    // extent flips the axis so that y grows upward. Example: 210 mm gives a window width of 2100
    // against a viewport width of 4960.
    dc.SetWindowExt({10 * std::max(caps.horizontalSizeMm, 1), 10 * std::max(caps.verticalSizeMm, 1)});
    dc.SetViewportExt({caps.horizontalPixels, -caps.verticalPixels});
}

void DrawCross(DeviceContext& dc, Point at) {
    // Each arm reaches 40 units (4 mm) from the mark. The caller's pen is put back afterwards.
    constexpr int32_t kArm = 40;
    const Pen old = dc.SelectPen(Pen::Solid(2, 0x000000));
    dc.MoveTo({at.x - kArm, at.y});
    dc.LineTo({at.x + kArm, at.y});
    dc.MoveTo({at.x, at.y - kArm});
    dc.LineTo({at.x, at.y + kArm});
    dc.SelectPen(old);
}

// Marks outside the corners of `r` (device pixels), along its edges, 1 mm off and 4 mm long.
void DrawCropMarks(QPainter& painter, const QRectF& r, double mm) {
    painter.save();
    painter.setPen(QPen(Qt::black, 0.15 * mm));
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        // The sign is -1 for corners on the left or top edge and +1 on the right or bottom, so
        // each mark points away from the rectangle. It runs from 1 mm to 5 mm out.
        const double sx = corner.x() == r.left() ? -1 : 1;
        const double sy = corner.y() == r.top() ? -1 : 1;
        painter.drawLine(corner + QPointF(sx * mm, 0), corner + QPointF(sx * 5 * mm, 0));
        painter.drawLine(corner + QPointF(0, sy * mm), corner + QPointF(0, sy * 5 * mm));
    }
    painter.restore();
}

struct Scale {
    double x, y;  // device pixels per document unit, the correction included
};

Scale CorrectedScale(const DeviceCaps& caps, const PrintCorrection& c) {
    return {PixelsPerUnitX(caps) * c.horizontal, PixelsPerUnitY(caps) * c.vertical};
}

QRectF ContentArea(const QRectF& printable, double mm) {
    return printable.adjusted(kSheetMarginMm * mm, kSheetMarginMm * mm, -kSheetMarginMm * mm,
                              -kSheetMarginMm * mm);
}

SheetLayout LayOut(const CVemoDoc& doc, const QRectF& content, Scale s, const SheetJob& job) {
    // This is how many whole document units fit in the content area at the corrected scale. The
    // clamp turns a negative size (margins wider than the printable area) into 0 and keeps huge
    // values inside int32_t before the cast. The overlap is turned from millimetres into units.
    const double w = std::floor(content.width() / s.x), h = std::floor(content.height() / s.y);
    return LayOutSheets(doc.PageSize(),
                        {static_cast<int32_t>(std::clamp(w, 0.0, 1e9)),
                         static_cast<int32_t>(std::clamp(h, 0.0, 1e9))},
                        job.overlapMm * 10);
}

}  // namespace

std::string SheetsProblem(const CVemoDoc& doc, const QRectF& printable, const DeviceCaps& caps,
                          const SheetJob& job) {
    if (!job.tile) return {};
    // Pixels per millimetre come from the horizontal resolution alone and are used for all four
    // margins.
    const double mm = 10 * PixelsPerUnitX(caps);
    return LayOut(doc, ContentArea(printable, mm), CorrectedScale(caps, job.correction), job).error;
}

SheetJob SheetJobOf(const PrintOptions& options, const PrintCorrection& correction) {
    SheetJob job;
    job.correction = correction;
    job.tile = options.tileSheets;
    job.overlapMm = options.overlapMm;
    job.controlRuler = options.controlRuler;
    return job;
}

bool CardFitsOneSheet(const CVemoDoc& doc, const QRectF& printable, const DeviceCaps& caps,
                      const PrintCorrection& correction) {
    const Scale s = CorrectedScale(caps, correction);
    const Size page = MappedPageSize(doc);
    // Half a pixel of slack: an A4 card on an A4 page without margins fits.
    return page.cx * s.x <= printable.width() + 0.5 && page.cy * s.y <= printable.height() + 0.5;
}

std::string PaintSheets(QPainter& painter, QPagedPaintDevice& device, const QRectF& printable,
                        const DeviceCaps& caps, const CVemoDoc& doc, const SheetJob& job,
                        const std::function<void(DeviceContext&)>& drawCard) {
    const Scale s = CorrectedScale(caps, job.correction);
    const double mm = 10 * PixelsPerUnitX(caps);  // device pixels per millimetre of paper
    const Size page = doc.PageSize();

    // A single sheet is drawn from the printable area's top-left and clipped to it, so any part of
    // the card past its edges is cut off.
    if (!job.tile) {
        painter.save();
        painter.setClipRect(printable);
        painter.translate(printable.topLeft());
        // The correction is applied to the painter before the context exists, so the true-size
        // mapping drawCard sets is stretched by it.
        painter.scale(job.correction.horizontal, job.correction.vertical);
        {
            // The context lives in its own block, so it is gone before restore() undoes the clip
            // and the transforms.
            QPainterDC dc(&painter, caps, true);
            drawCard(dc);
            if (job.controlRuler) {
                // The part of the card on the sheet.
                const Rect area{0, 0,
                                std::min<int32_t>(page.cx, int32_t(printable.width() / s.x)),
                                -std::min<int32_t>(page.cy, int32_t(printable.height() / s.y))};
                DrawControlRuler(dc, ControlRulerPlace(doc, area));
            }
        }
        painter.restore();
        return {};
    }

    const QRectF content = ContentArea(printable, mm);
    const SheetLayout layout = LayOut(doc, content, s, job);
    // The layout is checked before the first page, so a refused job paints nothing.
    if (!layout.ok()) return layout.error;

    QFont labelFont(QStringLiteral("Liberation Sans"));
    // The label is 2.5 mm tall in device pixels, never under 1 pixel.
    labelFont.setPixelSize(std::max(1, int(std::lround(2.5 * mm))));
    bool first = true;
    for (const SheetTile& tile : layout.tiles) {
        // Painting begins on an open first page, so a new page is asked for only before the second
        // and later tiles.
        if (!first) device.newPage();
        first = false;
        // The card's part, its crosses with it, in card units through the correction.
        painter.save();
        painter.setClipRect(content);
        painter.translate(content.topLeft());
        painter.scale(job.correction.horizontal, job.correction.vertical);
        // This shift brings the tile's top-left card point to the content's top-left. The top is
        // added because card y points up. The shift uses uncorrected pixels per unit since the
        // scale before it applies the correction.
        painter.translate(-tile.card.left * PixelsPerUnitX(caps),
                          tile.card.top * PixelsPerUnitY(caps));
        {
            QPainterDC dc(&painter, caps, true);
            drawCard(dc);
            for (const Point& mark : AlignmentMarks(layout, tile)) DrawCross(dc, mark);
        }
        painter.restore();

        // The crop marks frame the tile's own extent at the corrected scale, which can be smaller
        // than the content area, for example on a last, narrower tile.
        const QRectF covered(content.topLeft(),
                             QSizeF((tile.card.right - tile.card.left) * s.x,
                                    (tile.card.top - tile.card.bottom) * s.y));
        DrawCropMarks(painter, covered, mm);
        painter.save();
        painter.setFont(labelFont);
        painter.setPen(Qt::black);
        // The label's baseline sits 1.5 mm above the printable bottom, inside the sheet margin.
        painter.drawText(QPointF(content.left(), printable.bottom() - 1.5 * mm),
                         QString::fromStdString(SheetLabel(layout, tile)));
        painter.restore();
        if (job.controlRuler) {
            // In the bottom margin, at the right, through the correction like the card.
            const Rect box = ControlRulerBox({0, 0});
            painter.save();
            // Subtracting the ruler box's corrected width puts its right edge on the content's
            // right edge; it sits 1 mm above the printable bottom.
            painter.translate(content.right() - (box.right - box.left) * s.x,
                              printable.bottom() - 1.0 * mm);
            painter.scale(job.correction.horizontal, job.correction.vertical);
            {
                QPainterDC dc(&painter, caps, true);
                // No drawCard sets a mapping here, so the y-up, 0.1 mm mapping is set directly.
                MapUnits(dc, caps);
                DrawControlRuler(dc, {0, 0});
            }
            painter.restore();
        }
    }
    return {};
}

}  // namespace vemo
