/*
 * Tests the three layer transformations (circular, angular and Bezier) and the shared
 * transformation base. Each test builds a layer, usually the five-by-four pin grid from
 * StripLayer, sometimes with one element of every kind added. It then adds a transformation, edits
 * its control points, rectangle handles or parameters, and rebuilds the layer through
 * ApplyLayerTransformation. The checks compare pin positions with what MapPoint gives for the kept
 * source copies. Restore, removal, layer operations, duplication, undo, merge and drawing are each
 * checked to keep the transformation tied to the right layer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/document.h"
#include "model/layer.h"
#include "model/layer_drawing.h"
#include "model/layer_operations.h"
#include "model/layer_transformation.h"
#include "model/point_ops.h"
#include "render/recording_dc.h"
#include "transformation_fixtures.h"

namespace vemo {
namespace {

// Every pin is kPinPassRight with value 1, so later tests can see the pin type survive clipping
// and change under a mirror.
std::unique_ptr<CVemoThread> ThreadOf(std::initializer_list<Point> points) {
    auto t = std::make_unique<CVemoThread>(2);
    for (Point p : points) t->AddPin(CPin(p.x, p.y, kPinPassRight, 1, false));
    return t;
}

// A strip of ground: pins on a grid in the rectangle (100, -100) .. (700, -500).
std::unique_ptr<CLayer> StripLayer() {
    // Builds five threads at y = -100, -200, ..., -500, each with pins at x = 100, 300, 500 and
    // 700: 20 pins whose bounding box is (100, -100) .. (700, -500).
    auto layer = std::make_unique<CLayer>(2100, 2970);
    for (int32_t y = -100; y >= -500; y -= 100)
        layer->AddThread(ThreadOf({{100, y}, {300, y}, {500, y}, {700, y}}));
    return layer;
}

// Collects thread by thread, pin by pin, so comparisons of two results depend on element order as
// well as on position.
std::vector<Point> Positions(const CLayer& layer) {
    std::vector<Point> out;
    for (const auto& t : layer.Threads())
        for (const CPin& p : t->Pins()) out.push_back(p.Position());
    return out;
}

// Every point the layer places: thread pins, pattern pins, zone and tally outlines.
std::vector<Point> AllPoints(const CLayer& layer) {
    // Appends in a fixed order: thread pins, then pattern points, then filler outlines, then tally
    // outlines, which lets two layers be compared index by index.
    std::vector<Point> out = Positions(layer);
    for (const auto& p : layer.Patterns())
        out.insert(out.end(), p->Points().begin(), p->Points().end());
    for (const auto& f : layer.Fillers())
        for (const CPin& p : f->Points()) out.push_back(p.Position());
    for (const auto& f : layer.Tallies())
        for (const CPin& p : f->Points()) out.push_back(p.Position());
    return out;
}

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(Point a, Point b, int32_t tolerance, const std::string& what = "") {
    EXPECT_LE(std::abs(a.x - b.x), tolerance) << what << " x " << a.x << " vs " << b.x;
    EXPECT_LE(std::abs(a.y - b.y), tolerance) << what << " y " << a.y << " vs " << b.y;
}

void ExpectSameContent(const CLayer& a, const CLayer& b, int32_t tolerance,
                       const std::string& what) {
    // A difference in point count stops the comparison here, so the loop never reads past the
    // shorter list.
    const auto pa = AllPoints(a), pb = AllPoints(b);
    ASSERT_EQ(pa.size(), pb.size()) << what;
    for (size_t i = 0; i < pa.size(); ++i) ExpectNear(pa[i], pb[i], tolerance, what);
}

TEST(TransformationTest, InitialRectangleIsKeptOneSpacingInsideThePage) {
    struct Case {
        const char* what;
        std::initializer_list<Point> pins;
        Rect expected;
    };
    // Page 2100 x 2970, canvas spacing 50.
    const Case cases[] = {
        {"inside", {{100, -200}, {600, -900}}, {100, -200, 600, -900}},
        {"past the left edge", {{-40, -200}, {600, -900}}, {50, -200, 600, -900}},
        {"above the top edge", {{100, 30}, {600, -900}}, {100, -50, 600, -900}},
        {"past the right edge", {{100, -200}, {2200, -900}}, {100, -200, 2050, -900}},
        {"below the bottom edge", {{100, -200}, {600, -3000}}, {100, -200, 600, -2920}},
        // Clamping inverts it (every pin left of the page, the largest x starting from 0):
        // normalised, never flat.
        {"all left of the page", {{-400, -200}, {-300, -900}}, {0, -200, 50, -900}},
        {"one pin", {{100, -200}}, {100, -199, 101, -200}},
    };
    // On a 2100 x 2970 page with spacing 50, the rectangle is clamped to [50, 2050] in x and
    // [-2920, -50] in y, so x = -40 becomes 50 and y = -3000 becomes -2920.
    for (const Case& c : cases) {
        CLayer layer(2100, 2970);
        layer.AddThread(ThreadOf(c.pins));
        // The constructor takes the rectangle from the layer's pins alone, with no call to
        // AddTransformation. A single pin still gets a one-unit box, so the rectangle is never
        // flat.
        const CTransformation t(layer, false);
        EXPECT_EQ(t.InitialRect(), c.expected) << c.what;
    }
}

TEST(TransformationTest, AddingNeedsPinsAndLeavesTheContentAlone) {
    CLayer empty(2100, 2970);
    // A layer without pins has nothing to bound, so no transformation is added and the list stays
    // empty.
    EXPECT_FALSE(AddTransformation(empty, kAngularKind, false));
    EXPECT_TRUE(empty.Transformations().empty());

    auto layer = StripLayer();
    const auto before = Positions(*layer);
    // Kind 7 matches no transformation kind and is refused without touching the layer.
    EXPECT_FALSE(AddTransformation(*layer, 7, false));
    ASSERT_TRUE(AddTransformation(*layer, kCircularKind, false));
    EXPECT_EQ(Positions(*layer), before);
    const CTransformation* t = layer->Transformation();
    EXPECT_EQ(t->Layer(), layer.get());
    // Adding copies every visible thread into the source, one for one, but does not rebuild the
    // layer yet.
    EXPECT_EQ(t->SourceThreads().size(), layer->Threads().size());
}

TEST(TransformationTest, FreshAngularAndBezierAreIdentities) {
    // The circular kind is left out, because a fresh circular map already bends the rectangle
    // round its centre.
    for (int kind : {kAngularKind, kBezierKind}) {
        auto layer = StripLayer();
        const auto before = Positions(*layer);
        ASSERT_TRUE(AddTransformation(*layer, kind, false));
        ApplyLayerTransformation(*layer);
        const auto after = Positions(*layer);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            ExpectNear(after[i], before[i], 1, "kind " + std::to_string(kind));
    }
}

// The two threads are added to the source only, after the five strip threads, so they show up at
// index 5 and beyond after the rebuild.
TEST(TransformationTest, ClippingKeepsAnOutsideMiddleAndDropsOutsideEnds) {
    auto layer = StripLayer();  // rectangle (100, -100) .. (700, -500)
    ASSERT_TRUE(AddTransformation(*layer, kAngularKind, true));
    CTransformation& t = *layer->Transformation();
    // Leaves and re-enters: outside, inside, outside, inside, outside.
    t.AddSourceThread(ThreadOf({{50, -300}, {200, -300}, {900, -300}, {400, -300}, {400, -900}}));
    t.AddSourceThread(ThreadOf({{900, -900}, {1000, -900}}));  // wholly outside
    ApplyLayerTransformation(*layer);

    // Five strip threads plus the one clipped thread make six; the wholly outside thread produces
    // no thread at all.
    ASSERT_EQ(layer->Threads().size(), 6u);  // the outside thread is not kept empty
    const auto& clipped = layer->Threads()[5]->Pins();
    // Of the five pins, the outside first and last are dropped, but (900, -300) stays because it
    // lies between two inside pins.
    ASSERT_EQ(clipped.size(), 3u);
    ExpectNear(clipped[0].Position(), {200, -300}, 1);
    ExpectNear(clipped[1].Position(), {900, -300}, 1);
    ExpectNear(clipped[2].Position(), {400, -300}, 1);
    EXPECT_EQ(clipped[0].Type(), kPinPassRight);
    // The source keeps 5 + 2 = 7 threads, unclipped, so a later rebuild with other settings still
    // has every pin.
    EXPECT_EQ(t.SourceThreads().size(), 7u);  // the source keeps everything
    EXPECT_EQ(t.SourceThreads()[5]->PinCount(), 5u);
}

TEST(TransformationTest, RestoreThenApplyGivesTheSameContent) {
    auto layer = StripLayer();
    ASSERT_TRUE(AddTransformation(*layer, kCircularKind, false));
    ApplyLayerTransformation(*layer);
    const auto bent = Positions(*layer);
    // Restore brings back the exact source positions, with no rounding, and the second apply then
    // gives the same bent positions.
    layer->Transformation()->Restore();
    EXPECT_EQ(Positions(*layer), Positions(*StripLayer()));
    ApplyLayerTransformation(*layer);
    EXPECT_EQ(Positions(*layer), bent);

    // Removing the transformation also puts the source content back.
    RemoveTransformation(*layer);
    EXPECT_TRUE(layer->Transformations().empty());
    EXPECT_EQ(Positions(*layer), Positions(*StripLayer()));
}

// Every element is rebuilt from its source copy through MapPoint, and the source stays as it
// was taken.
TEST(TransformationTest, EveryKindOfElementIsMappedFromItsSource) {
    for (int kind : {kCircularKind, kAngularKind, kBezierKind}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        CLayer layer(2100, 2970);
        test::AddOneOfEachShape(layer);
        ASSERT_TRUE(AddTransformation(layer, kind, false));
        CTransformation& t = *layer.Transformation();
        // Fresh angular and Bezier maps are identities, so a control point is moved first. Without
        // this, the EXPECT_NE on the line origin below would fail.
        if (kind == kAngularKind) t.MoveControlPoint(2, {250, -50});  // slanted
        if (kind == kBezierKind) t.MoveControlPoint(1, {0, -300});
        ApplyLayerTransformation(layer);

        ASSERT_EQ(layer.Patterns().size(), 1u);
        ASSERT_EQ(layer.Fillers().size(), 1u);
        ASSERT_EQ(layer.Tallies().size(), 3u);  // triangle, monogram, text
        const auto& line = static_cast<const CLinePattern&>(*layer.Patterns()[0]);
        const auto& sourceLine = static_cast<const CLinePattern&>(*t.SourcePatterns().at(0));
        EXPECT_EQ(sourceLine.Origin(), (Point{150, -150}));
        // Pattern ends go through the same MapPoint as pins, so each shown point equals the map of
        // its source point exactly.
        EXPECT_EQ(line.Origin(), t.MapPoint(sourceLine.Origin()));
        EXPECT_EQ(line.Destination(), t.MapPoint(sourceLine.Destination()));
        EXPECT_NE(line.Origin(), sourceLine.Origin());
        const std::pair<const CVemoFiller*, const CVemoFiller*> outlines[] = {
            {layer.Fillers()[0].get(), t.SourceFillers().at(0).get()},
            {layer.Tallies()[0].get(), t.SourceTallies().at(0).get()},
            {layer.Tallies()[1].get(), t.SourceTallies().at(1).get()},
            {layer.Tallies()[2].get(), t.SourceTallies().at(2).get()},
        };
        for (const auto& [shown, source] : outlines) {
            EXPECT_EQ(shown->GetRuntimeClass(), source->GetRuntimeClass());
            ASSERT_EQ(shown->PointCount(), source->PointCount());
            for (size_t i = 0; i < shown->PointCount(); ++i)
                EXPECT_EQ(shown->Points()[i].Position(),
                          t.MapPoint(source->Points()[i].Position()));
        }
        // The source filler still holds its original second corner, so applying never writes back
        // into the source copies.
        EXPECT_EQ(t.SourceFillers()[0]->Points()[1].Position(), (Point{600, -200}));

        // Restore brings every kind back.
        t.Restore();
        // A fresh layer built by the same fixture gives the reference content to compare with
        // after Restore.
        CLayer fresh(2100, 2970);
        test::AddOneOfEachShape(fresh);
        EXPECT_EQ(AllPoints(layer), AllPoints(fresh));
    }
}

// A map that turns the rectangle over (a mirror image) would turn a zone's outline inside out:
// the outline is reversed so it still runs clockwise, its band inside.
TEST(TransformationTest, ZonesTurnedOverByTheMapKeepTheirBandInside) {
    // Each case bends the map, rebuilds, and checks that every zone and tally outline still runs
    // clockwise. When the map mirrors the rectangle, the shown outline must start at the image of
    // the last source point.
    struct Case {
        const char* what;
        int kind;
        void (*bend)(CTransformation&);
        bool reverses;
    };
    const Case cases[] = {
        {"circular", kCircularKind, [](CTransformation&) {}, false},
        {"circular, radius 2 below radius 1", kCircularKind,
         [](CTransformation& t) { static_cast<CCircularTrans&>(t).SetRadii(600, 100); }, true},
        {"angular, negative sine", kAngularKind,
         [](CTransformation& t) { static_cast<CAngularTrans&>(t).SetAngle(-90); }, true},
        {"Bezier, Qn left of Pn", kBezierKind,
         [](CTransformation& t) {
             auto& b = static_cast<CBezierTrans&>(t);
             ASSERT_TRUE(b.SetPolygons(b.Qn(), b.Pn()));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLayer layer(2100, 2970);
        test::AddOneOfEachShape(layer);
        ASSERT_TRUE(AddTransformation(layer, c.kind, false));
        CTransformation& t = *layer.Transformation();
        c.bend(t);
        ApplyLayerTransformation(layer);
        const CVemoFiller* zone0 = layer.Fillers()[0].get();
        const CVemoFiller* tally = layer.Tallies()[0].get();
        for (const CVemoFiller* zone : {zone0, tally})
            EXPECT_LT(test::SignedArea2(zone->Points()), 0);  // clockwise
        const CVemoFiller& source = *t.SourceFillers()[0];
        EXPECT_LT(test::SignedArea2(source.Points()), 0);
        const Point first = layer.Fillers()[0]->Points()[0].Position();
        // A reversed outline starts from the last source point, so for the four-point zone this is
        // index 3.
        const size_t from = c.reverses ? source.PointCount() - 1 : 0;
        EXPECT_EQ(first, t.MapPoint(source.Points()[from].Position()));
    }
}

// Checks the defaults taken from the strip: the radii are the rectangle's left and right sides
// measured from the centre's x (100 - 50 = 50 and 700 - 50 = 650).
TEST(CircularTransTest, CornersGoToTheArcPoints) {
    auto layer = StripLayer();
    CCircularTrans t(*layer, false);
    EXPECT_EQ(t.Centre(), (Point{50, -1485}));
    EXPECT_EQ(t.Radius1(), 50);
    EXPECT_EQ(t.Radius2(), 650);
    const Rect r = t.InitialRect();
    // The top corners map to arc points 1 and 2, at angle 1 and radii 1 and 2. The bottom corners
    // map to arc points 3 and 4, at angle 2.
    EXPECT_EQ(t.MapPoint({r.left, r.top}), t.ControlPoint(1));
    EXPECT_EQ(t.MapPoint({r.right, r.top}), t.ControlPoint(2));
    EXPECT_EQ(t.MapPoint({r.left, r.bottom}), t.ControlPoint(3));
    EXPECT_EQ(t.MapPoint({r.right, r.bottom}), t.ControlPoint(4));
    EXPECT_EQ(t.ControlPoint(2), PointAtAngle(t.Centre(), 45, 650));
}

// Arc point 1 sits at (15, 0), close to the centre (0, 0). A click on the centre still answers 1
// because arc points are tested before the centre. Point 5 is found only at (-10, -18), away from
// arc point 1.
TEST(CircularTransTest, CentreIsFoundOnlyWhenNoArcPointIsNear) {
    CCircularTrans t;
    ASSERT_TRUE(t.SetInitialRect({0, 100, 100, 0}));
    t.SetCentre({0, 0});
    t.SetRadii(15, 200);
    t.SetAngles(0, 90);  // arc point 1 at (15, 0), within 20 of the centre
    EXPECT_EQ(t.HitTestControlPoint({0, 0}), 1);
    EXPECT_EQ(t.HitTestControlPoint({-10, -18}), 5);
    // Arc point 2 lies at radius 2 on angle 1, here (200, 0), and arc point 4 at radius 2 on angle
    // 2, here (0, 200).
    EXPECT_EQ(t.HitTestControlPoint({200, 0}), 2);
    EXPECT_EQ(t.HitTestControlPoint({0, 200}), 4);
    EXPECT_EQ(t.HitTestControlPoint({100, 100}), 0);
    EXPECT_TRUE(t.IsOnControlPoint({-10, -18}));
    EXPECT_FALSE(t.IsOnControlPoint({100, 100}));
}

// Moving the centre (control point 5) keeps arc points 1 and 3 where they were and recomputes the
// angles from them. It resets the radii to the rectangle sides measured from the new centre: 100 +
// 200 = 300 and 700 + 200 = 900.
TEST(CircularTransTest, DraggingTheCentreTurnsTheAnglesAndResetsTheRadii) {
    auto layer = StripLayer();
    ASSERT_TRUE(AddTransformation(*layer, kCircularKind, false));
    auto& t = static_cast<CCircularTrans&>(*layer->Transformation());
    const Point p1 = t.ControlPoint(1), p3 = t.ControlPoint(3);
    const Point q{-200, -300};
    t.MoveControlPoint(5, q);
    EXPECT_EQ(t.Centre(), q);
    EXPECT_EQ(t.Angle1(), AngleTo(q, p1));
    EXPECT_EQ(t.Angle2(), AngleTo(q, p3));
    EXPECT_EQ(t.Radius1(), 100 - -200);
    EXPECT_EQ(t.Radius2(), 700 - -200);
    // The layer was rebuilt through the new map.
    EXPECT_EQ(layer->Threads()[0]->Pins()[0].Position(), t.MapPoint({100, -100}));

    // Dragging arc point 2 straight above the centre by 500 gives radius 2 = 500 and angle 1 = 90.
    t.MoveControlPoint(2, {q.x, q.y + 500});
    EXPECT_EQ(t.Radius2(), 500);
    EXPECT_EQ(t.Angle1(), 90);
}

// The parallelogram starts as the rectangle itself: point 1 is the bottom-left C, point 2 the
// top-left P, and points 3 and 4 the right corners.
TEST(AngularTransTest, ControlPointsSlantTheParallelogram) {
    auto layer = StripLayer();
    CAngularTrans t(*layer, false);  // C (100, -500), P (100, -100), width 600
    EXPECT_EQ(t.ControlPoint(1), (Point{100, -500}));
    EXPECT_EQ(t.ControlPoint(2), (Point{100, -100}));
    EXPECT_EQ(t.ControlPoint(3), (Point{700, -100}));
    EXPECT_EQ(t.ControlPoint(4), (Point{700, -500}));
    // (715, -485) is 15 units from point 4 on each axis and still hits it.
    EXPECT_EQ(t.HitTestControlPoint({715, -485}), 4);

    // From C (100, -500) to (500, -100) is (400, 400), which gives 45 degrees and a length of
    // 565.68, truncated to 565 as radius 1.
    t.MoveControlPoint(2, {500, -100});  // slanted by 45 degrees
    EXPECT_EQ(t.Angle(), 45);
    EXPECT_EQ(t.Radius1(), 565);
    const Point top = t.MapPoint({100, -100});
    ExpectNear(top, {499, -101}, 1);
    // The width of 600 is kept along x, so the top-right corner lands 600 to the right of the
    // slanted top-left.
    ExpectNear(t.MapPoint({700, -100}), {top.x + 600, top.y}, 1);
    // Radius 2 becomes 900 - 100 = 800, the x distance from C; the y of -123 plays no part.
    t.MoveControlPoint(4, {900, -123});
    EXPECT_EQ(t.Radius2(), 800);
}

TEST(BezierTransTest, MiddlePointBendsTheLeftEdgeIntoAParabola) {
    auto layer = StripLayer();  // left edge x = 100, from y -100 to -500, middle -300
    CBezierTrans t(*layer, false);
    // A fresh Bezier map has three points on each side: the two corners and the middle of the
    // edge.
    ASSERT_EQ(t.Pn().size(), 3u);
    EXPECT_EQ(t.HitTestControlPoint({100, -300}), 1);
    EXPECT_EQ(t.HitTestControlPoint({700, -500}), 5);
    EXPECT_EQ(t.HitTestControlPoint({400, -300}), CBezierTrans::kNoControlPoint);
    // Pulling the middle of the left edge 200 units left bends it into a quadratic curve, while
    // the corners and the whole right edge stay put.
    t.MoveControlPoint(1, {-100, -300});
    ExpectNear(t.MapPoint({100, -100}), {100, -100}, 1);  // corners stay
    ExpectNear(t.MapPoint({100, -500}), {100, -500}, 1);
    ExpectNear(t.MapPoint({700, -100}), {700, -100}, 1);
    // x(t) = 100 - 400 t (1 - t): -0 at the ends, -100 in the middle, -75 at a quarter.
    ExpectNear(t.MapPoint({100, -300}), {0, -300}, 1);
    ExpectNear(t.MapPoint({100, -200}), {25, -200}, 1);
    ExpectNear(t.MapPoint({700, -300}), {700, -300}, 1);  // the right edge stays straight
}

// A straight left side (degree 1) and a cubic right side (degree 3) are both evaluated at s = -y /
// 300. Points between them are interpolated along x, so x = 50 lands at half the right curve's x,
// because the left curve stays at x = 0.
TEST(BezierTransTest, CurvesOfDifferentDegreesJoinAtOneParameter) {
    CBezierTrans t;
    ASSERT_TRUE(t.SetInitialRect({0, 0, 100, -300}));
    ASSERT_TRUE(
        t.SetPolygons({{0, 0}, {0, -300}}, {{100, 0}, {400, -100}, {400, -200}, {100, -300}}));
    for (int32_t y : {0, -75, -150, -300}) {
        const double s = -y / 300.0;
        const double qx = 100 * (1 - s) * (1 - s) * (1 - s) + 3 * 400 * s * (1 - s) * (1 - s) +
                          3 * 400 * s * s * (1 - s) + 100 * s * s * s;
        ExpectNear(t.MapPoint({100, y}), {Trunc(qx), y}, 1, "right at " + std::to_string(y));
        ExpectNear(t.MapPoint({50, y}), {Trunc(qx / 2), y}, 1, "middle at " + std::to_string(y));
    }
}

// After AddTransformation, Pn and Qn each hold their edge's two corners and middle.
TEST(BezierTransTest, AddingAndDeletingControlPoints) {
    auto layer = StripLayer();
    ASSERT_TRUE(AddTransformation(*layer, kBezierKind, false));
    auto& t = static_cast<CBezierTrans&>(*layer->Transformation());
    // Deleting: first and last of either polygon refused, no hit refused (and no index used).
    for (Point p : {Point{100, -100}, Point{100, -500}, Point{700, -100}, Point{700, -500},
                    Point{400, -300}}) {
        // Corners may never be deleted, since a polygon needs at least two points. A point that
        // hits nothing is refused as well.
        EXPECT_FALSE(t.CanDeleteControlPoint(p));
        EXPECT_FALSE(t.DeleteControlPoint(p));
    }
    EXPECT_EQ(t.Pn().size(), 3u);
    EXPECT_EQ(t.Qn().size(), 3u);

    // (705, -300) lies next to Qn[1] at (700, -300) and is inserted right after it, becoming
    // Qn[2].
    t.AddControlPoint({705, -300});  // after Qn[1]
    ASSERT_EQ(t.Qn().size(), 4u);
    EXPECT_EQ(t.Qn()[2], (Point{705, -300}));
    EXPECT_TRUE(t.CanDeleteControlPoint({705, -300}));

    t.MoveControlPoint(1, {0, -300});  // bend, then delete the middle point: straight again
    // Deleting the bent middle point leaves Pn with its two corners, a straight edge again. The
    // layer is rebuilt at once, as the pin of thread 2 at (100, -300) shows.
    EXPECT_TRUE(t.DeleteControlPoint({0, -300}));
    EXPECT_EQ(t.Pn().size(), 2u);
    ExpectNear(t.MapPoint({100, -300}), {100, -300}, 1);
    ExpectNear(layer->Threads()[2]->Pins()[0].Position(), {100, -300}, 1);
}

TEST(TransformationTest, FlatRectanglesHaveNoMapAndHugeValuesSaturate) {
    CAngularTrans t;
    // A zero-width or zero-height rectangle is refused, since it cannot be mapped from.
    EXPECT_FALSE(t.SetInitialRect({10, 0, 10, -100}));
    EXPECT_FALSE(t.SetInitialRect({0, -5, 100, -5}));
    ASSERT_TRUE(t.SetInitialRect({0, 0, 100, -100}));
    // Handle drags keep one unit between opposite sides.
    t.MoveRectHandle(1, {500, 0});
    EXPECT_EQ(t.InitialRect().left, 99);
    // Handle 8 is the bottom-right corner: the right side is held at left + 1 = 100 and the bottom
    // at top - 1 = -1.
    t.MoveRectHandle(8, {-50, 20});
    EXPECT_EQ(t.InitialRect(), (Rect{99, 0, 100, -1}));

    // Huge centre, radii and input point saturate: the result stops at INT32_MAX and INT32_MIN
    // instead of wrapping around.
    t.SetCentre({INT32_MAX - 10, INT32_MIN + 10});
    t.SetRadii(kMaxTransformationLength, kMaxTransformationLength);
    t.SetAngle(45);
    const Point far = t.MapPoint({INT32_MAX, INT32_MIN});
    EXPECT_EQ(far.x, INT32_MAX);
    EXPECT_EQ(far.y, INT32_MIN);

    CBezierTrans b;  // no polygons: nothing to map with
    EXPECT_EQ(b.MapPoint({5, 5}), (Point{5, 5}));
    // A single-point polygon is refused, leaving the empty map as an identity.
    EXPECT_FALSE(b.SetPolygons({{0, 0}}, {{1, 0}, {1, 1}}));
}

TEST(TransformationTest, RectangleHandlesInTheirHitOrder) {
    CTransformation t;
    ASSERT_TRUE(t.SetInitialRect({0, 0, 100, -60}));
    struct Case {
        Point p;
        int handle;
    };
    // Handles 1 to 4 are the left, right, top and bottom side midpoints, and 5 to 8 the top-left,
    // bottom-left, top-right and bottom-right corners. (9, -9) still reaches corner 5, but (11,
    // 0), on the top side away from its midpoint, hits nothing.
    const Case cases[] = {{{0, -30}, 1}, {{100, -30}, 2}, {{50, 0}, 3},  {{50, -60}, 4},
                          {{0, 0}, 5},   {{0, -60}, 6},   {{100, 0}, 7}, {{100, -60}, 8},
                          {{9, -9}, 5},  {{50, -30}, 0},  {{11, 0}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(t.HitTestRectHandle(c.p), c.handle) << c.p.x << "," << c.p.y;
    // The top-right corner moves the top and the right side together.
    t.MoveRectHandle(7, {150, 20});
    EXPECT_EQ(t.InitialRect(), (Rect{0, 20, 150, -60}));
}

// Moving, turning or rescaling a transformed layer moves the transformation with it: a
// rebuild afterwards gives what the operation showed.
TEST(TransformationTest, LayerOperationsSurviveARebuild) {
    struct Op {
        const char* what;
        void (*run)(CLayer&);
    };
    const Op ops[] = {
        {"move",
         [](CLayer& l) {
             TranslateLayer(l, {0, 0}, {130, -70});
         }},
        {"rescale", [](CLayer& l) { RescaleLayer(l, 50, 70); }},
        {"half turn", [](CLayer& l) { TurnLayer(l, kTurnHalf, 0, 0); }},
        {"mirror vertical", [](CLayer& l) { TurnLayer(l, kTurnMirrorVertical, 0, 0); }},
        {"mirror horizontal", [](CLayer& l) { TurnLayer(l, kTurnMirrorHorizontal, 0, 0); }},
        {"quarter turn", [](CLayer& l) { TurnLayer(l, kTurnLeft, 0, 0); }},
        {"rotate 30", [](CLayer& l) { TurnLayer(l, kTurnByAngle, 30, 0); }},
    };
    // For every kind and operation, the map is bent, the layer rebuilt and the operation run. The
    // result is copied into `shown`, then rebuilt again from the transformed sources. Both must
    // agree within 2 units, or 4 after the 30-degree rotation.
    for (int kind : {kCircularKind, kAngularKind, kBezierKind}) {
        for (const Op& op : ops) {
            // An angular map keeps its width along the x axis: a free rotation cannot be
            // expressed by its parameters (a quarter turn can, while it is unslanted).
            if (kind == kAngularKind && std::string(op.what) == "rotate 30") continue;
            auto layer = StripLayer();
            test::AddOneOfEachShape(*layer);
            ASSERT_TRUE(AddTransformation(*layer, kind, false));
            CTransformation& t = *layer->Transformation();
            if (kind == kCircularKind) t.MoveControlPoint(5, {-300, -400});
            if (kind == kBezierKind) t.MoveControlPoint(1, {0, -300});
            ApplyLayerTransformation(*layer);
            op.run(*layer);
            CLayer shown(2100, 2970);
            // The elements are cloned before the second rebuild, so `shown` keeps what the
            // operation produced.
            shown.AppendElements(layer->Elements().Clone());
            ApplyLayerTransformation(*layer);
            const int32_t tolerance = std::string(op.what) == "rotate 30" ? 4 : 2;
            ExpectSameContent(*layer, shown, tolerance,
                              std::string(op.what) + " kind " + std::to_string(kind));
            // A mirror swaps the pass side of the pins, kPinPassRight becoming kPinPassLeft, in
            // the rebuilt content too.
            if (std::string(op.what).starts_with("mirror")) {
                EXPECT_EQ(layer->Threads()[0]->Pins()[0].Type(), kPinPassLeft) << op.what;
            }
        }
    }
}

TEST(TransformationTest, DuplicateAndUndoGiveTheTransformationItsNewLayer) {
    CVemoDoc doc;
    // After removing layer 0, the appended strip is layer 0, the layer the transformation goes on.
    ASSERT_TRUE(doc.AppendLayer(StripLayer()));
    ASSERT_TRUE(doc.RemoveLayer(0));
    ASSERT_TRUE(AddTransformation(doc.Layer(0), kBezierKind, false));
    doc.DocumentChanged();
    // The copy must get its own transformation, whose back-pointer names the copy and which holds
    // the five source threads.
    ASSERT_TRUE(DuplicateActiveLayer(doc));
    CLayer& copy = doc.Layer(1);
    ASSERT_NE(copy.Transformation(), nullptr);
    EXPECT_EQ(copy.Transformation()->Layer(), &copy);
    EXPECT_EQ(copy.Transformation()->SourceThreads().size(), 5u);

    // Editing the copy rebuilds the copy, not the original.
    const auto original = Positions(doc.Layer(0));
    // Moving a control point rebuilds only the layer the transformation points to, so the
    // original's pins stay as they were.
    copy.Transformation()->MoveControlPoint(1, {0, -300});
    EXPECT_EQ(Positions(doc.Layer(0)), original);
    EXPECT_NE(Positions(copy), original);

    doc.SetActiveLayerIndex(0);
    doc.DocumentChanged();
    RemoveTransformation(doc.Layer(0));
    doc.DocumentChanged();
    // Undo brings the layer back with its transformation, and the back-pointer is set to the
    // restored layer.
    ASSERT_TRUE(doc.Undo());
    CLayer& back = doc.Layer(0);
    ASSERT_NE(back.Transformation(), nullptr);
    EXPECT_EQ(back.Transformation()->Layer(), &back);

    doc.SetActiveLayerIndex(1);
    ASSERT_TRUE(MergeActiveLayer(doc));
    // Merging layer 1 into layer 0 leaves layer 0 with its single transformation; the merged
    // layer's one is not added.
    EXPECT_EQ(doc.Layer(0).Transformations().size(), 1u);  // the merged layer's is not carried
}

TEST(TransformationDrawingTest, DrawnInTheTransformationColourWhenAsked) {
    auto layer = StripLayer();
    ASSERT_TRUE(AddTransformation(*layer, kAngularKind, false));
    ApplyLayerTransformation(*layer);
    const ColorRef green = Rgb(0, 128, 0);
    ContentSwitches sw;
    RecordingDC off;
    // With the transformation switch off, no green pen is used anywhere.
    DrawContent(*layer, off, true, sw, ContentColors{});
    for (const DrawRecord& r : off.Records()) EXPECT_NE(r.pen.color, green);

    sw.transformations = true;
    RecordingDC dc;
    DrawContent(*layer, dc, false, sw, ContentColors{});
    const auto rects = dc.OfKind(DrawKind::Rectangle);
    // 1 + 8 + 4 = 13 rectangles: the dotted frame, the eight handles of half-size 10 (around (100,
    // -100) that is (90, -110, 110, -90)), and the four control points of half-size 20.
    ASSERT_EQ(rects.size(), 1u + 8u + 4u);  // the rectangle, its handles, the control points
    EXPECT_EQ(rects[0].rect, (Rect{100, -100, 700, -500}));
    EXPECT_EQ(rects[0].pen, Pen::Dotted(1, green));
    EXPECT_EQ(rects[0].brush.style, BrushStyle::Null);
    EXPECT_EQ(rects[1].rect, (Rect{90, -110, 110, -90}));     // (x - s, y - s, x + s, y + s)
    EXPECT_EQ(rects[12].rect, (Rect{680, -520, 720, -480}));  // control point 4, half size 20
    EXPECT_EQ(rects[12].pen, Pen::Solid(4, green));
    const auto frame = dc.OfKind(DrawKind::Polyline);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.back().pen, Pen::Solid(8, green));
    // The last polyline is the thick frame of the map, starting at control point 1, the
    // bottom-left (100, -500).
    EXPECT_EQ(frame.back().points.front(), (Point{100, -500}));
    // The source threads draw in the same colour; the pens are restored at the end.
    EXPECT_EQ(dc.CurrentPen(), kBlackPen);

    RecordingDC image;
    // DrawImage draws the mapped rectangle as a single hatched polygon of 22 points with a
    // transparent background.
    layer->Transformation()->DrawImage(image);
    const auto polygons = image.OfKind(DrawKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].points.size(), 22u);
    EXPECT_EQ(polygons[0].brush, Brush::Hatched(HatchStyle::DiagCross, 0x000000));
    EXPECT_EQ(polygons[0].bkMode, BkMode::Transparent);
}

}  // namespace
}  // namespace vemo
