/*
 * Renders a lace card to PNG, SVG or PDF bytes, to PDF sheets tiled over paper, or to a PNG
 * thumbnail. Each path maps the document's tenths of a millimetre to device dots and draws through
 * a QPainterDC. Paint does this for single pages, and the sheet printer does it for tiles. PNG
 * pictures are checked against side and area limits before any memory is taken, then painted in
 * bands that share one drawing prepared beforehand. Results come back as a CardFile holding either
 * the bytes or a French message.
 */
#include "view/card_export.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "editing/card_painter.h"
#include "editing/print_sheets.h"
#include "model/document.h"
#include "model/document_drawing.h"
#include "model/point_ops.h"
#include "render/qt/band_painter.h"
#include "render/qt/large_image.h"
#include "render/qt/qpainter_dc.h"
#include "view/png_encoding.h"
#include "view/sheet_printer.h"

namespace vemo {

namespace {

constexpr int kSvgDpi = 254;  // one SVG user unit per 0.1 mm at 100 %
constexpr int kPdfDpi = 1200;
constexpr int64_t kMaxSide = 32767;
constexpr int64_t kMaxPixels = 300'000'000;  // 1.2 GB of RGB32

// A device of `dpi` dots per inch, as fonts and the mapping's slack read it.
DeviceCaps CapsAt(int dpi) {
    // Built from dpi alone. Example: at 254 dpi the fields are 25400, 25400, 2540, 2540, 254, 254.
    return {dpi * 100, dpi * 100, 2540, 2540, dpi, dpi};
}

// A picture's size in pixels, in 64 bits: a page may ask for more than 32 bits can count.
struct PixelSize {
    int64_t cx, cy;
};

// The page in device units, rounded to whole ones.
PixelSize DeviceSizeAt(const CVemoDoc& doc, int dpi, int zoomPercent) {
    // Page units are tenths of a millimetre, 25400 to ten inches. Example: at 300 dpi and 100 %,
    // scale = 30000/25400 ≈ 1.181, so a 2100-unit page is 2480 dots wide.
    const double scale = double(dpi) * zoomPercent / 25400.0;
    const Size page = MappedPageSize(doc);
    // At least one dot even for an empty page. The 64 bits keep a huge zoom from wrapping before
    // BlankImage checks it.
    return {std::max<int64_t>(1, std::llround(page.cx * scale)),
            std::max<int64_t>(1, std::llround(page.cy * scale))};
}

// The page at dpi x zoom / 100 dots per inch: window and viewport extents in the exact ratio, so
// the scale is the same on both axes and true to the tenth of a millimetre. `repaint`, when
// given, is the whole picture, which a band of it paints a part of: lines cut to the repaint
// are cut to all of it, so that every band cuts them alike.
void Paint(QPainter& painter, const CVemoDoc& doc, const CardExportOptions& o, int dpi,
           const QRect* repaint = nullptr) {
    const bool printing = o.drawing == CardDrawing::Print;
    QPainterDC dc(&painter, CapsAt(dpi), printing);
    if (repaint) dc.SetUpdateRect(*repaint);
    dc.SetWindowExt({25400, 25400});  // 0.1 mm units per 10 inches
    // 25400 units map to dpi x zoom dots on each axis. The negative height flips y, so the page
    // lies at negative logical y, as the ruler's rectangle below shows.
    dc.SetViewportExt({dpi * o.zoomPercent, -dpi * o.zoomPercent});
    // Item drawing skips the card state and the control ruler.
    if (o.drawing == CardDrawing::Item) {
        DrawItemContent(dc, doc, o.colors);
        return;
    }
    CardViewState state;
    state.isPrinting = printing;
    DrawCard(dc, doc, state, o.colors, o.display, o.print);
    if (printing && o.print.controlRuler) {
        const Size page = MappedPageSize(doc);
        DrawControlRuler(dc, ControlRulerPlace(doc, {0, 0, page.cx, -page.cy}));
    }
}

std::vector<uint8_t> BytesOf(const QByteArray& a) {
    return {reinterpret_cast<const uint8_t*>(a.constData()),
            reinterpret_cast<const uint8_t*>(a.constData()) + a.size()};
}

CardFile Failure(std::string message) {
    return {{}, std::move(message)};
}

constexpr char kRenderFailed[] = "Le rendu de la carte a échoué.";

QImage BlankImage(PixelSize size, int dpi, std::string* error) {
    // Example: 40000 x 100 fails on the side, and 20000 x 20000 = 400 million fails on the area.
    // The message quotes the requested size.
    if (size.cx > kMaxSide || size.cy > kMaxSide || size.cx * size.cy > kMaxPixels) {
        if (error)
            *error = "L'image demandée est trop grande (" + std::to_string(size.cx) + " x " +
                     std::to_string(size.cy) + " pixels).";
        return {};
    }
    QImage image = LargeImage(QSize(static_cast<int>(size.cx), static_cast<int>(size.cy)),
                              QImage::Format_RGB32);
    if (image.isNull()) {
        if (error) *error = kRenderFailed;
        return {};
    }
    // Example: 300 dpi gives lround(11811.02) = 11811 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // White underneath, so areas the drawing leaves untouched come out white.
    image.fill(Qt::white);
    return image;
}

// Our PDFs: drawn at kPdfDpi, signed by the program, titled with the card's title.
void LabelPdf(QPdfWriter& pdf, const QString& title) {
    pdf.setResolution(kPdfDpi);
    pdf.setCreator(QStringLiteral("Vemo"));
    pdf.setTitle(title);
}

}  // namespace

std::optional<CardOutput> OutputForPath(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Lower-cased so ".PNG" matches too. A path with no extension, or any other one, gives
    // nullopt.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return CardOutput::Png;
    if (ext == ".svg") return CardOutput::Svg;
    if (ext == ".pdf") return CardOutput::Pdf;
    return std::nullopt;
}

QImage RenderCardImage(const CVemoDoc& doc, const CardExportOptions& options, std::string* error) {
    QImage image =
        BlankImage(DeviceSizeAt(doc, options.dpi, options.zoomPercent), options.dpi, error);
    // A null image comes back with error already set by BlankImage.
    if (image.isNull()) return image;
    const QRect whole = image.rect();
    // Every band receives the whole picture as its repaint rectangle, so lines crossing band edges
    // are cut alike. The shared drawing is prepared once, before the bands run.
    BandPainter bands;
    bands.Paint(
        image, QRegion(whole),
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            Paint(painter, doc, options, options.dpi, &whole);
        },
        PrepareSharedDrawing(doc));
    return image;
}

CardFile ExportCard(const CVemoDoc& doc, CardOutput output, const CardExportOptions& options) {
    const double zoom = options.zoomPercent / 100.0;
    const QString title = QString::fromStdString(doc.TitleText());
    switch (output) {
        case CardOutput::Png: {
            std::string error;
            const QImage image = RenderCardImage(doc, options, &error);
            if (image.isNull()) return Failure(error);
            const auto png = EncodePng(image);
            return png ? CardFile{BytesOf(*png), {}} : Failure(kRenderFailed);
        }
        case CardOutput::Svg: {
            const PixelSize pixels = DeviceSizeAt(doc, kSvgDpi, options.zoomPercent);
            // SVG skips BlankImage's limits, since nothing is allocated per pixel.
            const Size size{Saturate(pixels.cx), Saturate(pixels.cy)};  // a vector: no pixels
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setResolution(kSvgDpi);
            svg.setSize(QSize(size.cx, size.cy));
            svg.setViewBox(QRect(0, 0, size.cx, size.cy));
            svg.setTitle(title);
            {
                // The painter lives in its own block, so it ends and finishes the SVG into the
                // buffer before the bytes are copied.
                QPainter painter;
                if (!painter.begin(&svg)) return Failure(kRenderFailed);
                Paint(painter, doc, options, kSvgDpi);
            }
            return CardFile{BytesOf(bytes), {}};
        }
        case CardOutput::Pdf: {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            LabelPdf(pdf, title);
            const Size page = MappedPageSize(doc);
            // Example: a 2100 x 2970 page at 150 % gives a 315 x 445.5 mm PDF page.
            const QSizeF mm(page.cx / 10.0 * zoom, page.cy / 10.0 * zoom);
            pdf.setPageLayout(
                QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
            {
                QPainter painter;
                // Ending the painter at the block's close finishes the PDF before its bytes are
                // taken.
                if (!painter.begin(&pdf)) return Failure(kRenderFailed);
                Paint(painter, doc, options, kPdfDpi);
            }
            return CardFile{BytesOf(bytes), {}};
        }
    }
    return Failure(kRenderFailed);
}

CardFile ExportCardSheets(const CVemoDoc& doc, const CardExportOptions& options, Paper paper,
                          int overlapMm) {
    // Any paper other than A3 or Letter gets A4.
    const QPageSize::PageSizeId id = paper == Paper::A3       ? QPageSize::A3
                                     : paper == Paper::Letter ? QPageSize::Letter
                                                              : QPageSize::A4;
    const Size card = MappedPageSize(doc);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    LabelPdf(pdf, QString::fromStdString(doc.TitleText()));
    // The paper turned as the card is, with the margins of a common printer.
    pdf.setPageLayout(QPageLayout(
        QPageSize(id), card.cx > card.cy ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kSheetPaperMarginMm, kSheetPaperMarginMm, kSheetPaperMarginMm,
                  kSheetPaperMarginMm),
        QPageLayout::Millimeter));
    SheetJob job = SheetJobOf(options.print, {});
    job.tile = true;
    job.overlapMm = overlapMm;
    const auto drawCard = [&](DeviceContext& dc) {
        // Fixed at 100 % and kPdfDpi, so the sheets print the card at true size whatever
        // options.zoomPercent says.
        dc.SetWindowExt({25400, 25400});
        dc.SetViewportExt({kPdfDpi * 100, -kPdfDpi * 100});
        CardViewState state;
        state.isPrinting = true;
        DrawCard(dc, doc, state, options.colors, options.display, options.print);
    };
    std::string error;
    {
        QPainter painter;
        if (!painter.begin(&pdf)) return Failure(kRenderFailed);
        painter.setRenderHint(QPainter::Antialiasing);
        error = PaintSheets(painter, pdf, QRectF(0, 0, pdf.width(), pdf.height()), CapsAt(kPdfDpi),
                            doc, job, drawCard);
    }
    // PaintSheets reports its failure as a non-empty text.
    if (!error.empty()) return Failure(error);
    return CardFile{BytesOf(bytes), {}};
}

CardFile ExportThumbnail(const CVemoDoc& doc, int size) {
    const Size page = MappedPageSize(doc);
    // Example: a 2100 x 2970 page with size 256 has longest 2970, so it fits to 181 x 256 pixels.
    const int64_t longest = std::max(page.cx, page.cy);
    const Size fitted{
        static_cast<int32_t>(std::max<int64_t>(1, page.cx * int64_t{size} / longest)),
        static_cast<int32_t>(std::max<int64_t>(1, page.cy * int64_t{size} / longest))};
    std::string error;
    // 96 dpi only sets the picture's nominal resolution; the drawing fills its pixels.
    QImage image = BlankImage({fitted.cx, fitted.cy}, 96, &error);
    if (image.isNull()) return Failure(error);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterDC dc(&painter, CapsAt(96), true);
        // The item is drawn into the fitted pixel rectangle directly, with no window or viewport
        // extents set.
        DrawItem(dc, doc, {0, 0, fitted.cx, fitted.cy});
    }
    const auto png = EncodePng(image);
    return png ? CardFile{BytesOf(*png), {}} : Failure(kRenderFailed);
}

}  // namespace vemo
