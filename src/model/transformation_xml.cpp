// XML form of the transformations. In the file y grows downwards, so every y is negated both
// ways; angles keep their sense.
#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/layer.h"
#include "model/layer_xml.h"
#include "model/point_ops.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {

namespace {

// Writes and reads the <transformation> element and each kind's math section. WriteXml emits the
// clip flag, the kind's math, the rectangle and an <original> section holding the source content.
// ReadXml takes them back in the order clip, rectangle, source threads, other containers, then
// math. The math readers throw XmlImportError on values out of range. Every y goes through
// Negated, which negates in 64 bits and saturates so that INT32_MIN does not overflow.
int32_t Negated(int32_t v) {
    return Saturate(-int64_t(v));
}

Point ReadXmlPoint(const DomNode& node) {
    return {node.GetInt("x"), Negated(node.GetInt("y"))};
}

int32_t ReadValue(const DomNode& node, const char* xpath) {
    return node.RequireSingleNode(xpath).GetInt("value");
}

// The caller passes the conjunction of all its range checks; one failure refuses the whole element
// with a message naming the kind.
void RequireSane(bool ok, const char* kind) {
    if (!ok) throw XmlImportError(Format("Transformation %s : rayon ou angle hors limites.", kind));
}

// Stops after one point beyond kMaxPolygonPoints, so an oversized polygon reaches SetPolygons and
// is refused there rather than arriving truncated and accepted.
std::vector<Point> ReadXmlPolygon(const DomNode& node, const char* xpath) {
    std::vector<Point> points;
    for (const DomNode& p : node.SelectNodes(xpath)) {
        if (points.size() > CBezierTrans::kMaxPolygonPoints) break;  // refused below
        points.push_back(ReadXmlPoint(p));
    }
    return points;
}

}  // namespace

void CTransformation::WriteXml(XmlWriter& out, int level,
                               const TransformationXmlSections& sections) const {
    // The attribute appears only when clipping; the reader takes its absence as false.
    out.Line(level, clip_ ? "<transformation clipRect=\"true\">\n" : "<transformation>\n");
    WriteMathXml(out, level + 1);
    out.Line(level + 1, Format("<rectangle left=\"%d\" top=\"%d\" right=\"%d\" bottom=\"%d\" />\n",
                               rect_.left, Negated(rect_.top), rect_.right, Negated(rect_.bottom)));
    out.Line(level + 1, "<original>\n");
    // The four chosen sections are passed through and the fifth is always off.
    WriteElementContainers(
        *source_, out, level + 2,
        {sections.threads, sections.patterns, sections.fillers, sections.tallies, false});
    out.Line(level + 1, "</original>\n");
    out.Line(level, "</transformation>\n");
}

void CTransformation::ReadXml(const DomNode& node) {
    // A missing attribute or any value other than "true" gives false.
    clip_ = node.GetString("clipRect", "") == "true";
    const DomNode r = node.RequireSingleNode("./rectangle");
    rect_ = {r.GetInt("left"), Negated(r.GetInt("top")), r.GetInt("right"),
             Negated(r.GetInt("bottom"))};
    // Threads are read here with CVemoThread::ReadXml, which drops a pin lying on top of the
    // previous one.
    for (const DomNode& t : node.SelectNodes("./original/threads/thread")) {
        auto thread = std::make_unique<CVemoThread>();
        thread->ReadXml(t);
        source_->threads.push_back(std::move(thread));
    }
    CLayer unattached;  // source elements belong to no layer; only transformations use it
    // Every <original> child is read into the same source content, so several sections add up.
    for (const DomNode& original : node.SelectNodes("./original"))
        ReadShapeContainers(original, layer_ ? *layer_ : unattached, *source_);
    // The math comes last; its checks can throw after the rectangle and source content have
    // already been filled.
    ReadMathXml(node);
}

void CCircularTrans::WriteMathXml(XmlWriter& out, int level) const {
    out.Line(level, "<math type=\"circular\">\n");
    out.Line(level + 1, Format("<centre x=\"%d\" y=\"%d\" />\n", centre_.x, Negated(centre_.y)));
    out.Line(level + 1, Format("<angle num=\"1\" value=\"%d\" />\n", angle1_));
    out.Line(level + 1, Format("<angle num=\"2\" value=\"%d\" />\n", angle2_));
    out.Line(level + 1, Format("<radius num=\"1\" value=\"%d\" />\n", radius1_));
    out.Line(level + 1, Format("<radius num=\"2\" value=\"%d\" />\n", radius2_));
    out.Line(level, "</math>\n");
}

void CCircularTrans::ReadMathXml(const DomNode& node) {
    // Values are stored before they are checked, so a refused element leaves them in the object.
    centre_ = ReadXmlPoint(node.RequireSingleNode("./math/centre"));
    angle1_ = ReadValue(node, "./math/angle[@num='1']");
    angle2_ = ReadValue(node, "./math/angle[@num='2']");
    radius1_ = ReadValue(node, "./math/radius[@num='1']");
    radius2_ = ReadValue(node, "./math/radius[@num='2']");
    RequireSane(IsSaneAngle(angle1_) && IsSaneAngle(angle2_) && IsSaneLength(radius1_) &&
                    IsSaneLength(radius2_),
                "circulaire");
}

void CAngularTrans::WriteMathXml(XmlWriter& out, int level) const {
    out.Line(level, "<math type=\"angular\">\n");
    out.Line(level + 1, Format("<centre x=\"%d\" y=\"%d\" />\n", centre_.x, Negated(centre_.y)));
    out.Line(level + 1, Format("<angle num=\"1\" value=\"%d\" />\n", angle_));
    out.Line(level + 1, Format("<radius num=\"1\" value=\"%d\" />\n", radius1_));
    out.Line(level + 1, Format("<radius num=\"2\" value=\"%d\" />\n", radius2_));
    out.Line(level, "</math>\n");
}

void CAngularTrans::ReadMathXml(const DomNode& node) {
    centre_ = ReadXmlPoint(node.RequireSingleNode("./math/centre"));
    angle_ = ReadValue(node, "./math/angle[@num='1']");
    radius1_ = ReadValue(node, "./math/radius[@num='1']");
    radius2_ = ReadValue(node, "./math/radius[@num='2']");
    RequireSane(IsSaneAngle(angle_) && IsSaneLength(radius1_) && IsSaneLength(radius2_),
                "angulaire");
}

void CBezierTrans::WriteMathXml(XmlWriter& out, int level) const {
    out.Line(level, "<math type=\"bezier\">\n");
    int num = 1;
    // Polygon 1 is pn_ and polygon 2 is qn_, the order in which ReadMathXml passes them to
    // SetPolygons.
    for (const std::vector<Point>* polygon : {&pn_, &qn_}) {
        out.Line(level + 1,
                 Format("<polygon num=\"%d\" count=\"%d\">\n", num++, int(polygon->size())));
        for (const Point& p : *polygon)
            out.Line(level + 2, Format("<point x=\"%d\" y=\"%d\" />\n", p.x, Negated(p.y)));
        out.Line(level + 1, "</polygon>\n");
    }
    out.Line(level, "</math>\n");
}

void CBezierTrans::ReadMathXml(const DomNode& node) {
    // SetPolygons returning false refuses the element; its message gives the allowed count as 2 to
    // 100 points per polygon.
    if (!SetPolygons(ReadXmlPolygon(node, "./math/polygon[@num='1']/point"),
                     ReadXmlPolygon(node, "./math/polygon[@num='2']/point")))
        throw XmlImportError(
            "Transformation de Bezier : chaque polygone doit avoir de 2 à 100 points.");
}

}  // namespace vemo
