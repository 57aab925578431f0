// XML form of zones. Points are <pin> elements (y negated in the file).
#include "model/filler.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {

void CVemoFiller::ReadXml(const DomNode& node) {
    type_ = node.GetInt("type");
    ReadPinElements(node);
}

void CVemoFiller::WriteXml(XmlWriter& out, int level) const {
    out.Line(level, Format("<filler count=\"%d\" type=\"%d\">\n", static_cast<int>(points_.size()),
                           type_));
    WritePinElements(out, level + 1);
    out.Line(level, "</filler>\n");
}

void CVemoFiller::ReadPinElements(const DomNode& node) {
    // Only <pin> children: a <text> element also holds its characters, and a file may hold
    // comments or other elements between the pins.
    for (const DomNode& child : node.ChildElements()) {
        if (child.NodeName() != "pin") continue;
        CPin pin;
        pin.ReadXml(child);
        points_.push_back(pin);
    }
    RecalcBoundRect();
}

void CVemoFiller::WritePinElements(XmlWriter& out, int level) const {
    for (const CPin& p : points_) p.WriteXml(out, level);
}

}  // namespace vemo
