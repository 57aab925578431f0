#include "view/drag_pacing.h"

#include <utility>

namespace vemo {

std::vector<Rect> DragPacing::Step(std::vector<Rect> changed) {
    if (changed.empty()) return changed;
    if (KeepsUp()) {
        std::vector<Rect> all = Rest();
        all.insert(all.end(), changed.begin(), changed.end());
        measuring_ = true;
        return all;
    }
    if (waiting_.empty()) {
        waiting_ = std::move(changed);
    } else {
        // What the card shows stays the first step's "before"; the rest follows the latest.
        waiting_.resize(1);
        waiting_.insert(waiting_.end(), changed.begin() + 1, changed.end());
    }
    return {};
}

std::vector<Rect> DragPacing::Rest() {
    if (!waiting_.empty()) measuring_ = true;
    return std::exchange(waiting_, {});
}

}  // namespace vemo
