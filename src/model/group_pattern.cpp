/*
 * Implements a pattern group that owns its child patterns. Edits are forwarded to each child, and
 * every change goes through Recalc (ForEachChild calls it after the loop), which rebuilds points_
 * as the children's points in order. Dragging a handle needs HitTestHandle first: it records which
 * child and handle were hit, and MoveHandle then uses that record. Both the archive reader and the
 * XML reader refuse trees deeper than kMaxDepth.
 */
#include "model/group_pattern.h"

#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/line_pattern.h"
#include "model/point_ops.h"
#include "model/xml_element_kinds.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CGroupPattern, CVemoPattern, 1 | kVersionableSchema)

// The names live once, in the layer's pattern table; a group's children use the same.
std::unique_ptr<CVemoPattern> MakePatternForXmlName(std::string_view name) {
    // Linear search of the shared name table; the object the matching row's class creates is
    // released into a pattern pointer, which passes ownership to the caller.
    for (const auto& row : PatternXmlKinds()) {
        if (name != row.name) continue;
        return std::unique_ptr<CVemoPattern>(
            static_cast<CVemoPattern*>(row.cls->create().release()));
    }
    return nullptr;
}

int PatternDepth(const CVemoPattern& p) {
    // Recurses through Depth: a group holding a group of lines gives inner 1, outer 2; a plain
    // pattern gives 0.
    return p.IsGroup() ? static_cast<const CGroupPattern&>(p).Depth() : 0;
}

CGroupPattern::~CGroupPattern() = default;

void CGroupPattern::Serialize(Archive& ar) {
    CVemoPattern::Serialize(ar);
    if (ar.IsStoring()) {
        WriteObjectList(ar, children_);
        return;
    }
    // Cleared first so the loaded children replace any existing ones instead of being appended.
    children_.clear();
    ReadObjectList(ar, children_);  // refuses an object that is not a pattern
    // Checked only after the whole list has been read, so the limit applies to the finished tree.
    if (Depth() > kMaxDepth)
        throw ArchiveError(ArchiveErrorKind::kBadSchema, "pattern groups nested too deep");
}

std::unique_ptr<CVemoPattern> CGroupPattern::Clone() const {
    auto copy = std::make_unique<CGroupPattern>();
    // currentChild_ and currentHandle_ are not copied, so the clone starts with no remembered
    // handle. Recalc rebuilds its points from the cloned children.
    copy->pinCount_ = pinCount_;
    copy->children_.reserve(children_.size());
    for (const auto& c : children_) copy->children_.push_back(c->Clone());
    copy->Recalc();
    return copy;
}

int CGroupPattern::HitTestHandle(Point p, int32_t tolerance) {
    for (size_t i = 0; i < children_.size(); ++i) {
        const int h = children_[i]->HitTestHandle(p, tolerance);
        // The first child in order wins where handles overlap. kGroupHandle is returned in place
        // of the child's code, which is kept for MoveHandle.
        if (h != kNoHandle) {
            currentChild_ = static_cast<int>(i);
            currentHandle_ = h;
            return kGroupHandle;
        }
    }
    return kNoHandle;
}

void CGroupPattern::MoveHandle(int, Point p) {
    // Does nothing when no hit has been recorded, for example before any HitTestHandle or after
    // TakeChildren reset the index to -1.
    if (currentChild_ < 0 || size_t(currentChild_) >= children_.size()) return;
    children_[currentChild_]->MoveHandle(currentHandle_, p);
    Recalc();
}

Rect CGroupPattern::GetBoundRect() const {
    BoundsBuilder b;
    for (const auto& c : children_) {
        if (c->IsGroup() && c->Points().empty()) continue;  // an empty group has no place
        b.Add(c->GetBoundRect());
    }
    return b.Result();
}

void CGroupPattern::Recalc() {
    points_.clear();
    for (const auto& c : children_) {
        // Each child is recalculated before its points are copied, so nested groups are up to date
        // when the outer group collects them.
        c->Recalc();
        points_.insert(points_.end(), c->Points().begin(), c->Points().end());
    }
}

void CGroupPattern::Draw(DeviceContext& dc, bool showHandles) const {
    for (const auto& c : children_) c->Draw(dc, showHandles);
}

void CGroupPattern::MoveAttracted(Point from, Point to, const PointAttraction* attract) {
    const Rect r = GetBoundRect();
    const Point corner{r.left, r.top};
    Point target = Translate(corner, from, to);
    if (attract) target = (*attract)(target);
    // Every child is moved by the same corner-to-target step, so the group keeps its shape and
    // only the snapped corner decides the offset.
    ForEachChild([&](CVemoPattern& c) { c.Move(corner, target); });
}

void CGroupPattern::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    ForEachChild([&](CVemoPattern& c) { c.ApplyPointOperation(code, centre, degrees, direction); });
}

void CGroupPattern::Scale(int32_t divisor, int32_t multiplier, Point centre) {
    ForEachChild([&](CVemoPattern& c) { c.Scale(divisor, multiplier, centre); });
}

void CGroupPattern::MapDefiningPoints(const std::function<Point(Point)>& map) {
    ForEachChild([&](CVemoPattern& c) { c.MapDefiningPoints(map); });
}

void CGroupPattern::MirrorX(int32_t c) {
    ForEachChild([&](CVemoPattern& child) { child.MirrorX(c); });
}

void CGroupPattern::MirrorY(int32_t c) {
    ForEachChild([&](CVemoPattern& child) { child.MirrorY(c); });
}

void CGroupPattern::Rotate90About(Point c) {
    ForEachChild([&](CVemoPattern& child) { child.Rotate90About(c); });
}

void CGroupPattern::WriteXml(XmlWriter& out, int level) const {
    // The count attribute is not read back: ReadXmlAtDepth takes the children from the elements
    // themselves.
    out.Line(level, Format("<group count=\"%d\">\n", static_cast<int>(children_.size())));
    for (const auto& c : children_) c->WriteXml(out, level + 1);
    out.Line(level, "</group>\n");
}

void CGroupPattern::ReadXml(const DomNode& node) {
    // A top-level group counts as depth 1, matching what Depth() reports for it.
    ReadXmlAtDepth(node, 1);
}

// Children by element name, in document order; other names are skipped.
void CGroupPattern::ReadXmlAtDepth(const DomNode& node, int depth) {
    if (depth > kMaxDepth) {
        throw XmlImportError(
            Format("Groupes de motifs imbriqués sur plus de %d niveaux.", kMaxDepth));
    }
    for (const DomNode& child : node.ChildElements()) {
        std::unique_ptr<CVemoPattern> p = MakePatternForXmlName(child.NodeName());
        if (!p) continue;
        // Nested groups go through ReadXmlAtDepth so the depth keeps rising; calling ReadXml here
        // would restart the count at 1 and bypass the limit.
        if (p->IsGroup())
            static_cast<CGroupPattern&>(*p).ReadXmlAtDepth(child, depth + 1);
        else
            p->ReadXml(child);
        children_.push_back(std::move(p));
    }
    Recalc();
}

void CGroupPattern::AddChild(std::unique_ptr<CVemoPattern> child) {
    children_.push_back(std::move(child));
}

std::vector<std::unique_ptr<CVemoPattern>> CGroupPattern::TakeChildren() {
    // Clearing the remembered hit makes a later MoveHandle a no-op instead of reaching a child
    // that has been handed out.
    currentChild_ = -1;
    currentHandle_ = kNoHandle;
    std::vector<std::unique_ptr<CVemoPattern>> out = std::move(children_);
    // clear() after the move leaves children_ in a known empty state.
    children_.clear();
    points_.clear();
    return out;
}

int CGroupPattern::Depth() const {
    int deepest = 0;
    for (const auto& c : children_) deepest = std::max(deepest, PatternDepth(*c));
    return deepest + 1;
}

}  // namespace vemo
