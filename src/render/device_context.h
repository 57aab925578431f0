#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "render/bitmap.h"

namespace vemo {

enum class PenStyle : uint8_t { Solid, Dotted, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int32_t width = 0;  // document units; 0 draws one device pixel wide at any zoom
    ColorRef color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;

    static constexpr Pen Solid(int32_t width, ColorRef color) {
        return {PenStyle::Solid, width, color};
    }
    static constexpr Pen Dotted(int32_t width, ColorRef color) {
        return {PenStyle::Dotted, width, color};
    }
};

enum class BrushStyle : uint8_t { Solid, Hatched, Null };

// Hatch patterns are drawn in device pixels, like GDI's: their spacing does not follow the zoom.
enum class HatchStyle : uint8_t {
    Horizontal,  // -----
    Vertical,    // |||||
    FDiagonal,   // \\\\\ (down from left to right)
    BDiagonal,   // ///// (up from left to right)
    Cross,       // +++++
    DiagCross,   // xxxxx
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    HatchStyle hatch = HatchStyle::Horizontal;  // used by BrushStyle::Hatched only
    ColorRef color = 0xFFFFFF;
    friend bool operator==(const Brush&, const Brush&) = default;

    static constexpr Brush Solid(ColorRef color) {
        return {BrushStyle::Solid, HatchStyle::Horizontal, color};
    }
    static constexpr Brush Hatched(HatchStyle hatch, ColorRef color) {
        return {BrushStyle::Hatched, hatch, color};
    }
};

// A logical font as CreateFont takes it. A positive height is the character cell height
// (ascent + descent), a negative one the em height; 0 asks for the default size. Text is drawn
// upright, its baseline turned `escapement` tenths of a degree counter-clockwise as seen on the
// device. `orientation` is kept for callers that record it; drawing follows the escapement.
struct Font {
    int32_t height = 0;  // document units
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;  // 100..900; 0 means normal
    bool italic = false;
    std::string faceName;  // empty: the default sans-serif face
    friend bool operator==(const Font&, const Font&) = default;
};

inline constexpr Pen kBlackPen{PenStyle::Solid, 0, 0x000000};
inline constexpr Pen kWhitePen{PenStyle::Solid, 0, 0xFFFFFF};
inline constexpr Pen kNullPen{PenStyle::Null, 0, 0};
inline constexpr Brush kWhiteBrush = Brush::Solid(0xFFFFFF);
inline constexpr Brush kBlackBrush = Brush::Solid(0x000000);
inline constexpr Brush kNullBrush{BrushStyle::Null, HatchStyle::Horizontal, 0};

enum class BkMode : uint8_t { Transparent, Opaque };

struct DeviceCaps {
    int32_t horizontalPixels = 0;  // HORZRES
    int32_t verticalPixels = 0;    // VERTRES
    int32_t horizontalSizeMm = 0;  // HORZSIZE
    int32_t verticalSizeMm = 0;    // VERTSIZE
    int32_t logPixelsX = 96;
    int32_t logPixelsY = 96;
    friend bool operator==(const DeviceCaps&, const DeviceCaps&) = default;
};

// What elements draw on: a GDI-like context in document units with an anisotropic mapping
//   device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
// (both axes independent; a negative extent flips the axis). The mapping, the selected objects
// and the current position live here; a backend only draws.
//
// Select* returns the object that was selected, so a caller restores it the GDI way:
//   Pen old = dc.SelectPen(pen); ... dc.SelectPen(old);
// A new context has kBlackPen, kWhiteBrush, the default font, black text on an opaque white
// background, the identity mapping and the current position at (0, 0).
class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Mapping. An extent with a zero component is refused (false) and the old one kept.
    void SetWindowOrg(Point org);
    bool SetWindowExt(Size ext);
    void SetViewportOrg(Point org);
    bool SetViewportExt(Size ext);
    Point GetWindowOrg() const { return windowOrg_; }
    Size GetWindowExt() const { return windowExt_; }
    Point GetViewportOrg() const { return viewportOrg_; }
    Size GetViewportExt() const { return viewportExt_; }

    // Conversions round to the nearest unit. Sizes scale by the magnitudes of the extents and
    // keep their sign; a rectangle converts as its two corners.
    Point LPtoDP(Point p) const;
    Point DPtoLP(Point p) const;
    Size LPtoDP(Size s) const;
    Size DPtoLP(Size s) const;
    Rect LPtoDP(const Rect& r) const;
    Rect DPtoLP(const Rect& r) const;

    // The device clip rectangle in document units, corners converted as GDI does (with y up,
    // top is the larger y). Cached: cheap enough to call once per element.
    Rect GetClipBox() const;
    // The part of the clip box this context writes, likewise: all of it, unless the context
    // paints one band of rows of a paint shared between threads. What lies outside may be
    // skipped; what is generated for the clip box (cut to it) must be generated for all of it,
    // so that every band makes the same.
    Rect GetWrittenBox() const;

    const DeviceCaps& Caps() const { return caps_; }
    int32_t HorizontalPixels() const { return caps_.horizontalPixels; }
    int32_t VerticalPixels() const { return caps_.verticalPixels; }
    int32_t HorizontalSizeMm() const { return caps_.horizontalSizeMm; }
    int32_t VerticalSizeMm() const { return caps_.verticalSizeMm; }
    int32_t LogPixelsX() const { return caps_.logPixelsX; }
    int32_t LogPixelsY() const { return caps_.logPixelsY; }
    bool IsPrinting() const { return printing_; }

    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    Font SelectFont(const Font& font);
    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    const Font& CurrentFont() const { return font_; }

    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);
    BkMode SetBkMode(BkMode mode);
    ColorRef GetTextColor() const { return textColor_; }
    ColorRef GetBkColor() const { return bkColor_; }
    BkMode GetBkMode() const { return bkMode_; }

    // R2_NOT: pens and brush interiors invert what lies under them, whatever their colour, so
    // drawing a figure twice erases it. Returns the previous state.
    bool SetRop2Not(bool on);
    bool GetRop2Not() const { return rop2Not_; }

    void MoveTo(Point p) { position_ = p; }
    Point GetCurrentPosition() const { return position_; }
    // Draws from the current position with the selected pen, then moves there.
    void LineTo(Point p);

    // Neither uses nor moves the current position. Polygon fills with the even-odd rule. Fewer
    // than two points draw nothing.
    void Polyline(std::span<const Point> points) {
        if (points.size() >= 2) DrawPolyline(points);
    }
    void Polygon(std::span<const Point> points) {
        if (points.size() >= 2) DrawPolygon(points);
    }
    void Polyline(std::initializer_list<Point> points) { Polyline(AsSpan(points)); }
    void Polygon(std::initializer_list<Point> points) { Polygon(AsSpan(points)); }
    // Corners in any order; outlined with the pen, filled with the brush.
    void Rectangle(const Rect& r) { DrawRectangle(r); }
    void Ellipse(const Rect& box) { DrawEllipse(box); }

    // `origin` is the top-left corner of the text's character cell before rotation.
    void TextOut(Point origin, std::string_view utf8) {
        if (!utf8.empty()) DrawText(origin, utf8);
    }
    // Width along the baseline and cell height of the text in the selected font.
    Size GetTextExtent(std::string_view utf8) { return MeasureText(utf8); }

    // Copies the part `src` of the bitmap (pixels, rows from the top) onto `dest` (document
    // units), stretching it. Where `src` and `dest` run in opposite directions once on the
    // device, the picture is mirrored, as StretchBlt does. An undecodable bitmap draws nothing.
    void StretchBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& src) {
        if (!bitmap.Empty()) DrawBitmap(bitmap, dest, src);
    }

protected:
    // What changed since a backend last looked (see TakeChanges).
    enum Change : uint32_t {
        kPenChanged = 1,
        kBrushChanged = 2,
        kFontChanged = 4,
        kTextStyleChanged = 8,  // text colour, background colour or mode
        kRopChanged = 16,
        kMappingChanged = 32,
        kAllChanged = 63,
    };

    DeviceContext(const DeviceCaps& caps, bool printing);

    // The drawing itself, in document units, with the state above.
    virtual void DrawLine(Point from, Point to) = 0;
    virtual void DrawPolyline(std::span<const Point> points) = 0;
    virtual void DrawPolygon(std::span<const Point> points) = 0;
    virtual void DrawRectangle(const Rect& r) = 0;
    virtual void DrawEllipse(const Rect& box) = 0;
    virtual void DrawText(Point origin, std::string_view utf8) = 0;
    virtual Size MeasureText(std::string_view utf8) = 0;
    virtual void DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& src) = 0;

    // The rectangle GetClipBox converts, in device units (left, top, right, bottom).
    void SetDeviceClip(const Rect& deviceRect);
    // The rectangle the context writes within, likewise; none for the whole clip.
    void SetDeviceWritten(const std::optional<Rect>& deviceRect);
    bool HasChanges() const { return changes_ != 0; }
    uint32_t TakeChanges() {
        uint32_t c = changes_;
        changes_ = 0;
        return c;
    }

private:
    static std::span<const Point> AsSpan(std::initializer_list<Point> l) {
        return {l.begin(), l.size()};
    }
    void MappingChanged() {
        changes_ |= kMappingChanged;
        clipBoxValid_ = false;
        writtenBoxValid_ = false;
    }

    DeviceCaps caps_;
    bool printing_ = false;
    Point windowOrg_;
    Size windowExt_{1, 1};
    Point viewportOrg_;
    Size viewportExt_{1, 1};
    Rect deviceClip_;
    mutable Rect clipBox_;
    mutable bool clipBoxValid_ = false;
    std::optional<Rect> deviceWritten_;
    mutable Rect writtenBox_;
    mutable bool writtenBoxValid_ = false;

    Pen pen_ = kBlackPen;
    Brush brush_ = kWhiteBrush;
    Font font_;
    ColorRef textColor_ = 0x000000;
    ColorRef bkColor_ = 0xFFFFFF;
    BkMode bkMode_ = BkMode::Opaque;
    bool rop2Not_ = false;
    Point position_;
    uint32_t changes_ = kAllChanged;
};

}  // namespace vemo
