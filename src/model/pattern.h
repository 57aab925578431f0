#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "model/layer_element.h"

namespace vemo {

class Archive;
class DeviceContext;
class DomNode;
class XmlWriter;

// Pattern kinds as GetType reports them (also the pictures of the group dialog's tree).
enum PatternType : int {
    kPatternGeneric = 0,
    kPatternGroup = 1,
    kPatternLine = 2,
    kPatternBezier = 3,
    kPatternArc = 4,
};

// The handle code of "no handle" and of "a handle of a group's child".
inline constexpr int kNoHandle = -100;
inline constexpr int kGroupHandle = -10;
// Pin counts the dialogs allow.
inline constexpr int32_t kMinDialogPinCount = 2;
inline constexpr int32_t kMaxDialogPinCount = 100;
// A pin count read from a file or an XML import above this is refused: a pattern spreads one
// point per pin, and a lying count must not allocate billions of them.
inline constexpr int32_t kMaxStoredPinCount = 100000;

// Hit tolerance of pattern pins and handles at a zoom percentage (10 units at 100 %).
constexpr int32_t PatternTolerance(int zoomPercent) {
    return zoomPercent > 0 ? 1000 / zoomPercent : 10;
}

// Where the pointer attraction of the document sends a point (none: the point itself).
using PointAttraction = std::function<Point(Point)>;

// A construction line ("motif") spreading a number of pin positions along its shape. This base
// class is also the generic pattern: a fixed list of points read from a file.
class CVemoPattern : public LayerElement {
    VEMO_DECLARE_SERIAL(CVemoPattern)
public:
    CVemoPattern() = default;
    explicit CVemoPattern(int32_t pinCount) : pinCount_(pinCount) {}
    ~CVemoPattern() override = default;

    // Record: the point list (count, then x and y per point), then the pin count.
    void Serialize(Archive& ar) override;

    // A deep copy of the same class, recomputed.
    virtual std::unique_ptr<CVemoPattern> Clone() const;
    std::unique_ptr<LayerElement> CloneElement() const override { return Clone(); }

    // True when one of the pin positions lies within `tolerance` of p on both axes.
    virtual bool HitTest(Point p, int32_t tolerance) const;
    // The layer's look-up: within 10 units.
    bool HitTest(Point p) const final { return HitTest(p, 10); }
    // In the pen and brush DrawPatterns selected, without handles.
    void DrawInLayer(DeviceContext& dc, bool, const ContentColors&) const final { Draw(dc, false); }
    // The handle under p (line and arc: -2 origin, tested first, -1 destination; Bezier: the
    // control point index; group: kGroupHandle, remembering the child), or kNoHandle.
    virtual int HitTestHandle(Point p, int32_t tolerance);
    // Moves the handle HitTestHandle returned to p; any other code changes nothing.
    virtual void MoveHandle(int handle, Point p);
    Rect GetBoundRect() const override;
    // Recomputes the pin positions from the shape.
    virtual void Recalc() {}
    // With the pen and brush the caller selected: the polyline through the pins and a circle
    // with a cross at each; `showHandles` adds the shape's handles.
    virtual void Draw(DeviceContext& dc, bool showHandles) const;
    virtual bool IsGroup() const { return false; }
    virtual std::string GetName() const { return "Motif générique"; }
    virtual int GetType() const { return kPatternGeneric; }

    // Moves by (to - from); with `attract`, the pattern's reference point (line origin, first
    // control point, group corner) lands where the attraction sends it.
    virtual void MoveAttracted(Point from, Point to, const PointAttraction* attract);
    void Move(Point from, Point to) final { MoveAttracted(from, to, nullptr); }
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    void Scale(int32_t divisor, int32_t multiplier, Point centre) override;
    // Passes every defining point through `map` and recomputes (a layer transformation maps
    // them through its MapPoint).
    virtual void MapDefiningPoints(const std::function<Point(Point)>& map);
    // x becomes 2c - x (MirrorX), y becomes 2c - y (MirrorY).
    virtual void MirrorX(int32_t c);
    virtual void MirrorY(int32_t c);
    // A quarter turn counter-clockwise about c.
    virtual void Rotate90About(Point c);
    // The same about the middle lines and the centre of GetBoundRect.
    void MirrorVertical();
    void MirrorHorizontal();
    void Rotate90();

    // The pattern's own element at `level` (the generic pattern: its points block only).
    virtual void WriteXml(XmlWriter& out, int level) const;
    virtual void ReadXml(const DomNode& node);

    int32_t PinCount() const { return pinCount_; }
    void SetPinCount(int32_t n) { pinCount_ = n; }
    const std::vector<Point>& Points() const { return points_; }
    // The generic pattern's points (a drawn shape recomputes its own from its definition).
    void SetPoints(std::vector<Point> points) { points_ = std::move(points); }

protected:
    CVemoPattern(const CVemoPattern&) = default;
    CVemoPattern& operator=(const CVemoPattern&) = default;

    // Applies f to every defining point, then recomputes. The generic pattern's points are
    // its definition.
    virtual void ForEachDefiningPoint(const std::function<Point(Point)>& f);
    // "<points count=..>" with one "<point>" per pin position, at level + 1.
    void WritePointsXml(XmlWriter& out, int level) const;
    // The pin count of an imported element, refused when it cannot sensibly be spread.
    static int32_t ReadPinCountXml(const DomNode& node);
    // The stored pin count of a drawn shape, refused likewise (a bad record).
    static void CheckStoredPinCount(int32_t n);
    // Half a 5-pixel mark in document units.
    static int32_t MarkRadius(const DeviceContext& dc);
    static void DrawHandleSquare(DeviceContext& dc, Point p, int32_t r);

    int32_t pinCount_ = 0;
    std::vector<Point> points_;
};

// Gathers a bounding rectangle: left = smallest x, top = largest y, right = largest x,
// bottom = smallest y; an empty rectangle at 0 when nothing was added.
class BoundsBuilder {
public:
    void Add(Point p);
    void Add(const Rect& r);  // a rectangle as GetBoundRect returns it
    void Add(const std::vector<Point>& points) {
        for (Point p : points) Add(p);
    }
    Rect Result() const { return any_ ? r_ : Rect{}; }

private:
    bool any_ = false;
    Rect r_;
};

// XML y runs downwards: negated both ways, saturating.
int32_t NegatedY(int32_t y);

}  // namespace vemo
