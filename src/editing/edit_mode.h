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

// Popup of the view's context menu for a mode: 1 threads, 2 patterns, 3 image, 4 fillers,
// 5 transformation; 0 for no menu (every mode where a click is part of a drawing or a drag).
constexpr int ContextPopupFor(int mode) {
    switch (mode) {
        case ModeThreadSelect:
            return 1;
        case ModePatternSelect:
            return 2;
        case ModeImage:
            return 3;
        case ModeFillerSelect:
            return 4;
        case ModeTransformation:
            return 5;
        default:
            return 0;
    }
}

}  // namespace vemo
