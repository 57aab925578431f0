#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry.h"
#include "model/filler.h"
#include "model/layer_element.h"
#include "model/pattern.h"
#include "model/tally.h"
#include "model/thread.h"

namespace vemo {

class CLayer;
class DeviceContext;
class DomNode;
class XmlWriter;
struct LayerElements;

// Which sections of the source content an XML export writes into `original`.
struct TransformationXmlSections {
    bool threads = true;
    bool patterns = true;
    bool fillers = true;
    bool tallies = true;
};

// A map that bends a rectangle of a layer ("Rectangle initial") onto another shape. The
// transformation keeps an untouched copy of the layer's content (the source content); the
// layer's visible content is rebuilt from it by mapping every point through MapPoint. The
// source content is never changed by editing the transformation, only by operations that move
// the whole layer (which move the transformation with it). The source content is held as a
// layer's element lists whose transformation list stays empty.
class CTransformation : public LayerElement {
    VEMO_DECLARE_SERIAL(CTransformation)
public:
    using ThreadList = std::vector<std::unique_ptr<CVemoThread>>;
    using PatternList = std::vector<std::unique_ptr<CVemoPattern>>;
    using FillerList = std::vector<std::unique_ptr<CVemoFiller>>;
    using TallyList = std::vector<std::unique_ptr<CPointEsprit>>;

    // Half sizes of the drawn handles, in document units.
    static constexpr int32_t kRectHandleSize = 10;
    static constexpr int32_t kControlPointSize = 20;

    CTransformation();
    // Copies the layer's content as the source content and takes the rectangle of its pins,
    // kept one canvas spacing inside the page and at least one unit wide and high.
    CTransformation(CLayer& layer, bool clip);
    CTransformation(const CTransformation& other);
    CTransformation& operator=(const CTransformation&) = delete;
    ~CTransformation() override;

    void Serialize(Archive& ar) override;
    // A deep copy of the same class; its layer is the original's until the receiving layer
    // adopts it (CLayer::AddTransformation).
    virtual std::unique_ptr<CTransformation> Clone() const;
    std::unique_ptr<LayerElement> CloneElement() const override { return Clone(); }

    // Moving, turning and rescaling the layer also moves the source content, the rectangle and
    // the map's parameters, so the next rebuild gives the moved result.
    void Move(Point from, Point to) override;
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    void Scale(int32_t divisor, int32_t multiplier, Point centre) override;
    Rect GetBoundRect() const override;
    // In the layer's content, drawn as Draw does, in the transformation colour.
    void DrawInLayer(DeviceContext& dc, bool active, const ContentColors& colors) const override;

    CLayer* Layer() const { return layer_; }
    void SetLayer(CLayer* layer) { layer_ = layer; }
    const Rect& InitialRect() const { return rect_; }
    // False, changing nothing, for a rectangle of zero width or height (it has no map).
    bool SetInitialRect(const Rect& r);
    bool Clip() const { return clip_; }
    void SetClip(bool clip) { clip_ = clip; }
    // The source content by kind (threads, patterns, fillers, tallies; no transformation).
    const LayerElements& Source() const { return *source_; }
    const ThreadList& SourceThreads() const;
    const PatternList& SourcePatterns() const;
    const FillerList& SourceFillers() const;
    const TallyList& SourceTallies() const;
    // Appends a thread to the source content.
    CVemoThread* AddSourceThread(std::unique_ptr<CVemoThread> thread);

    // The image of a point of the rectangle (points outside are extrapolated). Saturates at the
    // coordinate range; the identity for a rectangle of zero width or height.
    virtual Point MapPoint(Point p) const { return p; }

    // Rectangle handles: 1 left, 2 right, 3 top, 4 bottom middles; 5 top-left, 6 bottom-left,
    // 7 top-right, 8 bottom-right corners; 0 none.
    int HitTestRectHandle(Point p) const;
    // Moves the sides of the handle to p, each kept at least one unit from the opposite side.
    void MoveRectHandle(int handle, Point p);
    static bool IsNearPoint(Point handle, Point p);   // within 10 units in x and y
    static bool IsNearHandle(Point handle, Point p);  // within 20 units in x and y

    // Control points. Moving, adding or deleting one rebuilds the layer.
    virtual bool IsOnControlPoint(Point) const { return false; }
    virtual int HitTestControlPoint(Point) const { return 0; }
    virtual void MoveControlPoint(int index, Point p);
    virtual void AddControlPoint(Point p);
    virtual bool DeleteControlPoint(Point p);
    virtual bool CanDeleteControlPoint(Point) const { return false; }

    // Puts copies of the source content back into the layer, replacing its content.
    void Restore() const;
    // Deletes the layer's fillers, patterns, threads and tallies.
    void ClearLayer() const;

    // Drawing, all in `color`: the rectangle dotted with its eight handles, the source threads,
    // the frame and the control points.
    void Draw(DeviceContext& dc, ColorRef color) const;
    void DrawRect(DeviceContext& dc) const;
    static void DrawHandle(DeviceContext& dc, Point p, int32_t halfSize);
    // What a control-point drag shows: frame, control points and the hatched image.
    void DrawEditFrame(DeviceContext& dc) const;
    virtual void DrawFrame(DeviceContext&) const {}
    virtual void DrawControlPoints(DeviceContext&) const {}
    // The image of the rectangle as a hatched polygon of 22 mapped points of its sides.
    void DrawImage(DeviceContext& dc) const;

    // The <transformation> element with its math, rectangle and original sections.
    void WriteXml(XmlWriter& out, int level, const TransformationXmlSections& sections) const;
    // Reads clipRect, the rectangle, the source content and the math parameters.
    void ReadXml(const DomNode& node);

protected:
    // The kind's own part of the record, after the common part.
    virtual void SerializeParameters(Archive&) {}
    virtual void WriteMathXml(XmlWriter&, int) const {}
    virtual void ReadMathXml(const DomNode&) {}
    // The parameters follow a move or a scaling of the layer.
    virtual void MoveParameters(Point, Point) {}
    virtual void ScaleParameters(int32_t, int32_t, Point) {}
    // Turns the map's image by the point operation, when the kind can express it with its
    // parameters alone (the source content then stays); false when it cannot.
    virtual bool TurnImage(int, Point, int, int) { return false; }
    // False for a rectangle of zero width or height, which the map formulas would divide by.
    bool HasArea() const { return rect_.left != rect_.right && rect_.top != rect_.bottom; }
    // Rebuilds the layer from the source content.
    void Rebuild() const;

    CLayer* layer_ = nullptr;  // not owned
    Rect rect_;
    bool clip_ = false;
    std::unique_ptr<LayerElements> source_;  // never null
};

// Kinds of AddTransformation and of the add dialog.
enum TransformationKind : int { kCircularKind = 0, kBezierKind = 1, kAngularKind = 2 };

// Whole degrees to the point at distance r from c, truncated toward zero.
Point PointAtAngle(Point c, int32_t degrees, int32_t r);
// Truncated angle in whole degrees of the direction from c to q (atan2, so in -180..180).
int32_t AngleTo(Point c, Point q);

}  // namespace vemo
