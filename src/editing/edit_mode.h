#pragma once

// The editing mode of a view. Its values are the mode codes, grouped by tens into families
// (FamilyOf reads the tens); they are also the help topics of the view (F1 opens the page of
// the mode's family).
namespace vemo {

enum class EditMode : int {
    ThreadSelect = 1,
    ThreadNew = 11,
    ThreadInput = 12,
    PatternSelect = 20,
    PatternFirstEnd = 21,
    PatternSecondEnd = 22,
    PatternBezier = 23,
    PatternRubberBand = 24,
    PatternHandleDrag = 30,
    PatternDrag = 31,
    Image = 41,
    ImageResize = 42,
    ImageMove = 43,
    FillerSelect = 50,
    FillerMove = 51,
    FillerOutline = 52,
    FillerPointDrag = 53,
    TallyPlace = 62,
    Transformation = 70,
    TransformationHandle = 71,
    TransformationControlPoint = 72,
};

enum class ModeFamily { Threads, Patterns, Image, Fillers, Transformation };

constexpr ModeFamily FamilyOf(EditMode m) {
    const int mode = static_cast<int>(m);
    if (mode >= 20 && mode < 40) return ModeFamily::Patterns;
    if (mode >= 40 && mode < 50) return ModeFamily::Image;
    if (mode >= 50 && mode < 70) return ModeFamily::Fillers;
    if (mode >= 70) return ModeFamily::Transformation;
    return ModeFamily::Threads;
}

// The mode a family rests in between gestures. A reset of the editing state (an undo, another
// layer) drops the thread, selection or element a drawing or dragging mode works on, so the
// view falls back to it: a later click must not reach for what is gone.
constexpr EditMode BaseModeOf(EditMode mode) {
    switch (FamilyOf(mode)) {
        case ModeFamily::Patterns:
            return EditMode::PatternSelect;
        case ModeFamily::Image:
            return EditMode::Image;
        case ModeFamily::Fillers:
            return EditMode::FillerSelect;
        case ModeFamily::Transformation:
            return EditMode::Transformation;
        case ModeFamily::Threads:
            break;
    }
    return EditMode::ThreadSelect;
}

// The view's context menus, numbered in the frame's order.
enum class ContextPopup { None = 0, Threads, Patterns, Image, Fillers, Transformation };

// The context menu of a mode; none in every mode where a click is part of a drawing or a drag.
constexpr ContextPopup ContextPopupFor(EditMode mode) {
    switch (mode) {
        case EditMode::ThreadSelect:
            return ContextPopup::Threads;
        case EditMode::PatternSelect:
            return ContextPopup::Patterns;
        case EditMode::Image:
            return ContextPopup::Image;
        case EditMode::FillerSelect:
            return ContextPopup::Fillers;
        case EditMode::Transformation:
            return ContextPopup::Transformation;
        default:
            return ContextPopup::None;
    }
}

}  // namespace vemo
