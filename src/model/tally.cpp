/*
 * Implements the shared tally filler behaviour: storing the required count and thickness, cloning,
 * pin order and visibility, XML output, and bounds and hit tests from a figure. When Figure yields
 * an outline (or a circle, for the button), bounds come from that shape's region; otherwise the
 * filler's own bounds apply. Loading from a file or from XML clamps the thickness to MinThickness
 * through kMaxThickness. File loading and cloning both recompute the bounds afterwards.
 */
#include "model/tally.h"

#include <algorithm>

#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/region.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CPointEsprit, CVemoFiller, 1 | kVersionableSchema)
VEMO_IMPLEMENT_SERIAL(CPointEspritBouton, CPointEsprit, 1 | kVersionableSchema)
VEMO_IMPLEMENT_SERIAL(CPointEspritOvale, CPointEsprit, 1 | kVersionableSchema)
VEMO_IMPLEMENT_SERIAL(CPointEspritTriangle, CPointEsprit, 1 | kVersionableSchema)
VEMO_IMPLEMENT_SERIAL(CPointEspritCarre, CPointEsprit, 1 | kVersionableSchema)
VEMO_IMPLEMENT_SERIAL(CPointEspritLosange, CPointEspritCarre, 1 | kVersionableSchema)
VEMO_IMPLEMENT_SERIAL(CPointEspritCroissant, CPointEsprit, 1 | kVersionableSchema)

namespace {

template <class T>
std::unique_ptr<CVemoFiller> CloneOf(const T& t) {
    auto copy = std::make_unique<T>(t);
    copy->RecalcBoundRect();
    return copy;
}

}  // namespace

CPointEsprit* AsTally(CVemoFiller* element) {
    // IsKindOf on the class descriptor also accepts subclasses; a null input gives null.
    return element && element->IsKindOf(&CPointEsprit::kClass) ? static_cast<CPointEsprit*>(element)
                                                               : nullptr;
}

const CPointEsprit* AsTally(const CVemoFiller* element) {
    // Reuses the non-const check; the result goes back as const.
    return AsTally(const_cast<CVemoFiller*>(element));
}

void CPointEsprit::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        CVemoFiller::Serialize(ar);
        ar.WriteLong(required_);
        ar.WriteLong(thickness_);
        return;
    }
    CVemoFiller::Serialize(ar);
    required_ = ar.ReadLong();
    // A stored thickness outside the range is clamped; for example, 0 becomes MinThickness().
    thickness_ = ClampThickness(ar.ReadLong());
    RecalcBoundRect();
}

std::unique_ptr<CVemoFiller> CPointEsprit::Clone() const {
    return CloneOf(*this);
}
std::unique_ptr<CVemoFiller> CPointEspritBouton::Clone() const {
    return CloneOf(*this);
}
std::unique_ptr<CVemoFiller> CPointEspritOvale::Clone() const {
    return CloneOf(*this);
}
std::unique_ptr<CVemoFiller> CPointEspritTriangle::Clone() const {
    return CloneOf(*this);
}
std::unique_ptr<CVemoFiller> CPointEspritCarre::Clone() const {
    return CloneOf(*this);
}
std::unique_ptr<CVemoFiller> CPointEspritLosange::Clone() const {
    return CloneOf(*this);
}
std::unique_ptr<CVemoFiller> CPointEspritCroissant::Clone() const {
    return CloneOf(*this);
}

int32_t CPointEsprit::ClampThickness(int32_t t) const {
    // MinThickness is virtual, so each class sets its own lower bound, while the upper bound is
    // shared.
    return std::clamp(t, MinThickness(), kMaxThickness);
}

void CPointEsprit::RotateOrder() {
    // Rotates left by one, so a, b, c becomes b, c, a.
    if (points_.size() < 2) return;
    std::rotate(points_.begin(), points_.begin() + 1, points_.end());
    RecalcBoundRect();
}

void CPointEsprit::ToggleHidden(Point p) {
    // Only the first pin at p is toggled; when no pin is there, nothing changes.
    for (CPin& pin : points_) {
        if (pin.IsAt(p)) {
            pin.SetHidden(!pin.IsHidden());
            return;
        }
    }
}

void CPointEsprit::ReadXml(const DomNode& node) {
    thickness_ = ClampThickness(node.GetInt("distance"));
    ReadPinElements(node);
}

void CPointEsprit::WriteXml(XmlWriter& out, int level) const {
    // Writes only the pin elements, one level deeper, with no tally element and no distance.
    WritePinElements(out, level + 1);
}

void CPointEsprit::WriteTallyElement(XmlWriter& out, int level, bool always) const {
    // Complete means required_ is non-negative and equal to the pin count. For example, required 4
    // with 3 pins is skipped unless always is set.
    const bool complete = required_ >= 0 && points_.size() == size_t(required_);
    if (!always && !complete) return;
    // With always, the written count is the pins present; otherwise it is required_, which then
    // equals that number.
    const int count = always ? static_cast<int>(points_.size()) : required_;
    out.Line(level, Format("<tally type=\"%s\" count=\"%d\" distance=\"%d\">\n", XmlType(), count,
                           thickness_));
    WritePinElements(out, level + 1);
    out.Line(level, "</tally>\n");
}

void CPointEsprit::RecalcFromFigure() {
    TallyFigure f;
    // With no figure, or an empty outline, the filler's generic bounds apply.
    if (!Figure(f) || f.outline.empty()) {
        CVemoFiller::RecalcBoundRect();
        return;
    }
    bounds_ = PolygonRegion(f.outline).Bounds();
}

bool CPointEsprit::PtInFigure(Point p) const {
    TallyFigure f;
    return Figure(f) && PolygonRegion(f.outline).Contains(p);
}

bool CPointEspritBouton::PtInZone(Point p) const {
    TallyFigure f;
    return Figure(f) && EllipseRegion(f.circle).Contains(p);
}

void CPointEspritBouton::RecalcBoundRect() {
    TallyFigure f;
    // The button's bounds are its circle rectangle itself.
    if (Figure(f))
        bounds_ = f.circle;
    else
        CVemoFiller::RecalcBoundRect();
}

}  // namespace vemo
