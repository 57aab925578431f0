#include "model/image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/point_ops.h"
#include "persistence/archive.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CImage, CObject, 1 | kVersionableSchema)

namespace {

constexpr size_t kSizeImageOffset = 20;  // biSizeImage in BITMAPINFOHEADER

// biSizeImage, or 0 when the block is too short to hold it.
uint32_t SizeImageOf(const std::vector<uint8_t>& info) {
    return info.size() >= kSizeImageOffset + 4 ? LoadLe32(info.data() + kSizeImageOffset) : 0;
}

}  // namespace

// Record: info size, bits size, placement, source, info block, pixel block. The reader takes the
// pixel block's length from biSizeImage inside the info block, not from the stored bits size; an
// info block too short to hold biSizeImage (size 0: an image without a picture) has no pixels.
// The writer keeps biSizeImage equal to the pixel block (see SetData), so both sizes agree in
// every record we write.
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
    ar.ReadDword();  // stored bits size: biSizeImage below is what counts
    placement_ = ar.ReadRect();
    source_ = ar.ReadRect();
    picture_ = {};
    info_.clear();
    pixels_.clear();
    // Sizes beyond what the stream holds are refused before anything is allocated.
    if (infoSize > ar.BytesLeft())
        throw ArchiveError(ArchiveErrorKind::kEndOfFile, "bitmap information beyond end");
    info_.resize(infoSize);
    ar.ReadExact(info_.data(), infoSize);
    const uint32_t bitsSize = SizeImageOf(info_);
    if (bitsSize > ar.BytesLeft())
        throw ArchiveError(ArchiveErrorKind::kEndOfFile, "bitmap pixels beyond end");
    pixels_.resize(bitsSize);
    ar.ReadExact(pixels_.data(), bitsSize);
}

// File header (14 bytes): "BM", DWORD file size, 2 reserved WORDs, DWORD pixel offset. The
// information block runs from byte 14 to the pixel offset; the pixel block follows it.
bool CImage::LoadBmpBytes(std::span<const uint8_t> file) {
    constexpr size_t kFileHeader = 14;
    constexpr int64_t kMaxSide = 1 << 15;
    if (file.size() < kFileHeader + kInfoHeaderSize) return false;
    if (file[0] != 'B' || file[1] != 'M') return false;
    if (LoadLe32(&file[2]) != file.size()) return false;
    const uint32_t offset = LoadLe32(&file[10]);
    if (offset < kFileHeader + kInfoHeaderSize || offset > file.size()) return false;
    const uint8_t* info = file.data() + kFileHeader;
    const uint32_t headerSize = LoadLe32(info);
    const int32_t width = static_cast<int32_t>(LoadLe32(info + 4));
    const int32_t height = static_cast<int32_t>(LoadLe32(info + 8));
    const uint16_t bitCount = static_cast<uint16_t>(info[14] | (info[15] << 8));
    const uint32_t compression = LoadLe32(info + 16);
    uint32_t sizeImage = LoadLe32(info + kSizeImageOffset);
    if (headerSize < kInfoHeaderSize || headerSize > offset - kFileHeader) return false;
    const int64_t rows = height < 0 ? -int64_t(height) : height;
    if (width <= 0 || rows == 0 || width > kMaxSide || rows > kMaxSide) return false;
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
    }
    // 0 uncompressed, 1 RLE8, 2 RLE4, 3 bit fields.
    if (compression > 3) return false;
    if ((compression == 1 && bitCount != 8) || (compression == 2 && bitCount != 4)) return false;
    const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
    if (sizeImage == 0) {
        // Allowed for uncompressed pictures; the size follows from the geometry.
        if (compression == 1 || compression == 2) return false;
        const uint64_t computed = stride * uint64_t(rows);
        if (computed > file.size() - offset) return false;
        sizeImage = static_cast<uint32_t>(computed);
    }
    if (sizeImage > file.size() - offset) return false;
    if ((compression == 0 || compression == 3) && sizeImage < stride * uint64_t(rows)) return false;

    std::vector<uint8_t> infoBlock(file.begin() + kFileHeader, file.begin() + offset);
    // Stored records take the pixel block's length from biSizeImage: keep it truthful.
    StoreLe32(infoBlock.data() + kSizeImageOffset, sizeImage);
    info_ = std::move(infoBlock);
    picture_ = {};
    pixels_.assign(file.begin() + offset, file.begin() + offset + sizeImage);
    const int32_t h = static_cast<int32_t>(rows);
    source_ = {0, 0, width, h};
    placement_.right = placement_.left + width;
    placement_.bottom = placement_.top - h;
    return true;
}

bool CImage::LoadBmp(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    constexpr size_t kMaxFile = size_t{1} << 30;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kMaxFile)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    return !readError && bytes.size() <= kMaxFile && LoadBmpBytes(bytes);
}

void CImage::SetData(std::vector<uint8_t> info, std::vector<uint8_t> pixels) {
    info_ = std::move(info);
    pixels_ = std::move(pixels);
    // The reader sizes the pixel block by biSizeImage: keep it truthful, or, when the block
    // cannot hold it, keep no pixels, so that every record written reads back as it was.
    if (info_.size() >= kSizeImageOffset + 4)
        StoreLe32(info_.data() + kSizeImageOffset, static_cast<uint32_t>(pixels_.size()));
    else
        pixels_.clear();
    picture_ = {};
}

void CImage::HandleCentres(Point out[8]) const {
    const Rect& r = placement_;
    const int32_t mx = static_cast<int32_t>((int64_t(r.left) + r.right) / 2);
    const int32_t my = static_cast<int32_t>((int64_t(r.top) + r.bottom) / 2);
    out[0] = {r.left, my};         // 1 left side
    out[1] = {r.right, my};        // 2 right side
    out[2] = {mx, r.top};          // 3 top side
    out[3] = {mx, r.bottom};       // 4 bottom side
    out[4] = {r.left, r.top};      // 5 top left
    out[5] = {r.left, r.bottom};   // 6 bottom left
    out[6] = {r.right, r.top};     // 7 top right
    out[7] = {r.right, r.bottom};  // 8 bottom right
}

int CImage::HitTestHandle(Point p) const {
    Point centres[8];
    HandleCentres(centres);
    for (int handle : {1, 2, 3, 4, 5, 7, 6, 8}) {
        const Point c = centres[handle - 1];
        if (std::abs(int64_t(c.x) - p.x) <= 10 && std::abs(int64_t(c.y) - p.y) <= 10) return handle;
    }
    return 0;
}

bool CImage::PtInImage(Point p) const {
    const Rect& r = placement_;
    return p.x >= std::min(r.left, r.right) && p.x <= std::max(r.left, r.right) &&
           p.y >= std::min(r.top, r.bottom) && p.y <= std::max(r.top, r.bottom);
}

// Integer proportions; a start rectangle without width or height has none to keep, and the
// grabbed side simply follows the pointer.
static int32_t Proportion(int64_t a, int64_t num, int64_t den) {
    return den == 0 ? 0 : static_cast<int32_t>(a * num / den);
}

void CImage::ResizeByHandle(int handle, Point p, bool keep, const Rect& start) {
    Rect& r = placement_;
    const int64_t w0 = int64_t(start.right) - start.left;
    const int64_t h0 = int64_t(start.bottom) - start.top;
    if (!keep || w0 == 0 || h0 == 0) {
        if (handle == 1 || handle == 5 || handle == 6) r.left = p.x;
        if (handle == 2 || handle == 7 || handle == 8) r.right = p.x;
        if (handle == 3 || handle == 5 || handle == 7) r.top = p.y;
        if (handle == 4 || handle == 6 || handle == 8) r.bottom = p.y;
        return;
    }
    auto leftSide = [&] {
        r.left = p.x;
        r.top = r.bottom - Proportion(int64_t(r.right) - r.left, h0, w0);
    };
    auto rightSide = [&] {
        r.right = p.x;
        r.bottom = r.top + Proportion(int64_t(r.right) - r.left, h0, w0);
    };
    auto topSide = [&] {
        r.top = p.y;
        r.left = r.right - Proportion(int64_t(r.bottom) - r.top, w0, h0);
    };
    auto bottomSide = [&] {
        r.bottom = p.y;
        r.right = r.left + Proportion(int64_t(r.bottom) - r.top, w0, h0);
    };
    // Corners: the pointer's larger offset from the grabbed corner decides which coordinate
    // follows the pointer.
    auto yLeads = [&](int32_t cx, int32_t cy) {
        return std::abs(int64_t(p.x) - cx) >= std::abs(int64_t(p.y) - cy);
    };
    switch (handle) {
        case 1:
            leftSide();
            break;
        case 2:
            rightSide();
            break;
        case 3:
            topSide();
            break;
        case 4:
            bottomSide();
            break;
        case 5:
            if (yLeads(r.left, r.top))
                topSide();
            else
                leftSide();
            break;
        case 6:
            if (yLeads(r.left, r.bottom)) {
                r.bottom = p.y;
                r.left = r.right - Proportion(int64_t(r.bottom) - r.top, w0, h0);
            } else {
                r.left = p.x;
                r.bottom = r.top + Proportion(int64_t(r.right) - r.left, h0, w0);
            }
            break;
        case 7:
            if (yLeads(r.right, r.top)) {
                r.top = p.y;
                r.right = r.left + Proportion(int64_t(r.bottom) - r.top, w0, h0);
            } else {
                r.right = p.x;
                r.top = r.bottom - Proportion(int64_t(r.right) - r.left, h0, w0);
            }
            break;
        case 8:
            if (yLeads(r.right, r.bottom))
                bottomSide();
            else
                rightSide();
            break;
        default:
            break;
    }
}

void CImage::CropByHandle(int handle, Point p, const Rect& L, const Rect& S) {
    const int64_t pw = int64_t(L.right) - L.left, ph = int64_t(L.bottom) - L.top;
    const int64_t sw = int64_t(S.right) - S.left, sh = int64_t(S.bottom) - S.top;
    if (handle == 1 || handle == 5 || handle == 6) {
        placement_.left = p.x;
        source_.left = Proportion(int64_t(p.x) - L.left, sw, pw) + S.left;
    }
    if (handle == 2 || handle == 7 || handle == 8) {
        placement_.right = p.x;
        source_.right = Proportion(int64_t(p.x) - L.right, sw, pw) + S.right;
    }
    if (handle == 3 || handle == 5 || handle == 7) {
        placement_.top = p.y;
        source_.top = Proportion(int64_t(p.y) - L.top, sh, ph) + S.top;
    }
    if (handle == 4 || handle == 6 || handle == 8) {
        placement_.bottom = p.y;
        source_.bottom = Proportion(int64_t(p.y) - L.bottom, sh, ph) + S.bottom;
    }
}

void CImage::Move(Point from, Point to) {
    const Point a = Translate({placement_.left, placement_.top}, from, to);
    const Point b = Translate({placement_.right, placement_.bottom}, from, to);
    placement_ = {a.x, a.y, b.x, b.y};
}

void CImage::Scale(int32_t divisor, int32_t multiplier, Point) {
    placement_.left = ScaleCoordinate(placement_.left, 0, divisor, multiplier);
    placement_.top = ScaleCoordinate(placement_.top, 0, divisor, multiplier);
    placement_.right = ScaleCoordinate(placement_.right, 0, divisor, multiplier);
    placement_.bottom = ScaleCoordinate(placement_.bottom, 0, divisor, multiplier);
}

}  // namespace vemo
