#include "render/qt/qpainter_dc.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <cmath>
#include <utility>

namespace vemo {

namespace {

QColor ToQColor(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

Qt::BrushStyle ToQtHatch(HatchStyle h) {
    switch (h) {
        case HatchStyle::Horizontal:
            return Qt::HorPattern;
        case HatchStyle::Vertical:
            return Qt::VerPattern;
        case HatchStyle::FDiagonal:
            return Qt::FDiagPattern;
        case HatchStyle::BDiagonal:
            return Qt::BDiagPattern;
        case HatchStyle::Cross:
            return Qt::CrossPattern;
        case HatchStyle::DiagCross:
            return Qt::DiagCrossPattern;
    }
    return Qt::HorPattern;
}

// QRectF::normalized without the library call (marks are drawn by the hundred thousand); exact,
// as the corners are whole numbers.
QRectF ToQRectF(const Rect& r) {
    const double left = std::min(r.left, r.right), top = std::min(r.top, r.bottom);
    return QRectF(left, top, std::max(r.left, r.right) - left, std::max(r.top, r.bottom) - top);
}

QRgb ToQRgb(ColorRef c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// QTransform::mapRect, computed as it computes it for a scale, without the library call (pin
// marks are placed by the hundred thousand).
QRectF MapRect(const QTransform& t, const QRectF& r) {
    if (t.type() > QTransform::TxScale) return t.mapRect(r);
    double x = t.m11() * r.x() + t.dx(), y = t.m22() * r.y() + t.dy();
    double w = t.m11() * r.width(), h = t.m22() * r.height();
    if (w < 0) {
        w = -w;
        x -= w;
    }
    if (h < 0) {
        h = -h;
        y -= h;
    }
    return QRectF(x, y, w, h);
}

// Faces the documents name, and the metric-compatible families shipped with Linux systems.
QStringList FamiliesFor(const std::string& face) {
    const QString f = face.empty() ? QStringLiteral("Arial") : QString::fromStdString(face);
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return {f, QStringLiteral("Liberation Serif")};
    if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return {f, QStringLiteral("Liberation Sans")};
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return {f, QStringLiteral("Liberation Mono")};
    return {f};
}

// A class used only here, so a Bitmap decoded by another backend is simply decoded again.
struct QImageCache : BitmapCache {
    QImage image;  // null when the bytes do not decode
};

const QImage* DecodedImage(const Bitmap& bitmap) {
    auto* cache = dynamic_cast<QImageCache*>(bitmap.Cache());
    if (!cache) {
        auto made = std::make_unique<QImageCache>();
        const auto bytes = bitmap.FileBytes();
        made->image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
        cache = made.get();
        bitmap.SetCache(std::move(made));
    }
    return cache->image.isNull() ? nullptr : &cache->image;
}

// Kept across contexts, so that the view's repaints of a few pins reuse the stamps of its
// first paint; keyed in device pixels, valid whatever the mapping. One set per thread, as
// QPainter allows.
EllipseStamps& Stamps() {
    static thread_local EllipseStamps stamps;
    return stamps;
}

}  // namespace

DeviceCaps QPainterDC::CapsOf(const QPaintDevice& device) {
    return {device.width(),    device.height(),      device.widthMM(),
            device.heightMM(), device.logicalDpiX(), device.logicalDpiY()};
}

QPainterDC::QPainterDC(QPainter* painter, bool printing)
    : QPainterDC(painter, CapsOf(*painter->device()), printing) {}

QPainterDC::QPainterDC(QPainter* painter, const DeviceCaps& caps, bool printing)
    : DeviceContext(caps, printing), painter_(painter) {
    painter_->save();
    base_ = painter_->worldTransform();
    baseToDevice_ = painter_->deviceTransform();
    full_ = baseToDevice_;  // under the identity mapping, until one is set
    const QPaintEngine* engine = painter_->paintEngine();
    canInvert_ = engine && engine->hasFeature(QPaintEngine::BlendModes);
    const QPaintDevice* device = painter_->device();
    devicePixels_ = QRectF(0, 0, device->width(), device->height());
    deviceRect_ = painter_->combinedTransform().inverted().mapRect(devicePixels_);
    const QRectF painterClip = painter_->hasClipping() ? painter_->clipBoundingRect() : deviceRect_;
    UseDeviceClip(painterClip);
    rasterPixels_ = engine && engine->type() == QPaintEngine::Raster &&
                    baseToDevice_.type() <= QTransform::TxTranslate;
    canStamp_ = rasterPixels_ && painter_->testRenderHint(QPainter::Antialiasing);
    // deviceTransform = world x (base^-1 x baseToDevice): its inverse draws in device pixels.
    if (rasterPixels_) devicePixelWorld_ = baseToDevice_.inverted() * base_;
    if (rasterPixels_) imageLines_ = ImageLines::ForPainter(*painter_);
    // Only the painter's clip is written, whatever SetUpdateRect says the repaint is, so what
    // lies wholly outside it may be skipped. That is sound only where a pixel's writes do not
    // depend on what else was skipped: with lines and stamps written straight into the
    // pixels, each wide line with its own end discs (see FlushLines).
    if (imageLines_) SetDeviceWritten(DeviceRectOf(painterClip));
}

QPainterDC::~QPainterDC() {
    FlushLines();
    painter_->restore();
}

void QPainterDC::SetUpdateRect(const QRect& deviceRect) {
    UseDeviceClip(QRectF(deviceRect));
}

Rect QPainterDC::DeviceRectOf(const QRectF& r) {
    return {static_cast<int32_t>(std::floor(r.left())), static_cast<int32_t>(std::floor(r.top())),
            static_cast<int32_t>(std::ceil(r.right())),
            static_cast<int32_t>(std::ceil(r.bottom()))};
}

void QPainterDC::UseDeviceClip(const QRectF& r) {
    SetDeviceClip(DeviceRectOf(r));
}

void QPainterDC::SyncChanges() {
    const uint32_t changes = TakeChanges();
    FlushLines();  // with the state they were drawn in
    if (changes & kMappingChanged) {
        const double sx = double(GetViewportExt().cx) / GetWindowExt().cx;
        const double sy = double(GetViewportExt().cy) / GetWindowExt().cy;
        mapping_ = QTransform(sx, 0, 0, sy, GetViewportOrg().x - GetWindowOrg().x * sx,
                              GetViewportOrg().y - GetWindowOrg().y * sy);
        painter_->setWorldTransform(mapping_ * base_);
        world_ = World::Mapping;
        full_ = mapping_ * baseToDevice_;
        devicePixelsPerUnit_ = std::hypot(full_.m11(), full_.m12());
        fontValid_ = false;
    }
    if (changes & (kPenChanged | kRopChanged | kMappingChanged)) ApplyPen();
    if (changes & (kBrushChanged | kRopChanged))
        painter_->setBrush(BrushFor(CurrentBrush(), GetRop2Not()));
    if (changes & kRopChanged) SetInverting(GetRop2Not());
    if (changes & kTextStyleChanged) {
        textPen_ = QPen(ToQColor(GetTextColor()));
        painter_->setBackground(ToQColor(GetBkColor()));
        painter_->setBackgroundMode(GetBkMode() == BkMode::Opaque ? Qt::OpaqueMode
                                                                  : Qt::TransparentMode);
    }
    if (changes & kFontChanged) fontValid_ = false;
}

void QPainterDC::ApplyPen() {
    pen_ = &PenFor(CurrentPen(), GetRop2Not());
    painterHasPen_ = false;
    // R2_NOT lines must each invert on their own, and a dotted pattern restarts at every line.
    keepLines_ = rasterPixels_ && !GetRop2Not() && pen_->qpen.style() == Qt::SolidLine;
    const QPen& pen = pen_->qpen;
    pixelHairlines_ = keepLines_ && CanStamp() && imageLines_ && pen.isCosmetic() &&
                      pen.capStyle() != Qt::FlatCap;
    // Through a scale they are written as they come, in their order: there is nothing to gain
    // by keeping them (ladder rungs come by the million).
    hairlinesNow_ = pixelHairlines_ && full_.type() <= QTransform::TxScale;
}

void QPainterDC::SetPainterPen(const QPen& pen) {
    painter_->setPen(pen);
    painterHasPen_ = false;
}

QPainter& QPainterDC::Painter() {
    if (!painterHasPen_ && pen_) {
        painter_->setPen(pen_->qpen);
        painterHasPen_ = true;
    }
    return *painter_;
}

const QPainterDC::PenEntry& QPainterDC::PenFor(const Pen& pen, bool invert) {
    const bool hairline = pen.width * devicePixelsPerUnit_ < 1.0;
    invert = invert && canInvert_;
    for (const PenEntry& e : pens_)
        if (e.used && e.pen == pen && e.invert == invert && e.hairline == hairline) return e;
    PenEntry& e = pens_[nextPen_];
    nextPen_ = (nextPen_ + 1) % pens_.size();
    e.used = true;
    e.pen = pen;
    e.invert = invert;
    e.hairline = hairline;
    if (pen.style == PenStyle::Null) {
        e.qpen = QPen(Qt::NoPen);
        e.colour = e.qpen.color().rgba();
        return e;
    }
    const QColor color = invert ? QColor(Qt::white) : ToQColor(pen.color);
    // Width 0 is Qt's cosmetic one-pixel pen.
    e.qpen = QPen(color, hairline ? 0.0 : double(pen.width),
                  pen.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine,
                  pen.style == PenStyle::Dotted ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
    e.colour = color.rgba();
    return e;
}

const QBrush& QPainterDC::BrushFor(const Brush& brush, bool invert) {
    invert = invert && canInvert_;
    for (const BrushEntry& e : brushes_)
        if (e.used && e.brush == brush && e.invert == invert) return e.qbrush;
    BrushEntry& e = brushes_[nextBrush_];
    nextBrush_ = (nextBrush_ + 1) % brushes_.size();
    e.used = true;
    e.brush = brush;
    e.invert = invert;
    const QColor color = invert ? QColor(Qt::white) : ToQColor(brush.color);
    switch (brush.style) {
        case BrushStyle::Solid:
            e.qbrush = QBrush(color, Qt::SolidPattern);
            break;
        case BrushStyle::Hatched:
            e.qbrush = QBrush(color, ToQtHatch(brush.hatch));
            break;
        case BrushStyle::Null:
            e.qbrush = QBrush(Qt::NoBrush);
            break;
    }
    return e.qbrush;
}

void QPainterDC::SetInverting(bool on) {
    painter_->setCompositionMode(on && canInvert_ ? QPainter::CompositionMode_Difference
                                                  : QPainter::CompositionMode_SourceOver);
}

const QPointF* QPainterDC::ToQt(std::span<const Point> points) {
    if (points_.size() < points.size()) points_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) points_[i] = QPointF(points[i].x, points[i].y);
    return points_.data();
}

std::span<const QPointF> QPainterDC::ToDevicePixels(std::span<const Point> points) {
    if (points_.size() < points.size()) points_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        points_[i] = full_.map(QPointF(points[i].x, points[i].y));
    return {points_.data(), points.size()};
}

void QPainterDC::UseWorld(World w) {
    if (world_ == w) return;
    world_ = w;
    switch (w) {
        case World::Mapping:
            painter_->setWorldTransform(mapping_ * base_);
            break;
        case World::Base:
            painter_->setWorldTransform(base_);
            break;
        case World::DevicePixels:
            painter_->setWorldTransform(devicePixelWorld_);
            break;
    }
}

void QPainterDC::DrawLine(Point from, Point to) {
    Sync();
    if (hairlinesNow_) {  // mapped as QTransform::map maps through a scale, without its call
        const double sx = full_.m11(), sy = full_.m22(), dx = full_.dx(), dy = full_.dy();
        imageLines_->Hairline(QPointF(sx * from.x + dx, sy * from.y + dy),
                              QPointF(sx * to.x + dx, sy * to.y + dy), pen_->colour);
        return;
    }
    // Kept while the state stays (wide pens, or hairlines not through a scale): a thread's
    // segments, the canvas, ladder rungs.
    if (keepLines_) {
        lines_.emplace_back(from.x, from.y, to.x, to.y);
        if (lines_.size() >= 4096) FlushLines(true);
        return;
    }
    UseWorld(World::Mapping);
    Painter().drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

// Qt strokes a wide antialiased line with round caps under a non-uniform scale (the view's
// mapping: the two axes differ by a fraction of a percent) one to two orders of magnitude slower
// than a flat one in device units: a thread across a zoomed view took milliseconds, a card of
// 100,000 pins seconds. So wide lines are drawn flat in device units, their width scaled by the
// mapping's mean scale, and their round ends and joins stamped as discs: the same pixels but at
// the antialiased edges. Lines of one pixel (cosmetic pens) are written into the image's pixels
// when they can be, and otherwise go to Qt in one call.
void QPainterDC::DrawKeptLines(bool more) {
    std::optional<QPointF> lastEnd = std::exchange(wideEnd_, std::nullopt);
    const QPen& pen = pen_->qpen;
    const int count = static_cast<int>(lines_.size());
    // Straight into the image's pixels: the same coverage as the engine's cosmetic stroker,
    // without its blending cost per one- or two-pixel span.
    if (pixelHairlines_) {  // through a scale they were drawn at once (see DrawLine)
        for (const QLineF& l : lines_)
            imageLines_->Hairline(full_.map(l.p1()), full_.map(l.p2()), pen_->colour);
        lines_.clear();
        return;
    }
    if (!CanStamp() || pen.isCosmetic() || pen.widthF() <= 0 || pen.capStyle() != Qt::RoundCap) {
        UseWorld(World::Mapping);
        Painter().drawLines(lines_.data(), count);
        lines_.clear();
        return;
    }
    const double width = pen.widthF() * std::sqrt(std::abs(mapping_.m11() * mapping_.m22()));
    if (imageLines_) {
        // Each line with its own discs: the one at its start unless the line before ended
        // there, then the line, then the one at its end. So a pixel gets the same writes in
        // the same order whichever lines elsewhere a band of the paint skipped and wherever
        // the lines kept are cut, which a line's discs drawn after all the lines kept would
        // not give.
        const QRgb colour = pen_->colour;
        const DiscStamp disc = DiscOf(width, colour);
        for (const QLineF& l : lines_) {
            const QLineF d = mapping_.map(l);
            if (lastEnd != d.p1()) StampDisc(disc, d.p1());
            imageLines_->FlatLine(baseToDevice_.map(d.p1()), baseToDevice_.map(d.p2()), width,
                                  colour);
            StampDisc(disc, d.p2());
            lastEnd = d.p2();
        }
        lines_.clear();
        if (more) wideEnd_ = lastEnd;
        return;
    }
    deviceLines_.clear();
    lineEnds_.clear();
    for (const QLineF& l : lines_) {
        const QLineF d = mapping_.map(l);
        deviceLines_.push_back(d);
        if (lineEnds_.empty() || lineEnds_.back() != d.p1()) lineEnds_.push_back(d.p1());
        lineEnds_.push_back(d.p2());
    }
    lines_.clear();
    QPen flat = pen;
    flat.setWidthF(width);
    flat.setCapStyle(Qt::FlatCap);
    UseWorld(World::Base);
    SetPainterPen(flat);
    painter_->drawLines(deviceLines_.data(), count);
    StampDiscs(lineEnds_, width, pen_->colour);
}

QPainterDC::DiscStamp QPainterDC::DiscOf(double diameter, QRgb colour) const {
    DiscStamp disc;
    disc.shape.width = disc.shape.height = diameter;
    disc.shape.penWidth = -1;
    disc.shape.filled = true;
    disc.shape.brushColor = colour;
    disc.visible = devicePixels_.adjusted(-diameter, -diameter, diameter, diameter);
    return disc;
}

// The centre in device units.
void QPainterDC::StampDisc(const DiscStamp& disc, QPointF centre) {
    const double r = disc.shape.width / 2;
    if (!EllipseStamps::Fits(disc.shape)) {
        UseWorld(World::Base);
        const QBrush brush = painter_->brush();
        SetPainterPen(QPen(Qt::NoPen));
        painter_->setBrush(QColor::fromRgba(disc.shape.brushColor));
        painter_->drawEllipse(centre, r, r);
        painter_->setBrush(brush);
        return;
    }
    const QPointF at = baseToDevice_.map(centre) - QPointF(r, r);
    if (!disc.visible.contains(at)) return;
    UseWorld(World::DevicePixels);
    Stamp(at, disc.shape);
}

// Centres in device units.
void QPainterDC::StampDiscs(const std::vector<QPointF>& centres, double diameter, QRgb colour) {
    const DiscStamp disc = DiscOf(diameter, colour);
    for (const QPointF& c : centres) StampDisc(disc, c);
}

// In device pixels; the world transform must be World::DevicePixels.
void QPainterDC::Stamp(QPointF topLeft, const StampShape& shape) {
    if (!imageLines_) {
        Stamps().Draw(*painter_, topLeft, shape);
        return;
    }
    // A stamp is at most kMaxSide across, with a margin for its pen and the antialiasing.
    const double m = std::max(shape.penWidth, 1.0) / 2 + 3;
    const double side = EllipseStamps::kMaxSide + 2 * m;
    if (!imageLines_->Reaches(QRectF(topLeft.x() - m, topLeft.y() - m, side, side))) return;
    const EllipseStamps::Placed placed = Stamps().Place(topLeft, shape);
    imageLines_->Stamp(placed.at, *placed.pixels);
}

bool QPainterDC::StampEllipse(const Rect& box) {
    if (!CanStamp() || GetRop2Not()) return false;
    const Pen& pen = CurrentPen();
    const Brush& brush = CurrentBrush();
    if (pen.style == PenStyle::Dotted || brush.style == BrushStyle::Hatched) return false;
    const QRectF d = MapRect(full_, ToQRectF(box));
    StampShape shape;
    shape.width = d.width();
    shape.height = d.height();
    if (pen.style == PenStyle::Null)
        shape.penWidth = -1;
    else
        shape.penWidth = pen.width * devicePixelsPerUnit_ < 1.0
                             ? 0.0
                             : pen.width * std::sqrt(std::abs(full_.m11() * full_.m22()));
    shape.penColor = ToQRgb(pen.color);
    shape.filled = brush.style == BrushStyle::Solid;
    shape.brushColor = ToQRgb(brush.color);
    if (!EllipseStamps::Fits(shape)) return false;
    const double reach = EllipseStamps::kMaxSide + std::max(shape.penWidth, 0.0);
    const QPointF at = d.topLeft();
    if (!(at.x() >= devicePixels_.left() - reach && at.x() <= devicePixels_.right() + reach &&
          at.y() >= devicePixels_.top() - reach && at.y() <= devicePixels_.bottom() + reach))
        return true;  // nowhere near the device (or not a number): nothing to see
    UseWorld(World::DevicePixels);
    Stamp(d.topLeft(), shape);
    return true;
}

void QPainterDC::DrawPolyline(std::span<const Point> points) {
    Sync();
    FlushLines();
    if (pixelHairlines_) {
        imageLines_->HairPolyline(ToDevicePixels(points), pen_->colour);
        return;
    }
    UseWorld(World::Mapping);
    Painter().drawPolyline(ToQt(points), static_cast<int>(points.size()));
}

void QPainterDC::DrawPolygon(std::span<const Point> points) {
    Sync();
    FlushLines();
    if (InvertHatchedPolygon(points)) return;
    UseWorld(World::Mapping);
    Painter().drawPolygon(ToQt(points), static_cast<int>(points.size()), Qt::OddEvenFill);
}

// An R2_NOT hatched polygon, aliased, on a 32-bit image: its fill written into the pixels (see
// ImageHatch), then its outline stroked by the painter, as the engine fills then strokes.
bool QPainterDC::InvertHatchedPolygon(std::span<const Point> points) {
    if (!rasterPixels_ || !canInvert_ || !GetRop2Not() ||
        CurrentBrush().style != BrushStyle::Hatched ||
        painter_->testRenderHint(QPainter::Antialiasing) ||
        painter_->testRenderHint(QPainter::NonCosmeticBrushPatterns) ||
        painter_->backgroundMode() != Qt::TransparentMode || painter_->brushOrigin() != QPointF())
        return false;
    const std::optional<QPoint> origin = ImageHatch::PatternOrigin(full_);
    if (!origin) return false;
    UseWorld(World::DevicePixels);  // the painter's clip in the image's pixels
    std::optional<ImageHatch> target = ImageHatch::ForPainter(*painter_);
    if (!target) return false;
    if (!target->InvertPolygon(ToDevicePixels(points),
                               ImageHatch::PatternOf(ToQtHatch(CurrentBrush().hatch)), *origin))
        return false;
    if (CurrentPen().style == PenStyle::Null) return true;
    UseWorld(World::Mapping);
    const QBrush brush = painter_->brush();
    painter_->setBrush(Qt::NoBrush);
    Painter().drawPolygon(ToQt(points), static_cast<int>(points.size()), Qt::OddEvenFill);
    painter_->setBrush(brush);
    return true;
}

void QPainterDC::DrawRectangle(const Rect& r) {
    Sync();
    FlushLines();
    UseWorld(World::Mapping);
    Painter().drawRect(ToQRectF(r));
}

void QPainterDC::DrawEllipse(const Rect& box) {
    Sync();
    FlushLines();
    if (StampEllipse(box)) return;
    UseWorld(World::Mapping);
    Painter().drawEllipse(ToQRectF(box));
}

void QPainterDC::ResolveFont() {
    if (fontValid_) return;
    const Font& f = CurrentFont();
    const QPaintDevice* device = painter_->device();
    const double dpi = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    const double unitsToDevice = std::abs(double(GetViewportExt().cy) / GetWindowExt().cy);
    // GDI: a positive height is the cell (ascent + descent), a negative one the em.
    double pixels = f.height == 0 ? 16.0 : std::abs(double(f.height)) * unitsToDevice;
    QFont font;
    font.setFamilies(FamiliesFor(f.faceName));
    font.setWeight(static_cast<QFont::Weight>(f.weight <= 0 ? 400 : std::min(f.weight, 1000)));
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (f.height > 0) {
        font.setPointSizeF(100.0);
        const QFontMetricsF m(font, device);
        const double cellPerEm = (m.ascent() + m.descent()) / (100.0 * dpi / 72.0);
        if (cellPerEm > 0) pixels /= cellPerEm;
    }
    font.setPointSizeF(std::max(pixels, 0.01) * 72.0 / dpi);
    font_ = font;
    fontAscent_ = QFontMetricsF(font_, device).ascent();
    painter_->setFont(font_);
    fontValid_ = true;
}

const QFont& QPainterDC::ResolvedFont() {
    Sync();
    ResolveFont();
    return font_;
}

void QPainterDC::DrawText(Point origin, std::string_view utf8) {
    Sync();
    FlushLines();
    ResolveFont();
    const QPointF at = mapping_.map(QPointF(origin.x, origin.y));
    QTransform local;
    local.translate(at.x(), at.y());
    local.rotate(-CurrentFont().escapement / 10.0);  // Qt turns clockwise on a y-down device
    painter_->setWorldTransform(local * base_);
    SetPainterPen(textPen_);
    SetInverting(false);  // R2_NOT is for pens and brushes, not text
    painter_->drawText(QPointF(0, fontAscent_),
                       QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    SetInverting(GetRop2Not());
    painter_->setWorldTransform(mapping_ * base_);
    world_ = World::Mapping;
}

Size QPainterDC::MeasureText(std::string_view utf8) {
    Sync();
    ResolveFont();
    const QFontMetricsF m(font_, painter_->device());
    const double w =
        m.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    const double h = m.ascent() + m.descent();
    return {static_cast<int32_t>(
                std::lround(w * std::abs(double(GetWindowExt().cx) / GetViewportExt().cx))),
            static_cast<int32_t>(
                std::lround(h * std::abs(double(GetWindowExt().cy) / GetViewportExt().cy)))};
}

void QPainterDC::DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& src) {
    Sync();
    FlushLines();
    const QImage* image = DecodedImage(bitmap);
    if (!image) return;
    const QPointF p1 = mapping_.map(QPointF(dest.left, dest.top));
    const QPointF p2 = mapping_.map(QPointF(dest.right, dest.bottom));
    const double sw = double(src.right) - src.left;
    const double sh = double(src.bottom) - src.top;
    if (sw == 0 || sh == 0 || p1.x() == p2.x() || p1.y() == p2.y()) return;
    // Maps source pixels onto the device: opposite signs of the two extents mirror.
    const double sx = (p2.x() - p1.x()) / sw;
    const double sy = (p2.y() - p1.y()) / sh;
    const QTransform stretch(sx, 0, 0, sy, p1.x() - src.left * sx, p1.y() - src.top * sy);
    const QRectF part = ToQRectF(src).intersected(QRectF(image->rect()));
    if (part.isEmpty()) return;
    painter_->setWorldTransform(stretch * base_);
    SetInverting(false);  // a plain copy, as SRCCOPY
    painter_->drawImage(part, *image, part);
    SetInverting(GetRop2Not());
    painter_->setWorldTransform(mapping_ * base_);
    world_ = World::Mapping;
}

}  // namespace vemo
