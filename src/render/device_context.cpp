/*
 * Implements the state half of the drawing context: coordinate mapping, the clip and written
 * boxes, selected objects and the current position. A backend does the drawing through the virtual
 * Draw* methods. Each setter that affects the backend sets a bit in changes_. Mapping or clip
 * changes also clear the two cached boxes, which GetClipBox and GetWrittenBox rebuild on demand.
 */
#include "render/device_context.h"

#include <algorithm>
#include <limits>

namespace vemo {

namespace {

// a * b / c rounded half away from zero, as MulDiv does; saturates instead of overflowing.
int32_t MulDivRound(int64_t a, int64_t b, int64_t c) {
    // Operands come from int32 values, so the 64-bit product cannot overflow. c is never zero
    // here, because the extent setters refuse zero and extents start at 1.
    int64_t n = a * b;
    int64_t d = c;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Example: 5/2 gives 3 and -5/2 gives -3. A negative divisor first moves its sign to the
    // numerator, so 5/-2 also gives -3.
    const int64_t q = n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
    return static_cast<int32_t>(std::clamp<int64_t>(q, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int64_t Abs64(int32_t v) {
    // Widening before negating keeps the magnitude of INT32_MIN representable.
    return v < 0 ? -int64_t{v} : int64_t{v};
}

}  // namespace

DeviceContext::DeviceContext(const DeviceCaps& caps, bool printing)
    : caps_(caps),
      printing_(printing),
      deviceClip_{0, 0, caps.horizontalPixels, caps.verticalPixels} {}

void DeviceContext::SetWindowOrg(Point org) {
    windowOrg_ = org;
    MappingChanged();
}

bool DeviceContext::SetWindowExt(Size ext) {
    // A zero extent would become a divisor in the conversions.
    if (ext.cx == 0 || ext.cy == 0) return false;
    windowExt_ = ext;
    MappingChanged();
    return true;
}

void DeviceContext::SetViewportOrg(Point org) {
    viewportOrg_ = org;
    MappingChanged();
}

bool DeviceContext::SetViewportExt(Size ext) {
    if (ext.cx == 0 || ext.cy == 0) return false;
    viewportExt_ = ext;
    MappingChanged();
    return true;
}

Point DeviceContext::LPtoDP(Point p) const {
    // Example: window extent (1000, -1000), viewport extent (500, 500), viewport origin (0, 400):
    // logical (100, 200) maps to device (50, 300).
    return {
        MulDivRound(int64_t{p.x} - windowOrg_.x, viewportExt_.cx, windowExt_.cx) + viewportOrg_.x,
        MulDivRound(int64_t{p.y} - windowOrg_.y, viewportExt_.cy, windowExt_.cy) + viewportOrg_.y};
}

Point DeviceContext::DPtoLP(Point p) const {
    return {
        MulDivRound(int64_t{p.x} - viewportOrg_.x, windowExt_.cx, viewportExt_.cx) + windowOrg_.x,
        MulDivRound(int64_t{p.y} - viewportOrg_.y, windowExt_.cy, viewportExt_.cy) + windowOrg_.y};
}

Size DeviceContext::LPtoDP(Size s) const {
    // Only magnitudes are used, so a flipped axis does not flip the sign of a size.
    return {MulDivRound(s.cx, Abs64(viewportExt_.cx), Abs64(windowExt_.cx)),
            MulDivRound(s.cy, Abs64(viewportExt_.cy), Abs64(windowExt_.cy))};
}

Size DeviceContext::DPtoLP(Size s) const {
    return {MulDivRound(s.cx, Abs64(windowExt_.cx), Abs64(viewportExt_.cx)),
            MulDivRound(s.cy, Abs64(windowExt_.cy), Abs64(viewportExt_.cy))};
}

Rect DeviceContext::LPtoDP(const Rect& r) const {
    const Point a = LPtoDP(Point{r.left, r.top});
    const Point b = LPtoDP(Point{r.right, r.bottom});
    // Corners convert on their own and are not reordered, so with a flipped axis top can exceed
    // bottom.
    return {a.x, a.y, b.x, b.y};
}

Rect DeviceContext::DPtoLP(const Rect& r) const {
    const Point a = DPtoLP(Point{r.left, r.top});
    const Point b = DPtoLP(Point{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

Rect DeviceContext::GetClipBox() const {
    // Both boxes are mutable caches. MappingChanged and SetDeviceClip clear them; SetDeviceWritten
    // clears only the written box.
    if (!clipBoxValid_) {
        clipBox_ = DPtoLP(deviceClip_);
        clipBoxValid_ = true;
    }
    return clipBox_;
}

Rect DeviceContext::GetWrittenBox() const {
    if (!deviceWritten_) return GetClipBox();
    if (!writtenBoxValid_) {
        // Device rectangles have top < bottom. Where the two do not meet, a rectangle of no
        // size at the clip's corner: skipping tests grow it, they never turn it inside out.
        Rect r{std::max(deviceClip_.left, deviceWritten_->left),
               std::max(deviceClip_.top, deviceWritten_->top),
               std::min(deviceClip_.right, deviceWritten_->right),
               std::min(deviceClip_.bottom, deviceWritten_->bottom)};
        // Example: clip (0, 0, 800, 600) and written (0, 300, 800, 600) give (0, 300, 800, 600). A
        // written band (900, 0, 1000, 600) gives (0, 0, 0, 0).
        if (r.right < r.left || r.bottom < r.top)
            r = {deviceClip_.left, deviceClip_.top, deviceClip_.left, deviceClip_.top};
        writtenBox_ = DPtoLP(r);
        writtenBoxValid_ = true;
    }
    return writtenBox_;
}

void DeviceContext::SetDeviceClip(const Rect& deviceRect) {
    deviceClip_ = deviceRect;
    clipBoxValid_ = false;
    writtenBoxValid_ = false;
}

void DeviceContext::SetDeviceWritten(const std::optional<Rect>& deviceRect) {
    deviceWritten_ = deviceRect;
    writtenBoxValid_ = false;
}

Pen DeviceContext::SelectPen(const Pen& pen) {
    Pen old = pen_;
    // Selecting an equal object sets no change bit, so the backend sees no change.
    if (!(pen == pen_)) {
        pen_ = pen;
        changes_ |= kPenChanged;
    }
    return old;
}

Brush DeviceContext::SelectBrush(const Brush& brush) {
    Brush old = brush_;
    if (!(brush == brush_)) {
        brush_ = brush;
        changes_ |= kBrushChanged;
    }
    return old;
}

Font DeviceContext::SelectFont(const Font& font) {
    Font old = font_;
    if (!(font == font_)) {
        font_ = font;
        changes_ |= kFontChanged;
    }
    return old;
}

ColorRef DeviceContext::SetTextColor(ColorRef color) {
    std::swap(color, textColor_);
    // Unlike the Select methods, these setters flag a change even when the value is the same.
    changes_ |= kTextStyleChanged;
    return color;
}

ColorRef DeviceContext::SetBkColor(ColorRef color) {
    std::swap(color, bkColor_);
    changes_ |= kTextStyleChanged;
    return color;
}

BkMode DeviceContext::SetBkMode(BkMode mode) {
    std::swap(mode, bkMode_);
    changes_ |= kTextStyleChanged;
    return mode;
}

bool DeviceContext::SetRop2Not(bool on) {
    std::swap(on, rop2Not_);
    changes_ |= kRopChanged;
    return on;
}

void DeviceContext::LineTo(Point p) {
    // Draws from the old position, then stores the new one.
    DrawLine(position_, p);
    position_ = p;
}

}  // namespace vemo
