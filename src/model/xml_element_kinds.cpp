#include "model/xml_element_kinds.h"

#include <vector>

#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {

// Patterns by element name: "line", "arc", "bezier", "group".
std::span<const XmlKindRow<XmlPatternElement>> PatternXmlKinds() {
    static const std::vector<XmlKindRow<XmlPatternElement>> kRows = {};
    return kRows;
}

// Fillers by element name: "filler".
std::span<const XmlKindRow<XmlFillerElement>> FillerXmlKinds() {
    static const std::vector<XmlKindRow<XmlFillerElement>> kRows = {};
    return kRows;
}

// Tallies: "text" and "monogram" by element name first, then the six shapes by their "type"
// ("button", "oval", "triangle", "square", "diamond", "crescent") whatever the element's name.
std::span<const XmlKindRow<XmlTallyElement>> TallyXmlKinds() {
    static const std::vector<XmlKindRow<XmlTallyElement>> kRows = {};
    return kRows;
}

// Transformations by the "type" of their "math" child: "angular", "bezier", "circular".
std::span<const XmlKindRow<XmlTransformationElement>> TransformationXmlKinds() {
    static const std::vector<XmlKindRow<XmlTransformationElement>> kRows = {};
    return kRows;
}

}  // namespace vemo
