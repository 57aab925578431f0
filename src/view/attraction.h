#pragma once

#include "base/geometry.h"

namespace vemo {

class CVemoDoc;

// The pointer position after the document's attraction setting: unchanged with 1 (none), the
// nearest canvas point of the active layer with 2, the nearest remarkable point with 3.
Point Attract(const CVemoDoc& doc, Point p);

// Attraction to the remarkable points: the nearest (Euclidean distance truncated to a whole
// number, the first found wins ties) of the active layer's pattern points, then of the
// document's derived marks; (0, 0) when there are none.
Point AttractToRemarkablePoints(const CVemoDoc& doc, Point p);

// Whether the document's canvas attraction can run (it comes with the layer operations).
bool CanvasAttractionAvailable();

}  // namespace vemo
