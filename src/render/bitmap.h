#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vemo {

// Whatever a drawing backend decodes a bitmap into; it lives in the Bitmap it came from.
class BitmapCache {
public:
    virtual ~BitmapCache() = default;
};

// A picture as the bytes of a ".bmp" file, cheap to copy: copies share the bytes and the
// decoded form. The bytes never change after construction, so a cache stays valid. Not for use
// from two threads at once (the cache slot is filled lazily while drawing).
class Bitmap {
public:
    Bitmap() = default;
    static Bitmap FromFileBytes(std::vector<uint8_t> bmpFile);
    // Builds the file from a DIB: `info` is the information header with its colour table (or
    // bit masks), `pixels` the pixel rows, as a BMP file holds them after its 14-byte header.
    static Bitmap FromDib(std::span<const uint8_t> info, std::span<const uint8_t> pixels);

    bool Empty() const { return !state_ || state_->bytes.empty(); }
    std::span<const uint8_t> FileBytes() const;

    BitmapCache* Cache() const { return state_ ? state_->cache.get() : nullptr; }
    // Ignored on an empty bitmap.
    void SetCache(std::unique_ptr<BitmapCache> cache) const;

private:
    struct State {
        std::vector<uint8_t> bytes;
        std::unique_ptr<BitmapCache> cache;
    };
    std::shared_ptr<State> state_;
};

}  // namespace vemo
