/*
 * Draws a layer's background picture, building its bitmap from the stored blocks on first use, and
 * optionally a frame with eight handle squares.
 */
#include "model/image.h"
#include "render/device_context.h"

namespace vemo {

void CImage::Draw(DeviceContext& dc, bool showHandles) const {
    if (!HasPicture()) return;
    // Built once and cached in the mutable picture_; SetData, Serialize and LoadBmpBytes empty it,
    // so the next draw rebuilds it from the new blocks.
    if (picture_.Empty()) picture_ = Bitmap::FromDib(info_, pixels_);
    dc.StretchBitmap(picture_, placement_, source_);
    if (!showHandles) return;
    const Brush old = dc.SelectBrush(kNullBrush);
    dc.Rectangle(placement_);
    dc.SelectBrush(kWhiteBrush);
    const Rect& r = placement_;
    const int32_t mx = static_cast<int32_t>((int64_t{r.left} + r.right) / 2);
    const int32_t my = static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2);
    const Point handles[8] = {{r.left, r.top}, {mx, r.top},        {r.right, r.top},
                              {r.left, my},    {r.right, my},      {r.left, r.bottom},
                              {mx, r.bottom},  {r.right, r.bottom}};
    // Squares 20 units wide around each centre, the same 10-unit reach that HitTestHandle accepts.
    for (const Point& h : handles) dc.Rectangle({h.x - 10, h.y + 10, h.x + 10, h.y - 10});
    dc.SelectBrush(old);
}

}  // namespace vemo
