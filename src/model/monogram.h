#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/mark_orientation.h"
#include "model/tally.h"

namespace vemo {

// The maker's emblem at one reference point (its bottom-left corner at orientation 0), drawn
// at a size 1..15 (the tally's thickness field) and turned by an orientation in degrees. The
// emblem is a 38 x 26 template drawn at size / 2 units per template unit.
class CMonogramme : public CPointEsprit {
    VEMO_DECLARE_SERIAL(CMonogramme)
public:
    static constexpr int32_t kDefaultSize = 1;

    CMonogramme() : CPointEsprit(kFillerMonogram, 1, kDefaultSize) {}

    // The tally record, then the orientation.
    void Serialize(Archive& ar) override;
    void Draw(DeviceContext& dc, bool active, bool showHandles,
              ColorRef disabledColor) const override;
    std::unique_ptr<CVemoFiller> Clone() const override;
    // The tally part, then "orientation" (0 when absent: the writer omits it at 0).
    void ReadXml(const DomNode& node) override;
    void WriteXml(XmlWriter& out, int level) const override;
    bool PtInZone(Point p) const override;
    // Over the simplified outline at twice the drawn size, anchored at the reference point.
    void RecalcBoundRect() override;
    // The orientation turns first (mirrors leave it), then the reference point moves.
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    // Adds 90 degrees; the point stays.
    void Rotate90() override;

    int32_t Size() const { return thickness_; }
    int32_t Orientation() const { return orientation_; }
    void SetOrientation(int32_t o) {
        orientation_ = NormalizeDegrees(o);
        RecalcBoundRect();
    }

    // The template points placed as drawn (halved) or as bounded (`halved` false).
    std::vector<Point> Placed(std::span<const Point> templatePoints, bool halved) const;

protected:
    int32_t MinThickness() const override { return 1; }

private:
    int32_t orientation_ = 0;
};

}  // namespace vemo
