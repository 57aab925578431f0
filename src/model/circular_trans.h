#pragma once

#include "model/transformation.h"

namespace vemo {

// Bends the rectangle into a sector of a ring about a centre: the left and right edges go to
// radius 1 and radius 2, the top and bottom edges to angle 1 and angle 2 (whole degrees,
// counter-clockwise from the x axis).
class CCircularTrans : public CTransformation {
    VEMO_DECLARE_SERIAL(CCircularTrans)
public:
    CCircularTrans() = default;
    // Centre (d, -(H / 2)), radii from the rectangle's left and right edges, angles 45 and -45.
    CCircularTrans(CLayer& layer, bool clip);

    std::unique_ptr<CTransformation> Clone() const override;
    Point MapPoint(Point p) const override;

    // 1 (radius 1, angle 1), 2 (radius 2, angle 1), 3 (radius 1, angle 2), 4 (radius 2,
    // angle 2), 5 the centre; 0 none. The centre is found only when no arc point is near.
    bool IsOnControlPoint(Point p) const override;
    int HitTestControlPoint(Point p) const override;
    void MoveControlPoint(int index, Point p) override;
    Point ControlPoint(int index) const;

    void DrawFrame(DeviceContext& dc) const override;
    void DrawControlPoints(DeviceContext& dc) const override;

    Point Centre() const { return centre_; }
    int32_t Radius1() const { return radius1_; }
    int32_t Radius2() const { return radius2_; }
    int32_t Angle1() const { return angle1_; }
    int32_t Angle2() const { return angle2_; }
    void SetCentre(Point c) { centre_ = c; }
    // Values beyond what a file may hold are brought within it (see KeepSane).
    void SetRadii(int32_t r1, int32_t r2) {
        radius1_ = r1, radius2_ = r2;
        KeepSane();
    }
    void SetAngles(int32_t a1, int32_t a2) {
        angle1_ = a1, angle2_ = a2;
        KeepSane();
    }

protected:
    void SerializeParameters(Archive& ar) override;
    void WriteMathXml(XmlWriter& out, int level) const override;
    void ReadMathXml(const DomNode& node) override;
    void MoveParameters(Point from, Point to) override;
    void ScaleParameters(int32_t divisor, int32_t multiplier, Point centre) override;
    bool TurnImage(int code, Point centre, int degrees, int direction) override;

private:
    // Keeps the parameters within what the reader accepts, so whatever is saved reopens: whole
    // turns come off both angles together (the sector stays); a radius beyond the bound, or a
    // sector of more than a hundred turns, is clamped.
    void KeepSane();

    Point centre_;
    int32_t radius1_ = 0;
    int32_t radius2_ = 0;
    int32_t angle1_ = 0;
    int32_t angle2_ = 0;
};

// Bounds of a sane map parameter read from a file: a kilometre of radius or length, a hundred
// turns of angle. Beyond them a file is refused rather than drawn as noise; the maps keep their
// own parameters within them.
constexpr int32_t kMaxTransformationLength = 10'000'000;
constexpr int32_t kMaxTransformationAngle = 36'000;
bool IsSaneLength(int32_t v);
bool IsSaneAngle(int32_t v);
// The nearest value within the bounds.
int32_t ClampLength(int64_t v);
int32_t ClampAngle(int64_t v);

}  // namespace vemo
