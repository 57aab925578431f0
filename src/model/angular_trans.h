#pragma once

#include "model/transformation.h"

namespace vemo {

// Slants and rescales the rectangle into a parallelogram: the bottom-left corner goes to the
// centre, the width to radius 2 along the x axis, the height to radius 1 along the angle.
class CAngularTrans : public CTransformation {
    VEMO_DECLARE_SERIAL(CAngularTrans)
public:
    CAngularTrans() = default;
    // The identity on the rectangle: centre (left, bottom), angle 90, the height and the width.
    CAngularTrans(CLayer& layer, bool clip);

    std::unique_ptr<CTransformation> Clone() const override;
    Point MapPoint(Point p) const override;

    // 1 the centre C, 2 P (radius 1 along the angle), 3 P + (radius 2, 0), 4 C + (radius 2, 0);
    // 0 none.
    bool IsOnControlPoint(Point p) const override;
    int HitTestControlPoint(Point p) const override;
    void MoveControlPoint(int index, Point p) override;
    Point ControlPoint(int index) const;

    void DrawFrame(DeviceContext& dc) const override;
    void DrawControlPoints(DeviceContext& dc) const override;

    Point Centre() const { return centre_; }
    int32_t Radius1() const { return radius1_; }
    int32_t Radius2() const { return radius2_; }
    int32_t Angle() const { return angle_; }
    void SetCentre(Point c) { centre_ = c; }
    // Values beyond what a file may hold are brought within it (see KeepSane).
    void SetRadii(int32_t r1, int32_t r2) {
        radius1_ = r1, radius2_ = r2;
        KeepSane();
    }
    void SetAngle(int32_t a) {
        angle_ = a;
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
    // turns come off the angle (the map stays); a length beyond the bound is clamped.
    void KeepSane();
    // TurnImage before KeepSane.
    bool TurnParameters(int code, Point centre, int degrees, int direction);

    Point centre_;
    int32_t radius1_ = 0;
    int32_t radius2_ = 0;
    int32_t angle_ = 0;
};

}  // namespace vemo
