#pragma once

#include "model/pattern.h"

namespace vemo {

// Patterns of any kind (groups included) moved, turned, mirrored and drawn as one. Its pin
// positions are its children's, in child order.
class CGroupPattern : public CVemoPattern {
    VEMO_DECLARE_SERIAL(CGroupPattern)
public:
    // Groups nest at most this deep: readers refuse deeper trees (the archive's own nesting
    // limit would refuse them on the next open) and grouping stops there.
    static constexpr int kMaxDepth = 32;

    CGroupPattern() = default;
    ~CGroupPattern() override;

    // Record: the base record, then the children as an object list.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVemoPattern> Clone() const override;
    // Asks each child in order; the first handle found is remembered with its child.
    int HitTestHandle(Point p, int32_t tolerance) override;
    // Moves the remembered child's handle (the code itself is not used).
    void MoveHandle(int handle, Point p) override;
    Rect GetBoundRect() const override;
    void Recalc() override;
    void Draw(DeviceContext& dc, bool showHandles) const override;
    bool IsGroup() const override { return true; }
    std::string GetName() const override { return "Groupe de motifs"; }
    int GetType() const override { return kPatternGroup; }
    // The corner (left, top) of the bounds is what the attraction snaps.
    void MoveAttracted(Point from, Point to, const PointAttraction* attract) override;
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    void Scale(int32_t divisor, int32_t multiplier, Point centre) override;
    void MapDefiningPoints(const std::function<Point(Point)>& map) override;
    void MirrorX(int32_t c) override;
    void MirrorY(int32_t c) override;
    void Rotate90About(Point c) override;
    void WriteXml(XmlWriter& out, int level) const override;
    void ReadXml(const DomNode& node) override;

    const std::vector<std::unique_ptr<CVemoPattern>>& Children() const { return children_; }
    // Appends a child (not recomputed: the caller recomputes once the group is complete).
    void AddChild(std::unique_ptr<CVemoPattern> child);
    // Hands the children out in order, leaving the group empty.
    std::vector<std::unique_ptr<CVemoPattern>> TakeChildren();
    // 1 for a group of plain patterns, one more per level of groups inside.
    int Depth() const;

private:
    void ReadXmlAtDepth(const DomNode& node, int depth);
    template <class F>
    void ForEachChild(F f) {
        for (auto& c : children_) f(*c);
        Recalc();
    }

    std::vector<std::unique_ptr<CVemoPattern>> children_;
    int currentHandle_ = kNoHandle;
    int currentChild_ = -1;  // index of the child owning currentHandle_
};

// The pattern an XML element name stands for ("line", "arc", "bezier", "group"), empty for any
// other name.
std::unique_ptr<CVemoPattern> MakePatternForXmlName(std::string_view name);

// The depth of a pattern (0 for a plain one).
int PatternDepth(const CVemoPattern& p);

}  // namespace vemo
