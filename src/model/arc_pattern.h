#pragma once

#include "model/line_pattern.h"

namespace vemo {

// How an arc spreads its pins.
enum ArcApportion : int32_t {
    kApportionAlongCurve = 0,
    kApportionHorizontal = 1,  // evenly in x
    kApportionVertical = 2,    // evenly in y
};

// A quarter of the axis-aligned ellipse through the origin and the destination, swept
// clockwise (y up) from the origin to the destination.
class CArcPattern : public CLinePattern {
    VEMO_DECLARE_SERIAL(CArcPattern)
public:
    CArcPattern() = default;
    explicit CArcPattern(int32_t pinCount) : CLinePattern(pinCount) {}

    // Record: the line record, then the apportion; the points are recomputed after reading.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVemoPattern> Clone() const override;
    void Recalc() override;
    void Draw(DeviceContext& dc, bool showHandles) const override;
    std::string GetName() const override { return "Arc d'ellipse"; }
    int GetType() const override { return kPatternArc; }
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    void MirrorX(int32_t c) override;
    void MirrorY(int32_t c) override;
    void Rotate90About(Point c) override;
    void WriteXml(XmlWriter& out, int level) const override;
    void ReadXml(const DomNode& node) override;

    int32_t Apportion() const { return apportion_; }
    void SetApportion(int32_t a) { apportion_ = a; }
    Point Centre() const { return centre_; }

private:
    CArcPattern(const CArcPattern&) = default;
    // A mirror reverses the sweep: the ends change places so that the curve stays the mirror
    // image of the old one. A quarter turn exchanges the horizontal and vertical apportions.
    void SwapEnds() { std::swap(origin_, destination_); }
    void SwapAxisApportion();
    void SpreadAlongCurve(double dx, double dy);
    void SpreadHorizontally(double dx, double dy);
    void SpreadVertically(double dx, double dy);

    int32_t apportion_ = kApportionAlongCurve;
    Point centre_;
};

}  // namespace vemo
