#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vemo {

// Where the next paste of patterns or a filler lands: 40 units right and up of the copy, and
// each further paste of the same clipboard content into the same document 40 further (40, 80,
// 120...), so that successive pastes do not pile up on one another. A new clipboard content or
// another document starts again at 40.
class PasteCascade {
public:
    static constexpr int32_t kStep = 40;

    // The offset (on x and on y) of a paste of `content` into `document`, counting this paste.
    int32_t NextOffset(std::span<const uint8_t> content, const void* document);
    // The clipboard changed: the next paste is a first one.
    void Reset();

private:
    std::vector<uint8_t> content_;
    const void* document_ = nullptr;
    int32_t count_ = 0;
};

}  // namespace vemo
