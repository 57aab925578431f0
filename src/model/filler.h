#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "model/layer_element.h"
#include "model/pin.h"
#include "model/point_ops.h"

namespace vemo {

class CTransformation;
class CVemoDoc;
class DeviceContext;
class DomNode;
class XmlWriter;

// Zone type codes: the two fillings, then the codes the tally classes carry. The class of an
// element, never its code, says which list of the layer it belongs to: a file may hold a plain
// zone with a tally's code.
enum FillerType : int32_t {
    kFillerMat = 1,
    kFillerGrille = 2,
    kFillerTally = 10,
    kFillerMonogram = 11,
    kFillerText = 12,
};

// HitTestPoint's answer when no outline point is near.
inline constexpr int kNoPointHit = -100;

// Handle tolerance in document units at a zoom percentage: 1000 / zoom (10 at 100 %).
inline int32_t HandleTolerance(int zoomPercent) {
    return zoomPercent > 0 ? 1000 / zoomPercent : 10;
}

// A filling zone ("remplissage"): a closed outline of points and a type, Mat or Grille. The
// zone is drawn as its polygon blanked in white with a band 8 units inside it on the right of
// the direction of travel (y up): a clockwise outline has its band inside. Base class of the
// tallies, the monogram and the text, which reuse its outline and point operations.
class CVemoFiller : public LayerElement {
    VEMO_DECLARE_SERIAL(CVemoFiller)
public:
    // Distance of the band inside the outline.
    static constexpr int32_t kBandInset = 8;

    CVemoFiller() = default;
    explicit CVemoFiller(int32_t type) : type_(type) {}
    CVemoFiller(const CVemoFiller&) = default;
    CVemoFiller& operator=(const CVemoFiller&) = default;

    // Record: the outline as a pin list, then the type; bounds recomputed after reading.
    void Serialize(Archive& ar) override;
    // Drawn in black when active, else in disabledColor; handles are 5-pixel squares.
    virtual void Draw(DeviceContext& dc, bool active, bool showHandles,
                      ColorRef disabledColor) const;
    void DrawInLayer(DeviceContext& dc, bool active, const ContentColors& colors) const override;
    bool HitTest(Point p) const override { return PtInZone(p); }
    // The open polyline of the outline in an 8-unit black pen, while it is being drawn.
    void DrawOutline(DeviceContext& dc) const;
    // Index of the first outline point within `tolerance` of p in both coordinates, else
    // kNoPointHit.
    int HitTestPoint(Point p, int32_t tolerance) const;
    Rect GetBoundRect() const override { return bounds_; }
    // Even-odd test against the polygon of all points; false with fewer than 3 points.
    virtual bool PtInZone(Point p) const;
    virtual std::unique_ptr<CVemoFiller> Clone() const;
    std::unique_ptr<LayerElement> CloneElement() const override { return Clone(); }
    // <filler type="..."> with <pin> children; only children named "pin" are read.
    virtual void ReadXml(const DomNode& node);
    virtual void WriteXml(XmlWriter& out, int level) const;

    // Point edits. SetPoint and DuplicatePoint recompute the bounds; InsertPoint and
    // DeletePoint leave that to the caller. Out-of-range indexes change nothing.
    void SetPoint(size_t index, Point p);
    // Inserts (p, distance 0, flags 0) after point `index`; appends when index is out of range.
    void InsertPoint(int index, Point p);
    // Inserts after the point hit at p a copy of it moved to p; false when no point is hit.
    bool DuplicatePoint(Point p, int32_t tolerance);
    void DeletePoint(size_t index);
    virtual bool IsOutlineEditable() const { return true; }

    // Moves by (to - from) without attraction.
    void Move(Point from, Point to) override;
    // Moves rigidly so that the first point, moved by (to - from), lands where the document's
    // snap mode attracts it.
    void Move(Point from, Point to, const CVemoDoc& doc);
    void MoveBy(int32_t dx, int32_t dy) {
        Move(FirstPoint(), Translate(FirstPoint(), {}, {dx, dy}));
    }
    // The point operations shared with threads and layers; the mirrors (2, 3) reverse the
    // point order so the band stays inside.
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    // Every point through `map` (a transformation's point mapping). When the map turns the
    // outline over (its signed area changes sign) the order is reversed, so the band stays on
    // the inside as a mirror keeps it.
    void MapPoints(const std::function<Point(Point)>& map);
    // MapPoints through the transformation's point mapping.
    void ApplyTransformation(const CTransformation& t);
    void Scale(int32_t divisor, int32_t multiplier, Point centre) override;
    void MirrorX(int32_t c);
    void MirrorVertical();  // about the vertical line through the centre of the bounds
    void MirrorY(int32_t c);
    void MirrorHorizontal();
    // Quarter turn counter-clockwise about c; the order stays.
    void Rotate90About(Point c);
    virtual void Rotate90();  // about the centre of the bounds
    void ReversePoints();

    // Appends a copy of the point and recomputes the bounds.
    void AddPoint(const CPin& pin);
    CPin GetPoint(size_t index) const { return points_.at(index); }
    // Sets the pin type of point `index` (out of range: nothing).
    void SetPointType(size_t index, uint32_t type) {
        if (index < points_.size()) points_[index].SetType(type);
    }
    // The first point exactly at `old` takes the values of `pin`.
    void UpdatePoint(Point old, const CPin& pin);
    const std::vector<CPin>& Points() const { return points_; }
    std::vector<Point> Positions() const { return PositionsOf(points_); }
    // The whole outline replaced (a dialog's edited copy written back); bounds recomputed.
    void SetPoints(std::vector<CPin> points) {
        points_ = std::move(points);
        RecalcBoundRect();
    }
    size_t PointCount() const { return points_.size(); }
    int32_t ZoneType() const { return type_; }
    void SetZoneType(int32_t t) { type_ = t; }
    virtual void RecalcBoundRect();

protected:
    Point FirstPoint() const { return points_.empty() ? Point{} : points_.front().Position(); }
    // The <pin> children of `node` appended to the outline (only elements named "pin"); the
    // points written as <pin> elements.
    void ReadPinElements(const DomNode& node);
    void WritePinElements(XmlWriter& out, int level) const;
    // A handle square of 5 x 5 device pixels at each point, white with a black border.
    void DrawHandles(DeviceContext& dc) const;
    void DrawHandle(DeviceContext& dc, Point p) const;

    std::vector<CPin> points_;
    int32_t type_ = kFillerMat;
    Rect bounds_;
};

// The retained corners of the band `inset` units inside the outline, walking the points as a
// closed ring whose last point repeats the first (the last point itself is not a corner).
std::vector<Point> InsetBand(const std::vector<CPin>& outline, int32_t inset);
// The centre of a bounding rectangle, halves truncated toward zero.
Point CentreOf(const Rect& r);

}  // namespace vemo
