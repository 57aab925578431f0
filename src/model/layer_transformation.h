#pragma once

#include <memory>

#include "model/transformation.h"

namespace vemo {

class CLayer;

// A new transformation of `kind` (TransformationKind) on the layer's content, or null for an
// unknown kind. The layer is not changed.
std::unique_ptr<CTransformation> MakeTransformation(int kind, CLayer& layer, bool clip);
// Appends a new transformation to the layer; false, changing nothing, for an unknown kind or a
// layer without any thread pin (its rectangle would be arbitrary). The content is not changed
// until the first rebuild.
bool AddTransformation(CLayer& layer, int kind, bool clip);
// Rebuilds the layer's content from the source content of its first transformation: the source
// is put back, then every element is mapped. A thread that clipping empties is dropped from the
// visible content (the source keeps it).
void ApplyLayerTransformation(CLayer& layer);
// Puts the source content of the first transformation back and deletes every transformation.
void RemoveTransformation(CLayer& layer);

}  // namespace vemo
