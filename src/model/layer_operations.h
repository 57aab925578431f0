#pragma once

#include <memory>

#include "base/geometry.h"
#include "model/canvas.h"

namespace vemo {

class CLayer;
class CVemoDoc;

// Choices of "Faire pivoter": the point operation codes 0..5 (5 turns by whole degrees).
enum LayerTurn : int {
    kTurnLeft = 0,
    kTurnRight = 1,
    kTurnMirrorVertical = 2,
    kTurnMirrorHorizontal = 3,
    kTurnHalf = 4,
    kTurnByAngle = 5,
};

// The canvas of a layer with its lattice origin at `origin`.
Canvas LayerCanvas(const CLayer& layer, Point origin);
// The canvas with the origin at the bottom-left corner of the layer's own page.
Canvas LayerCanvas(const CLayer& layer);

// Moves every element of the layer by (to - from), the transformations with their source
// content, so that a rebuild gives the moved result.
void TranslateLayer(CLayer& layer, Point from, Point to);
// Turns or mirrors the layer's content about the centre of its extents, then keeps it on the
// page and aligns it to the canvas. The background image stays where it is.
void TurnLayer(CLayer& layer, int choice, int degrees, int direction);
// Scales the layer by newDensity / oldDensity about (smallest x, largest y) of its extents (the
// image about the document origin), then keeps it on the page and aligns it to the canvas.
// Nothing happens when either density is not positive.
void RescaleLayer(CLayer& layer, int32_t oldDensity, int32_t newDensity);
// Brings content that sticks out of the page back in, when it fits.
void KeepLayerOnPage(CLayer& layer);
// Translates the layer by the most frequent offset from its pins to their canvas points (the
// first offset to reach that count, in pin order, wins a tie).
void AlignLayerToCanvas(CLayer& layer);

// The nearest remarkable point (pattern pins of the active layer first, then the derived marks
// of the document) by truncated Euclidean distance, first found winning ties; (0, 0) when there is
// none.
Point AttractToRemarkablePoint(const CVemoDoc& doc, Point p);
// The point as the document's snap mode attracts it (1 none, 2 canvas of the active layer with
// the lattice at the document's origin, 3 remarkable points).
Point AttractPoint(const CVemoDoc& doc, Point p);

// Layer array operations. Each returns false, changing nothing, when the layer limit or count
// forbids it. The caller runs the document-changed step and updates the views as needed.
bool AddLayer(CVemoDoc& doc, std::unique_ptr<CLayer> layer);  // becomes the active layer
bool AddNewLayer(CVemoDoc& doc);
bool DuplicateActiveLayer(CVemoDoc& doc);  // the image is not copied
bool DeleteActiveLayer(CVemoDoc& doc);     // rebuilds the derived marks, marks modified
bool MergeActiveLayer(CVemoDoc& doc);      // into the previous layer; idem
bool CanMergeActiveLayer(const CVemoDoc& doc);

}  // namespace vemo
