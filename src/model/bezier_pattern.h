#pragma once

#include "model/pattern.h"

namespace vemo {

// A Bezier curve of any degree through its first and last control points; the pins are spread
// evenly in the curve parameter.
class CBezierPattern : public CVemoPattern {
    VEMO_DECLARE_SERIAL(CBezierPattern)
public:
    // Control points read from a file or an XML import above this are refused: the spreading
    // costs pins x control points.
    static constexpr size_t kMaxStoredControlPoints = 1000;

    CBezierPattern() = default;
    explicit CBezierPattern(int32_t pinCount) : CVemoPattern(pinCount) {}

    // Record: the base record (points as stored, nothing recomputed), then the control points.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVemoPattern> Clone() const override;
    int HitTestHandle(Point p, int32_t tolerance) override;
    void MoveHandle(int handle, Point p) override;
    Rect GetBoundRect() const override;
    void Recalc() override;
    void Draw(DeviceContext& dc, bool showHandles) const override;
    std::string GetName() const override { return "Courbe de Bézier"; }
    int GetType() const override { return kPatternBezier; }
    void MoveAttracted(Point from, Point to, const PointAttraction* attract) override;
    void WriteXml(XmlWriter& out, int level) const override;
    void ReadXml(const DomNode& node) override;

    // Appends a control point and recomputes.
    void AddControlPoint(Point p);
    const std::vector<Point>& ControlPoints() const { return controls_; }

private:
    CBezierPattern(const CBezierPattern&) = default;
    void ForEachDefiningPoint(const std::function<Point(Point)>& f) override;

    std::vector<Point> controls_;
};

}  // namespace vemo
