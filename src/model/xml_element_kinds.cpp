#include "model/xml_element_kinds.h"

#include <vector>

#include "model/angular_trans.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/group_pattern.h"
#include "model/line_pattern.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {
namespace {

// A transformation joins the layer being read; its writer takes the sections the export chose.
template <class T>
XmlKindRow<XmlTransformationElement> TransformationRow(const char* mathType) {
    return {
        XmlMatch::kMathType, mathType, &T::kClass,
        [](const DomNode& node, CLayer& layer) -> std::unique_ptr<XmlTransformationElement> {
            auto t = std::make_unique<T>();
            t->SetLayer(&layer);
            t->ReadXml(node);
            return t;
        },
        [](const XmlTransformationElement& t, XmlWriter& out, int level,
           const XmlElementKinds& kinds) {
            t.WriteXml(out, level, {kinds.threads, kinds.patterns, kinds.fillers, kinds.tallies});
        }};
}

}  // namespace

// Patterns by element name: "line", "arc", "bezier", "group".
std::span<const XmlKindRow<XmlPatternElement>> PatternXmlKinds() {
    static const std::vector<XmlKindRow<XmlPatternElement>> kRows = {
        XmlRow<CLinePattern, CVemoPattern>(XmlMatch::kName, "line"),
        XmlRow<CArcPattern, CVemoPattern>(XmlMatch::kName, "arc"),
        XmlRow<CBezierPattern, CVemoPattern>(XmlMatch::kName, "bezier"),
        XmlRow<CGroupPattern, CVemoPattern>(XmlMatch::kName, "group"),
    };
    return kRows;
}

// Fillers by element name: "filler".
std::span<const XmlKindRow<XmlFillerElement>> FillerXmlKinds() {
    static const std::vector<XmlKindRow<XmlFillerElement>> kRows = {
        XmlRow<CVemoFiller, XmlFillerElement>(XmlMatch::kName, "filler"),
    };
    return kRows;
}

// Tallies: "text" and "monogram" by element name first, then the six shapes by their "type"
// ("button", "oval", "triangle", "square", "diamond", "crescent") whatever the element's name.
std::span<const XmlKindRow<XmlTallyElement>> TallyXmlKinds() {
    static const std::vector<XmlKindRow<XmlTallyElement>> kRows = {
        XmlRow<CText, XmlTallyElement>(XmlMatch::kName, "text"),
        XmlRow<CMonogramme, XmlTallyElement>(XmlMatch::kName, "monogram"),
        XmlRow<CPointEspritBouton, XmlTallyElement>(XmlMatch::kType, "button"),
        XmlRow<CPointEspritOvale, XmlTallyElement>(XmlMatch::kType, "oval"),
        XmlRow<CPointEspritTriangle, XmlTallyElement>(XmlMatch::kType, "triangle"),
        XmlRow<CPointEspritCarre, XmlTallyElement>(XmlMatch::kType, "square"),
        XmlRow<CPointEspritLosange, XmlTallyElement>(XmlMatch::kType, "diamond"),
        XmlRow<CPointEspritCroissant, XmlTallyElement>(XmlMatch::kType, "crescent"),
    };
    return kRows;
}

// Transformations by the "type" of their "math" child: "angular", "bezier", "circular".
std::span<const XmlKindRow<XmlTransformationElement>> TransformationXmlKinds() {
    static const std::vector<XmlKindRow<XmlTransformationElement>> kRows = {
        TransformationRow<CAngularTrans>("angular"),
        TransformationRow<CBezierTrans>("bezier"),
        TransformationRow<CCircularTrans>("circular"),
    };
    return kRows;
}

}  // namespace vemo
