// XML form of pins and threads. In the file y grows downwards, so y is negated both ways.
#include "model/thread.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {

void CPin::ReadXml(const DomNode& node) {
    // The writer omits type, distance, hidden and threadMasked at their defaults.
    x = node.GetInt("x");
    y = FlipY(node.GetInt("y"));
    flags = static_cast<uint32_t>(node.GetInt("type", 0));
    distance = node.GetInt("distance", 0);
    SetHidden(node.GetBool("hidden", false));
    SetThreadMasked(node.GetBool("threadMasked", false));
}

void CPin::WriteXml(XmlWriter& out, int level) const {
    std::string line = Format("<pin x=\"%d\" y=\"%d\"", x, FlipY(y));
    if (static_cast<int32_t>(flags) > 0 && Type() != 0 && flags != kPinMaskedOld)
        line += Format(" type=\"%d\"", static_cast<int>(Type()));
    if (distance != 0) line += Format(" distance=\"%d\"", distance);
    if (IsHidden()) line += " hidden=\"true\"";
    if (IsThreadMasked()) line += " threadMasked=\"true\"";
    line += " />\n";
    out.Line(level, line);
}

void CVemoThread::ReadXml(const DomNode& node) {
    bobbins_ = node.GetInt("bobins");
    for (const DomNode& child : node.ChildElements()) {
        CPin pin;
        pin.ReadXml(child);
        AddPin(pin);  // a pin on top of the previous one is dropped
    }
}

void CVemoThread::WriteXml(XmlWriter& out, int level) const {
    out.Line(level, Format("<thread count=\"%d\" bobins=\"%d\">\n", static_cast<int>(Pins().size()),
                           bobbins_));
    for (const CPin& p : Pins()) p.WriteXml(out, level + 1);
    out.Line(level, "</thread>\n");
}

}  // namespace vemo
