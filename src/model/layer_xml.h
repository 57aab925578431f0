#pragma once

#include "model/xml_element_kinds.h"

namespace vemo {

class CLayer;
class DomNode;
class XmlWriter;
struct LayerElements;

// The layer element of the XML form: canvas attributes, the layer's size and pin dimension,
// then a container with its element count for each kind chosen.
void WriteLayerXml(const CLayer& layer, XmlWriter& out, int level, const XmlElementKinds& kinds);

// The containers of `elements` that `kinds` chooses (threads, patterns, fillers, tallies,
// transformations, in that order) at `level`, their elements at level + 1.
void WriteElementContainers(const LayerElements& elements, XmlWriter& out, int level,
                            const XmlElementKinds& kinds);

// Appends to `elements` what the "patterns", "fillers" and "tallies" containers under `node`
// hold, each node read by the first row of its container's table that matches it (others are
// skipped). Elements read join `layer`.
void ReadShapeContainers(const DomNode& node, CLayer& layer, LayerElements& elements);

// Reads a layer element into a new, empty layer: the canvas, then every container the
// element holds, whatever kinds the export chose. Size and dimension are not read. Threads
// without pins are dropped. Throws XmlImportError (French) on what it cannot read, a canvas
// density that is not positive among them.
void ReadLayerXml(CLayer& layer, const DomNode& node);

}  // namespace vemo
