#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/filler.h"

namespace vemo {

class CPointEsprit;
// `element` as a tally when its class is one (whatever its type code), else null.
CPointEsprit* AsTally(CVemoFiller* element);
const CPointEsprit* AsTally(const CVemoFiller* element);

// What a tally shape draws: a closed outline (or a circle), and its hatch lines.
struct TallyFigure {
    std::vector<Point> outline;  // closed: the last point repeats the first
    bool isCircle = false;       // the outline is then empty and `circle` the box
    Rect circle;
    std::vector<std::pair<Point, Point>> hatches;
};

// A tally ("point d'esprit"): a small closed mark built from its defining points (the outline)
// and a thickness ("Epaisseur", 0 to 15). Base of the six shapes and of the monogram and the
// text. The base class itself draws the closed polygon of its points.
class CPointEsprit : public CVemoFiller {
    VEMO_DECLARE_SERIAL(CPointEsprit)
public:
    static constexpr int32_t kMaxThickness = 15;

    CPointEsprit() : CVemoFiller(kFillerTally) {}
    CPointEsprit(int32_t type, int32_t requiredPoints, int32_t thickness)
        : CVemoFiller(type), required_(requiredPoints), thickness_(thickness) {}

    // Record: the zone's, then the required points and the thickness. A thickness outside the
    // element's range read from a file is brought into it.
    void Serialize(Archive& ar) override;
    // Fewer points than the shape needs draw nothing.
    void Draw(DeviceContext& dc, bool active, bool showHandles,
              ColorRef disabledColor) const override;
    std::unique_ptr<CVemoFiller> Clone() const override;
    // Clone() typed as a tally.
    std::unique_ptr<CPointEsprit> CloneTally() const {
        return std::unique_ptr<CPointEsprit>(static_cast<CPointEsprit*>(Clone().release()));
    }
    // The "distance" attribute (thickness), then the <pin> children.
    void ReadXml(const DomNode& node) override;
    // The points only, at level + 1; the shapes write their own element around them.
    void WriteXml(XmlWriter& out, int level) const override;
    bool IsOutlineEditable() const override { return false; }

    // Picture of the tally dialog (the shape's icon resource number); 0 for none.
    virtual int GetBitmapId() const { return 0; }
    // The XML type word of the shape; empty for the base class, the monogram and the text.
    virtual const char* XmlType() const { return ""; }
    bool IsComplete() const { return required_ >= 0 && PointCount() >= size_t(required_); }
    int32_t RequiredPoints() const { return required_; }
    int32_t Thickness() const { return thickness_; }
    void SetThickness(int32_t t) {
        thickness_ = ClampThickness(t);
        RecalcBoundRect();
    }
    // Moves the first point to the end (the dialog's "Rotation").
    void RotateOrder();
    // Toggles the hidden flag of the first point at p.
    void ToggleHidden(Point p);

    // The shape from the points and the thickness; false when there is none to draw.
    virtual bool Figure(TallyFigure& figure) const;

protected:
    virtual int32_t MinThickness() const { return 0; }
    int32_t ClampThickness(int32_t t) const;
    // <tally type="..." count="..." distance="..."> around the points; nothing while the point
    // count differs from the required points, unless `always`.
    void WriteTallyElement(XmlWriter& out, int level, bool always) const;
    // Bounds and hit test over the figure's outline (shapes whose figure leaves the points).
    void RecalcFromFigure();
    bool PtInFigure(Point p) const;

    int32_t required_ = 1000;
    int32_t thickness_ = 0;
};

// One defining point: a disc of radius 5 x thickness + 23 with nine horizontal hatches.
class CPointEspritBouton : public CPointEsprit {
    VEMO_DECLARE_SERIAL(CPointEspritBouton)
public:
    CPointEspritBouton() : CPointEsprit(kFillerTally, 1, 0) {}
    std::unique_ptr<CVemoFiller> Clone() const override;
    void WriteXml(XmlWriter& out, int level) const override {
        WriteTallyElement(out, level, false);
    }
    int GetBitmapId() const override { return 166; }
    const char* XmlType() const override { return "button"; }
    bool Figure(TallyFigure& figure) const override;
    bool PtInZone(Point p) const override;
    void RecalcBoundRect() override;
};

// Two points, the ends of the oval; the thicker, the fuller.
class CPointEspritOvale : public CPointEsprit {
    VEMO_DECLARE_SERIAL(CPointEspritOvale)
public:
    CPointEspritOvale() : CPointEsprit(kFillerTally, 2, 0) {}
    std::unique_ptr<CVemoFiller> Clone() const override;
    void WriteXml(XmlWriter& out, int level) const override {
        WriteTallyElement(out, level, false);
    }
    int GetBitmapId() const override { return 167; }
    const char* XmlType() const override { return "oval"; }
    bool Figure(TallyFigure& figure) const override;
    bool PtInZone(Point p) const override { return PtInFigure(p); }
    void RecalcBoundRect() override { RecalcFromFigure(); }
};

// Three corners; outline 4 units to the right of travel, ten hatches parallel to the second side.
class CPointEspritTriangle : public CPointEsprit {
    VEMO_DECLARE_SERIAL(CPointEspritTriangle)
public:
    CPointEspritTriangle() : CPointEsprit(kFillerTally, 3, 0) {}
    std::unique_ptr<CVemoFiller> Clone() const override;
    void WriteXml(XmlWriter& out, int level) const override {
        WriteTallyElement(out, level, false);
    }
    int GetBitmapId() const override { return 168; }
    const char* XmlType() const override { return "triangle"; }
    bool Figure(TallyFigure& figure) const override;
};

// Four corners, eleven hatches from the last side to the second.
class CPointEspritCarre : public CPointEsprit {
    VEMO_DECLARE_SERIAL(CPointEspritCarre)
public:
    CPointEspritCarre() : CPointEsprit(kFillerTally, 4, 0) {}
    std::unique_ptr<CVemoFiller> Clone() const override;
    void WriteXml(XmlWriter& out, int level) const override {
        WriteTallyElement(out, level, false);
    }
    int GetBitmapId() const override { return 169; }
    const char* XmlType() const override { return "square"; }
    bool Figure(TallyFigure& figure) const override;

protected:
    // The four corners 4 units to the right of travel; false with fewer than 4 points.
    bool Corners(Point t[4]) const;
};

// A square whose hatches run parallel to the diagonal from the second corner to the fourth.
class CPointEspritLosange : public CPointEspritCarre {
    VEMO_DECLARE_SERIAL(CPointEspritLosange)
public:
    CPointEspritLosange() = default;
    std::unique_ptr<CVemoFiller> Clone() const override;
    int GetBitmapId() const override { return 208; }
    const char* XmlType() const override { return "diamond"; }
    bool Figure(TallyFigure& figure) const override;
};

// A spine of any number of points, drawn as a zone is; the inner side is pulled toward the
// chord by thickness tenths (0 a sliver, 10 the chord).
class CPointEspritCroissant : public CPointEsprit {
    VEMO_DECLARE_SERIAL(CPointEspritCroissant)
public:
    CPointEspritCroissant() : CPointEsprit(kFillerTally, 1000, 5) {}
    std::unique_ptr<CVemoFiller> Clone() const override;
    // Always written, with the actual number of points as count.
    void WriteXml(XmlWriter& out, int level) const override { WriteTallyElement(out, level, true); }
    int GetBitmapId() const override { return 170; }
    const char* XmlType() const override { return "crescent"; }
    bool IsOutlineEditable() const override { return true; }
    bool Figure(TallyFigure& figure) const override;
    bool PtInZone(Point p) const override { return PtInFigure(p); }
    void RecalcBoundRect() override { RecalcFromFigure(); }
};

}  // namespace vemo
