#pragma once

#include "model/pattern.h"

namespace vemo {

// A straight line spreading its pins evenly from the origin to the destination.
class CLinePattern : public CVemoPattern {
    VEMO_DECLARE_SERIAL(CLinePattern)
public:
    static constexpr int kOriginHandle = -2;
    static constexpr int kDestinationHandle = -1;

    CLinePattern() = default;
    explicit CLinePattern(int32_t pinCount) : CVemoPattern(pinCount) {}

    // Record: the base record (points as stored), origin, destination.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVemoPattern> Clone() const override;
    int HitTestHandle(Point p, int32_t tolerance) override;
    void MoveHandle(int handle, Point p) override;
    Rect GetBoundRect() const override;
    void Recalc() override;
    void Draw(DeviceContext& dc, bool showHandles) const override;
    std::string GetName() const override { return "Ligne droite"; }
    int GetType() const override { return kPatternLine; }
    void MoveAttracted(Point from, Point to, const PointAttraction* attract) override;
    void WriteXml(XmlWriter& out, int level) const override;
    void ReadXml(const DomNode& node) override;

    Point Origin() const { return origin_; }
    Point Destination() const { return destination_; }
    // Sets the end and recomputes.
    void SetOrigin(Point p);
    void SetDestination(Point p);

protected:
    CLinePattern(const CLinePattern&) = default;
    void ForEachDefiningPoint(const std::function<Point(Point)>& f) override;
    // The pins spread evenly along the segment (the line's Recalc, also the arc's when its
    // chord is horizontal or vertical).
    void SpreadAlongChord();
    // origin, destination and points, between the caller's opening and closing lines.
    void WriteEndsXml(XmlWriter& out, int level) const;
    void ReadEndsXml(const DomNode& node);
    void DrawLine(DeviceContext& dc, bool showHandles) const;

    Point origin_;
    Point destination_;
};

}  // namespace vemo
