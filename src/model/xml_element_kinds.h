#pragma once

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "model/layer.h"
#include "persistence/object.h"

namespace vemo {

class DomNode;
class XmlWriter;

// The element kinds an XML export writes, each in its own container of the layer element.
struct XmlElementKinds {
    bool threads = true;
    bool patterns = false;
    bool fillers = true;
    bool tallies = true;
    bool transformations = false;
};

// How an import recognises an element of a container: by the element's name, by its "type"
// attribute, or by the "type" attribute of its "math" child. Names compare exactly.
enum class XmlMatch { kName, kType, kMathType };

// One element kind of a container: what the import recognises, the class the export writes.
// `read` makes the element from its node (the layer being read is the one it joins) and throws
// XmlImportError on what it cannot read; `write` prints it at `level`.
template <class Element>
struct XmlKindRow {
    XmlMatch match;
    const char* name;
    const RuntimeClass* cls;
    std::unique_ptr<Element> (*read)(const DomNode& node, CLayer& layer);
    void (*write)(const Element& element, XmlWriter& out, int level, const XmlElementKinds& kinds);
};

// The row of a class T with `void ReadXml(const DomNode&)` and
// `void WriteXml(XmlWriter&, int level) const`, the form of most element classes.
template <class T, class Element>
constexpr XmlKindRow<Element> XmlRow(XmlMatch match, const char* name) {
    static_assert(std::is_base_of_v<Element, T>);
    return {match, name, &T::kClass,
            [](const DomNode& node, CLayer&) -> std::unique_ptr<Element> {
                auto element = std::make_unique<T>();
                element->ReadXml(node);
                return element;
            },
            [](const Element& element, XmlWriter& out, int level, const XmlElementKinds&) {
                static_cast<const T&>(element).WriteXml(out, level);
            }};
}

template <class List>
using XmlListElement = typename std::remove_cvref_t<List>::value_type::element_type;
using XmlPatternElement = XmlListElement<decltype(std::declval<CLayer&>().Patterns())>;
using XmlFillerElement = XmlListElement<decltype(std::declval<CLayer&>().Fillers())>;
using XmlTallyElement = XmlListElement<decltype(std::declval<CLayer&>().Tallies())>;
using XmlTransformationElement =
    XmlListElement<decltype(std::declval<CLayer&>().Transformations())>;

// One table per container, the only place an element kind is wired into XML. Rows are tried in
// order and the first match wins; a node no row matches is skipped, and an element whose class
// has no row writes nothing (its container still counts it).
std::span<const XmlKindRow<XmlPatternElement>> PatternXmlKinds();
std::span<const XmlKindRow<XmlFillerElement>> FillerXmlKinds();
std::span<const XmlKindRow<XmlTallyElement>> TallyXmlKinds();
std::span<const XmlKindRow<XmlTransformationElement>> TransformationXmlKinds();

}  // namespace vemo
