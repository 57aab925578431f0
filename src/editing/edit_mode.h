#pragma once

// The integer editing mode of a view, grouped by tens into families. The codes are also the
// help topics of the view (F1 opens the page of the mode's family).
namespace vemo {

enum EditMode : int {
    ModeThreadSelect = 1,
    ModeThreadNew = 11,
    ModeThreadInput = 12,
    ModePatternSelect = 20,
    ModePatternFirstEnd = 21,
    ModePatternSecondEnd = 22,
    ModePatternBezier = 23,
    ModePatternRubberBand = 24,
    ModePatternHandleDrag = 30,
    ModePatternDrag = 31,
    ModeImage = 41,
    ModeImageResize = 42,
    ModeImageMove = 43,
    ModeFillerSelect = 50,
    ModeFillerMove = 51,
    ModeFillerOutline = 52,
    ModeFillerPointDrag = 53,
    ModeTallyPlace = 62,
    ModeTransformation = 70,
    ModeTransformationHandle = 71,
    ModeTransformationControlPoint = 72,
};

enum class ModeFamily { Threads, Patterns, Image, Fillers, Transformation };

constexpr ModeFamily FamilyOf(int mode) {
    if (mode >= 20 && mode < 40) return ModeFamily::Patterns;
    if (mode >= 40 && mode < 50) return ModeFamily::Image;
    if (mode >= 50 && mode < 70) return ModeFamily::Fillers;
    if (mode >= 70) return ModeFamily::Transformation;
    return ModeFamily::Threads;
}

// The mode a family rests in between gestures. A reset of the editing state (an undo, another
// layer) drops the thread, selection or element a drawing or dragging mode works on, so the
// view falls back to it: a later click must not reach for what is gone.
constexpr int BaseModeOf(int mode) {
    switch (FamilyOf(mode)) {
        case ModeFamily::Patterns:
            return ModePatternSelect;
        case ModeFamily::Image:
            return ModeImage;
        case ModeFamily::Fillers:
            return ModeFillerSelect;
        case ModeFamily::Transformation:
            return ModeTransformation;
        case ModeFamily::Threads:
            break;
    }
    return ModeThreadSelect;
}

// The view's context menus, numbered in the frame's order.
enum class ContextPopup { None = 0, Threads, Patterns, Image, Fillers, Transformation };

// The context menu of a mode; none in every mode where a click is part of a drawing or a drag.
constexpr ContextPopup ContextPopupFor(int mode) {
    switch (mode) {
        case ModeThreadSelect:
            return ContextPopup::Threads;
        case ModePatternSelect:
            return ContextPopup::Patterns;
        case ModeImage:
            return ContextPopup::Image;
        case ModeFillerSelect:
            return ContextPopup::Fillers;
        case ModeTransformation:
            return ContextPopup::Transformation;
        default:
            return ContextPopup::None;
    }
}

}  // namespace vemo
