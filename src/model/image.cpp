#include "model/image.h"

#include "model/point_ops.h"
#include "persistence/archive.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CImage, CObject, 1 | kVersionableSchema)

namespace {
constexpr size_t kSizeImageOffset = 20;  // biSizeImage in BITMAPINFOHEADER
}

// Record: info size, bits size, placement, source, info block, pixel block. The reader takes the
// pixel block's length from biSizeImage inside the info block; a stored bits size that disagrees
// with it, or an info block too short to hold it, is a broken record.
void CImage::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDword(static_cast<uint32_t>(info_.size()));
        ar.WriteDword(static_cast<uint32_t>(pixels_.size()));
        ar.WriteRect(placement_);
        ar.WriteRect(source_);
        ar.Write(info_.data(), info_.size());
        ar.Write(pixels_.data(), pixels_.size());
        return;
    }
    ar.GetObjectSchema();
    const uint32_t infoSize = ar.ReadDword();
    const uint32_t storedBitsSize = ar.ReadDword();
    placement_ = ar.ReadRect();
    source_ = ar.ReadRect();
    info_.clear();
    pixels_.clear();
    if (infoSize == 0) {
        // An image without a picture; tolerate a stray pixel block only if it is really there.
        if (storedBitsSize != 0) throw ArchiveError(ArchiveErrorKind::kGeneric, "pixels without header");
        return;
    }
    if (infoSize < kInfoHeaderSize || infoSize > kMaxInfoSize || infoSize > ar.BytesLeft())
        throw ArchiveError(ArchiveErrorKind::kEndOfFile, "bad bitmap information size");
    info_.resize(infoSize);
    ar.ReadExact(info_.data(), infoSize);
    const uint32_t bitsSize = LoadLe32(info_.data() + kSizeImageOffset);
    if (bitsSize != storedBitsSize || bitsSize > ar.BytesLeft())
        throw ArchiveError(ArchiveErrorKind::kEndOfFile, "bad bitmap pixel size");
    pixels_.resize(bitsSize);
    ar.ReadExact(pixels_.data(), bitsSize);
}

void CImage::SetData(std::vector<uint8_t> info, std::vector<uint8_t> pixels) {
    info_ = std::move(info);
    pixels_ = std::move(pixels);
}

void CImage::Move(Point from, Point to) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    placement_.left += dx;
    placement_.right += dx;
    placement_.top += dy;
    placement_.bottom += dy;
}

void CImage::Scale(int32_t divisor, int32_t multiplier, Point) {
    placement_.left = ScaleCoordinate(placement_.left, 0, divisor, multiplier);
    placement_.top = ScaleCoordinate(placement_.top, 0, divisor, multiplier);
    placement_.right = ScaleCoordinate(placement_.right, 0, divisor, multiplier);
    placement_.bottom = ScaleCoordinate(placement_.bottom, 0, divisor, multiplier);
}

}  // namespace vemo
