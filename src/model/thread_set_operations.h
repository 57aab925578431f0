#pragma once

#include <string>

#include "base/geometry.h"

namespace vemo {

class CLayer;

struct ExtendReport {
    int total = 0;     // threads of the layer when the operation started
    int extended = 0;  // threads that received at least one pin
    int finished = 0;  // threads whose last pin lies off the page at the end
};

// True when 0 <= x < page width and -page height < y <= 0 (the layer's own page).
bool IsOnLayerPage(const CLayer& layer, Point p);

// Extends every thread that ends on the page by repeating the longest run of pins (more than
// `coherence` pins) that the design already shows ending at the same x.
ExtendReport ExtendAllThreads(CLayer& layer, int coherence);
// Orders the threads by the x of their first pin (stable; threads without pins stay put).
void SortThreads(CLayer& layer);
// Pulls pins (and tally outline points) that lie within 8 units of each other to their common
// centre.
void CompensateLayer(CLayer& layer);

// The report shown after extending.
std::string ExtendReportMessage(const ExtendReport& report);

}  // namespace vemo
