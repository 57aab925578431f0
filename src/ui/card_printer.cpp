/*
 * Links a view's print options to a QPrinter. JobOrientation picks the orientation stored in the
 * options or, for FromCard, the card's shape, and KeepChosenOrientation writes the page-setup
 * choice back. PrinterCaps derives mapping caps from the printer resolution alone. PrintView
 * checks the layout before starting the painter, then paints every copy between OnBeginPrinting
 * and OnEndPrinting.
 */
#include "ui/card_printer.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "model/document.h"
#include "render/qt/qpainter_dc.h"
#include "editing/card_painter.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

QPageLayout::Orientation CardOrientation(const CVemoView& view) {
    const Size page = MappedPageSize(*view.Document());
    // A square card (cx equal to cy) counts as portrait.
    return page.cx > page.cy ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QPageLayout::Orientation JobOrientation(CVemoView& view) {
    switch (view.Print().orientation) {
        case PrintOrientation::Portrait:
            return QPageLayout::Portrait;
        case PrintOrientation::Landscape:
            return QPageLayout::Landscape;
        case PrintOrientation::FromCard:
            break;
    }
    return CardOrientation(view);
}

void ApplyJobOrientation(CVemoView& view, QPrinter& printer) {
    printer.setPageOrientation(JobOrientation(view));
}

void KeepChosenOrientation(CVemoView& view, const QPrinter& printer) {
    const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
    // With a card wider than high, choosing landscape stores FromCard and choosing portrait stores
    // Portrait. With a square card, portrait stores FromCard and landscape stores Landscape.
    view.Print().orientation = chosen == CardOrientation(view)    ? PrintOrientation::FromCard
                               : chosen == QPageLayout::Landscape ? PrintOrientation::Landscape
                                                                  : PrintOrientation::Portrait;
}

DeviceCaps PrinterCaps(const QPrinter& printer) {
    // The max keeps a zero or negative resolution from producing empty caps. At 600 dpi this gives
    // 60000 pixels over 2540 mm, exactly 600 per 25.4 mm.
    const int dpi = std::max(printer.resolution(), 1);
    // dpi x 100 pixels over 2540 mm: ten inches of the device.
    return {dpi * 100, dpi * 100, 2540, 2540, dpi, dpi};
}

bool PrintView(CVemoView& view, QPrinter& printer, const PrintCorrection& correction,
               std::string* error) {
    // Painter coordinates start at the printable area's top-left corner (QPrinter's fullPage
    // is off by default); make sure of it, a caller may have changed it.
    printer.setFullPage(false);
    const DeviceCaps caps = PrinterCaps(printer);
    const QRectF printable(0, 0, printer.width(), printer.height());
    const SheetJob job = SheetJobOf(view.Print(), correction);
    // Refused before the job starts: a refused card must not cost a blank sheet.
    if (const std::string problem = SheetsProblem(*view.Document(), printable, caps, job);
        !problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    QPainter painter;
    // When the painter cannot start, false is returned and error is not written.
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A printer that makes its own copies gets one pass; otherwise copyCount passes, at least one.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    view.OnBeginPrinting();
    for (int copy = 0; copy < copies; ++copy) {
        // A new page goes between copies, never before the first.
        if (copy > 0) printer.newPage();
        PaintSheets(painter, printer, printable, caps, *view.Document(), job,
                    [&view](DeviceContext& dc) { view.OnPrint(dc); });
    }
    view.OnEndPrinting();
    // The result of ending the painter is the job's result.
    return painter.end();
}

}  // namespace vemo
