#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "model/filler.h"
#include "model/image.h"
#include "model/pattern.h"
#include "model/tally.h"
#include "model/thread.h"

namespace vemo {

class Archive;
class CLayer;

// A document of the 1.x releases: one layer's worth of content with its own page and title.
// Only read, to be turned into a layer of a current document.
class CVemoOldDoc {
public:
    static constexpr int32_t kCurrentVersion = 4;

    // The 1.x record: threads, patterns, page size, density, canvas type, origin, version v,
    // image marker [+ image], then title and fillers (v > 1), title orientation (v > 2) and
    // tallies (v > 3).
    void Serialize(Archive& ar);
    // After a failed read: every element and the image go; the canvas values read stay.
    void DeleteContents();
    // Drops threads without pins.
    void RemoveEmptyThreads();

    // Moves the content into a new layer of the given page size (canvas type, density, image,
    // element lists), keeps it on the page and aligns it to the canvas.
    std::unique_ptr<CLayer> TakeAsLayer(Size page);

    std::vector<std::unique_ptr<CVemoThread>> threads;
    std::vector<std::unique_ptr<CVemoPattern>> patterns;
    std::vector<std::unique_ptr<CVemoFiller>> fillers;
    std::vector<std::unique_ptr<CPointEsprit>> tallies;
    int32_t recordVersion = kCurrentVersion;
    int32_t canvasType = 0;
    int32_t canvasDensity = 50;
    Size pageSize{2100, 2970};
    Point origin{0, -2970};
    std::unique_ptr<CImage> image;
    int32_t titleOrientation = 1;
    std::string title = "#F - #B";
};

}  // namespace vemo
