#pragma once

#include <memory>

#include "model/transformation.h"

namespace vemo {

class DomNode;

// Reads a <transformation> element: its "math" child's type chooses the kind ("angular",
// "bezier", "circular"); null for another type. A missing "math" child or any bad value throws
// XmlImportError. The caller's layer adopts the result (CLayer::AddTransformation).
std::unique_ptr<CTransformation> ReadTransformationXml(const DomNode& node);

}  // namespace vemo
