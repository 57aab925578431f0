#include "editing/paste_cascade.h"

#include <algorithm>

namespace vemo {

namespace {

// Past this many pastes the offset stops growing: far off the page, and no overflow.
constexpr int32_t kMaxCount = 1'000'000;

}  // namespace

int32_t PasteCascade::NextOffset(std::span<const uint8_t> content, const void* document) {
    if (document != document_ ||
        !std::equal(content.begin(), content.end(), content_.begin(), content_.end())) {
        content_.assign(content.begin(), content.end());
        document_ = document;
        count_ = 0;
    }
    count_ = std::min(count_ + 1, kMaxCount);
    return count_ * kStep;
}

void PasteCascade::Reset() {
    content_.clear();
    document_ = nullptr;
    count_ = 0;
}

}  // namespace vemo
