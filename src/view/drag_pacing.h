#pragma once

#include <chrono>
#include <vector>

#include "base/geometry.h"

namespace vemo {

// Whether a drag step that changes the card (a transformation's control point rebuilding its
// layer) redraws the card at once or leaves it for when the hand rests. The card follows the
// pointer live while one of its paints fits in the budget (most of a 60 Hz frame); on a card
// too large for that, a step moves only what is drawn over the kept picture (the edit frame),
// and the card is redrawn once, for the latest position, when the pointer rests or the button
// is released. The decision follows the last paint of a step (or of a rest), so it adapts to
// the machine and to how much of the card the layer covers; until one is measured the card
// is taken to keep up.
class DragPacing {
public:
    using Duration = std::chrono::nanoseconds;
    static constexpr Duration kDefaultBudget = std::chrono::milliseconds(12);

    void SetBudget(Duration budget) { budget_ = budget; }
    // How long a card paint took; counted when it drew what Step or Rest handed out.
    void CardPainted(Duration took) {
        if (measuring_) lastPaint_ = took;
        measuring_ = false;
    }
    bool KeepsUp() const { return lastPaint_ <= budget_; }

    // A step's changed document rectangles (where the content was, where it now is): those to
    // draw now. Left for Rest when the card does not keep up; the card then still shows the
    // content where the first step left it, so that rectangle and the latest one are kept.
    std::vector<Rect> Step(std::vector<Rect> changed);
    // Whether rectangles wait for the pointer to rest.
    bool Waiting() const { return !waiting_.empty(); }
    // The rectangles left to draw, now taken.
    std::vector<Rect> Rest();

private:
    Duration budget_ = kDefaultBudget;
    Duration lastPaint_{0};
    bool measuring_ = false;     // the next card paint draws a step or a rest
    std::vector<Rect> waiting_;  // [0] what the card shows, [1..] the latest step's
};

}  // namespace vemo
