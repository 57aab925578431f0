#pragma once

namespace vemo {

// The pointer button of a press, as the editors take it.
enum class PointerButton { Left, Right };

// The modifier keys held during a press.
struct KeyModifiers {
    bool shift = false;
    bool control = false;
};

}  // namespace vemo
