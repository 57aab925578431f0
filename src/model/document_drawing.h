#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "model/layer_drawing.h"
#include "render/device_context.h"

// How a document draws its layers, its title and its pin marks.
namespace vemo {

class CPin;
class CVemoDoc;

// Unless activeLayerOnly, every visible layer other than the active one, in order, drawn as
// active when printing and as inactive on the screen; then the active layer, visible or not.
void DrawLayers(const CVemoDoc& doc, DeviceContext& dc, bool isPrinting, const ContentSwitches& sw,
                bool activeLayerOnly, const ContentColors& colors);

// The title's reference point and font: Times New Roman, 50 units (5 mm) high, weight 500,
// turned by the title orientation (0 none, 1 a quarter turn counter-clockwise, 2 upside down,
// 3 a quarter turn clockwise; any other code is taken as the default 1).
Point TitleAnchor(const CVemoDoc& doc);
Font TitleFont(int orientation);
// The title text after its "#F" and "#B" substitutions, at its anchor.
void DrawTitle(const CVemoDoc& doc, DeviceContext& dc);

// Radius of a pin mark's disc: 5 x distance + 8 for picots, double picots and closed pins
// (types 3, 4, 5, 8), else 6.
int32_t PinMarkRadius(const CPin& mark);
// The derived marks that reach into `clip` (document units, any corner order): white discs
// (ringed for picots and closed pins) that clear the threads under the pins, then a dark dot
// on each.
void DrawPinMarks(const CVemoDoc& doc, DeviceContext& dc, const Rect& clip);

// Makes what drawing the document derives on first use (the pin marks, each thread's reach),
// so that drawing it then only reads it and two threads may draw it at once, each a band of
// rows; false when that cannot be: a background picture is decoded on its first drawing and
// drawn through Qt, whose scaled pictures depend on where the clip starts them.
bool PrepareSharedDrawing(const CVemoDoc& doc);

}  // namespace vemo
