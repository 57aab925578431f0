#pragma once

#include <span>

#include "base/geometry.h"

// How a layer draws its content. The view chooses the switches and the colours.
namespace vemo {

class CLayer;
class CVemoPattern;
class DeviceContext;

// What DrawContent shows. The defaults are the content of a card on paper.
struct ContentSwitches {
    bool threads = true;
    bool fillers = true;
    bool tallies = true;
    bool patterns = false;
    bool image = false;
    bool transformations = false;
    bool canvas = false;
    bool imageMode = false;  // the image is drawn with its handles
};

// The colours of the application's colour set that the elements of a layer use.
struct ContentColors {
    ColorRef canvas = Rgb(128, 255, 255);
    ColorRef pattern = Rgb(255, 128, 128);
    ColorRef transformation = Rgb(0, 128, 0);
    ColorRef disabled = Rgb(191, 191, 191);
};

// In order: the transformations; when active, the background image, the canvas and the
// patterns; then the threads, the fillers and the tallies, drawn by an inactive layer in the
// disabled colour.
void DrawContent(const CLayer& layer, DeviceContext& dc, bool active, const ContentSwitches& sw,
                 const ContentColors& colors);
// The patterns in a 2-unit pen and a solid brush of `color`, but for those in `skip` (drawn
// over by the caller in another colour).
void DrawPatterns(const CLayer& layer, DeviceContext& dc, ColorRef color,
                  std::span<const CVemoPattern* const> skip = {});
// The canvas lines inside the clip box, one unit wide in `color`; nothing for a density of 0.
void DrawCanvas(const CLayer& layer, DeviceContext& dc, ColorRef color);

}  // namespace vemo
