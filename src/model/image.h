#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "persistence/object.h"
#include "render/bitmap.h"

namespace vemo {

class DeviceContext;

// A layer's background picture: the bitmap's own bytes (information header with its colour
// table, and the pixel rows), the part of it shown (pixels, rows from the top) and where that
// part is drawn (document units).
class CImage : public CObject {
    VEMO_DECLARE_SERIAL(CImage)
public:
    // Information header size (BITMAPINFOHEADER); the smallest block a picture can have.
    static constexpr uint32_t kInfoHeaderSize = 40;

    void Serialize(Archive& ar) override;

    // Reads a Windows bitmap file; false (and the image unchanged) when it is not one or its
    // header does not match its bytes. Source becomes the whole picture; the placement keeps
    // its left and top and takes one document unit per pixel.
    bool LoadBmp(const std::string& path);
    bool LoadBmpBytes(std::span<const uint8_t> file);

    bool HasPicture() const { return info_.size() >= kInfoHeaderSize && !pixels_.empty(); }
    const Rect& Source() const { return source_; }
    const Rect& Placement() const { return placement_; }
    void SetSource(const Rect& r) { source_ = r; }
    void SetPlacement(const Rect& r) { placement_ = r; }
    const std::vector<uint8_t>& InfoBlock() const { return info_; }
    const std::vector<uint8_t>& PixelBlock() const { return pixels_; }
    // Takes the two blocks of a bitmap and sets biSizeImage in `info` to pixels.size(); an
    // `info` too short to hold biSizeImage keeps no pixels.
    void SetData(std::vector<uint8_t> info, std::vector<uint8_t> pixels);

    // Handle 1..8 within 10 units of p in both coordinates (side middles before corners, 7
    // before 6), or 0.
    int HitTestHandle(Point p) const;
    // Inside the placement, bounds included, whatever the order of its corners.
    bool PtInImage(Point p) const;
    // Moves the grabbed side or corner to p, stretching the picture; `keep` keeps the
    // proportions of `start` (the placement when the drag began).
    void ResizeByHandle(int handle, Point p, bool keep, const Rect& start);
    // Moves the grabbed side or corner to p and the matching side of the source with it, so
    // the picture is cut rather than stretched.
    void CropByHandle(int handle, Point p, const Rect& startPlacement, const Rect& startSource);
    // The eight handle centres, indexed by handle code - 1.
    void HandleCentres(Point out[8]) const;

    // Draws the source part of the picture onto the placement; with handles, the placement's
    // frame and its eight handle squares. Nothing without a picture.
    void Draw(DeviceContext& dc, bool showHandles) const;

    void Move(Point from, Point to);
    // Scales the placement about the document origin; the centre is not used.
    void Scale(int32_t divisor, int32_t multiplier, Point centre);

private:
    Rect source_;
    Rect placement_;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> info_;
    // Built from the two blocks on the first Draw; emptied whenever they change.
    mutable Bitmap picture_;
};

}  // namespace vemo
