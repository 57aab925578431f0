#pragma once

#include "base/geometry.h"

// What a view draws and with which colours. None of it is stored: every start of the program
// and every new view begins with these defaults.
namespace vemo {

struct ColorSet {
    ColorRef canvasColor = Rgb(128, 255, 255);
    ColorRef selectedPinColor = Rgb(0, 0, 255);
    ColorRef pageBorderColor = Rgb(192, 192, 192);
    ColorRef patternColor = Rgb(255, 128, 128);
    ColorRef activePatternColor = Rgb(255, 0, 0);
    ColorRef transformationColor = Rgb(0, 128, 0);
    ColorRef disabledColor = Rgb(191, 191, 191);

    // The options page's "Couleurs par défaut": the defaults, except the transformation
    // colour, which that button sets to (0, 127, 0).
    void ResetFromOptionsPage() {
        *this = ColorSet{};
        transformationColor = Rgb(0, 127, 0);
    }
};

struct DisplayOptions {
    bool showImage = true;
    bool showPatterns = true;
    bool showCanvas = true;
};

// The page orientation of a print job: the card's own (landscape when it is wider than high),
// unless the user chose the other one in the page setup.
enum class PrintOrientation { FromCard, Portrait, Landscape };

struct PrintOptions {
    int activeLayerOnly = 0;  // 0 all layers, 1 the active layer only
    bool printFillers = true;
    bool printCanvas = false;
    bool printPatterns = false;
    bool printTallies = true;
    bool printThreads = true;
    PrintOrientation orientation = PrintOrientation::FromCard;
    // "Assembler sur plusieurs feuilles": a card larger than the printable area on as many
    // sheets as it needs, neighbours sharing `overlapMm` millimetres.
    bool tileSheets = false;
    int overlapMm = 10;
    // "Règle de contrôle": a 50 mm ruler in a free corner of every sheet.
    bool controlRuler = false;
    friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

// Zoom steps in percent; a new view starts at index 4 (100 %).
inline constexpr int kZoomSteps[11] = {25, 35, 50, 71, 100, 141, 200, 283, 400, 566, 800};
inline constexpr int kDefaultZoomIndex = 4;

}  // namespace vemo
