/*
 * Makes Bitmap values that share one unchanging byte buffer and cache slot. FromDib puts a 14-byte
 * BMP file header in front of a DIB and hands the result to FromFileBytes.
 */
#include "render/bitmap.h"

#include <limits>

namespace vemo {

namespace {

void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

Bitmap Bitmap::FromFileBytes(std::vector<uint8_t> bmpFile) {
    Bitmap b;
    // Empty input leaves state_ null, so Empty() is true and SetCache does nothing.
    if (bmpFile.empty()) return b;
    b.state_ = std::make_shared<State>();
    b.state_->bytes = std::move(bmpFile);
    return b;
}

Bitmap Bitmap::FromDib(std::span<const uint8_t> info, std::span<const uint8_t> pixels) {
    constexpr size_t kFileHeaderSize = 14;
    const size_t total = kFileHeaderSize + info.size() + pixels.size();
    // The header holds sizes in 32-bit fields, so a larger total gives an empty Bitmap. Example:
    // 40 info bytes and 100 pixel bytes give a file size of 154 and a pixel offset of 54.
    if (info.empty() || total > std::numeric_limits<uint32_t>::max()) return {};
    // The vector starts zeroed, which leaves bytes 6–9 of the header at zero.
    std::vector<uint8_t> file(kFileHeaderSize);
    file.reserve(total);
    file[0] = 'B';
    file[1] = 'M';
    PutLe32(file, 2, static_cast<uint32_t>(total));
    PutLe32(file, 10, static_cast<uint32_t>(kFileHeaderSize + info.size()));  // pixel offset
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return FromFileBytes(std::move(file));
}

std::span<const uint8_t> Bitmap::FileBytes() const {
    if (!state_) return {};
    return state_->bytes;
}

void Bitmap::SetCache(std::unique_ptr<BitmapCache> cache) const {
    if (state_) state_->cache = std::move(cache);
}

}  // namespace vemo
