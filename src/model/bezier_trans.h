#pragma once

#include <vector>

#include "model/transformation.h"

namespace vemo {

// Maps the rectangle onto the band between two Bezier curves: the left edge onto the curve of
// the control polygon Pn, the right edge onto that of Qn (both from top to bottom), every point
// between onto the segment joining the two curves at the same parameter.
class CBezierTrans : public CTransformation {
    VEMO_DECLARE_SERIAL(CBezierTrans)
public:
    // Control point index returned when none is hit.
    static constexpr int kNoControlPoint = -100;
    // Most points a polygon may hold: the Bernstein weights use factorials in doubles.
    static constexpr size_t kMaxPolygonPoints = 100;

    CBezierTrans() = default;
    // The identity: the left and right edges with their middles.
    CBezierTrans(CLayer& layer, bool clip);

    std::unique_ptr<CTransformation> Clone() const override;
    Point MapPoint(Point p) const override;

    // Index i < n is Pn[i], n + j is Qn[j] (n points in Pn).
    bool IsOnControlPoint(Point p) const override;
    int HitTestControlPoint(Point p) const override;
    void MoveControlPoint(int index, Point p) override;
    // Inserts p after the point hit (Pn or Qn), or appends it to Pn when none is hit.
    void AddControlPoint(Point p) override;
    // Only a point that is neither the first nor the last of its polygon; false, changing
    // nothing, otherwise (and when no point is hit).
    bool DeleteControlPoint(Point p) override;
    bool CanDeleteControlPoint(Point p) const override;

    void DrawFrame(DeviceContext& dc) const override;
    void DrawControlPoints(DeviceContext& dc) const override;

    const std::vector<Point>& Pn() const { return pn_; }
    const std::vector<Point>& Qn() const { return qn_; }
    // False, changing nothing, for a polygon of fewer than 2 or more than the most points.
    bool SetPolygons(std::vector<Point> pn, std::vector<Point> qn);

protected:
    void SerializeParameters(Archive& ar) override;
    void WriteMathXml(XmlWriter& out, int level) const override;
    void ReadMathXml(const DomNode& node) override;
    void MoveParameters(Point from, Point to) override;
    void ScaleParameters(int32_t divisor, int32_t multiplier, Point centre) override;
    bool TurnImage(int code, Point centre, int degrees, int direction) override;

private:
    bool IsInteriorPoint(int index) const;

    std::vector<Point> pn_;
    std::vector<Point> qn_;
};

}  // namespace vemo
