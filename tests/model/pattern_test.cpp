// Geometry of the pattern family: how each kind spreads its pins, its handles, bounds, moves,
// mirrors and turns, and how layer operations and attraction reach patterns.
#include <gtest/gtest.h>

#include <vector>

#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/document.h"
#include "model/group_pattern.h"
#include "model/layer_operations.h"
#include "model/line_pattern.h"
#include "model/point_ops.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

// Origin and destination are set after construction, each setter taking part in spreading the n
// pins.
std::unique_ptr<CLinePattern> Line(int n, Point o, Point d) {
    auto p = std::make_unique<CLinePattern>(n);
    p->SetOrigin(o);
    p->SetDestination(d);
    return p;
}

// The apportion is set first, then the ends; apportion 0 spaces the pins along the curve.
std::unique_ptr<CArcPattern> Arc(int n, Point o, Point d, int apportion = 0) {
    auto p = std::make_unique<CArcPattern>(n);
    p->SetApportion(apportion);
    p->SetOrigin(o);
    p->SetDestination(d);
    return p;
}

// Only the x of each pin, in pin order; Ys below does the same for y.
std::vector<int32_t> Xs(const CVemoPattern& p) {
    std::vector<int32_t> xs;
    for (Point q : p.Points()) xs.push_back(q.x);
    return xs;
}

std::vector<int32_t> Ys(const CVemoPattern& p) {
    std::vector<int32_t> ys;
    for (Point q : p.Points()) ys.push_back(q.y);
    return ys;
}

TEST(LinePatternTest, SpreadsItsPinsWithTruncation) {
    struct Case {
        int pins;
        Point o, d;
        std::vector<Point> expected;
    };
    // Pins sit at o + (d - o) * i / (n - 1) truncated toward zero: 2.5 becomes 2 and 7.5 becomes
    // 7, and -3.33 becomes -3 rather than -4. One pin still gives both ends.
    const Case cases[] = {
        {2, {0, 0}, {10, 0}, {{0, 0}, {10, 0}}},
        {1, {0, 0}, {10, 0}, {{0, 0}, {10, 0}}},
        {5, {0, 0}, {10, 0}, {{0, 0}, {2, 0}, {5, 0}, {7, 0}, {10, 0}}},
        {4, {0, 0}, {-10, 10}, {{0, 0}, {-3, 3}, {-6, 6}, {-10, 10}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(c.pins, c.o, c.d)->Points(), c.expected) << c.pins;
}

TEST(ArcPatternTest, CentreAndBulgeFollowTheSweep) {
    auto a = Arc(5, {0, 0}, {100, 100});
    // From (0, 0) to (100, 100) the centre is (100, 0), a quarter ellipse whose semi-axes are the
    // differences of the ends.
    EXPECT_EQ(a->Centre(), (Point{100, 0}));
    for (Point p : a->Points()) EXPECT_TRUE(p.x <= 100 && p.y >= 0);  // up and to the left
    EXPECT_LT(a->Points()[2].x, 50);
    EXPECT_GT(a->Points()[2].y, 50);
    // Swapping the ends moves the centre to the other corner, (0, 100).
    EXPECT_EQ(Arc(5, {100, 100}, {0, 0})->Centre(), (Point{0, 100}));
}

TEST(ArcPatternTest, EachApportionSpacesItsAxisEvenly) {
    // Along x: 0, 25, 50, 75, 100.
    EXPECT_EQ(Xs(*Arc(5, {0, 0}, {100, 100}, 1)), (std::vector<int32_t>{0, 25, 50, 75, 100}));
    // Along y.
    EXPECT_EQ(Ys(*Arc(5, {0, 0}, {100, 100}, 2)), (std::vector<int32_t>{0, 25, 50, 75, 100}));
    // Along the curve: a circle's quarter gives equal chords (within truncation).
    auto a = Arc(4, {0, 0}, {1000, 1000}, 0);
    ASSERT_EQ(a->Points().size(), 4u);
    std::vector<int32_t> chords;
    for (size_t i = 1; i < 4; ++i)
        chords.push_back(SegmentLength(a->Points()[i - 1], a->Points()[i]));
    // Four pins on a quarter circle of radius 1000 give three chords that agree within 4 units.
    EXPECT_NEAR(chords[0], chords[1], 4);
    EXPECT_NEAR(chords[1], chords[2], 4);
    // Every apportion ends on the ends and stays on the ellipse.
    for (int ap = 0; ap < 3; ++ap) {
        for (Point o : {Point{0, 0}, Point{400, 0}}) {
            for (Point d : {Point{200, 300}, Point{200, -300}}) {
                auto arc = Arc(7, o, d, ap);
                EXPECT_EQ(arc->Points().front(), o);
                EXPECT_EQ(arc->Points().back(), d);
                const Point c = arc->Centre();
                for (Point p : arc->Points()) {
                    const double u = double(p.x - c.x) / 200, v = double(p.y - c.y) / 300;
                    // The semi-axes are |dx| = 200 and |dy| = 300, so each pin, scaled by them
                    // about the centre, has to lie within 0.02 of the unit circle.
                    EXPECT_NEAR(u * u + v * v, 1.0, 0.02) << ap;
                }
            }
        }
    }
}

TEST(ArcPatternTest, FlatArcSpreadsLikeItsChord) {
    for (int ap = 0; ap < 3; ++ap) {
        // A zero height or zero width leaves no curve, so every apportion gives the line's pins,
        // truncation included.
        EXPECT_EQ(Arc(5, {0, 0}, {100, 0}, ap)->Points(), Line(5, {0, 0}, {100, 0})->Points());
        EXPECT_EQ(Arc(5, {0, 0}, {0, -100}, ap)->Points(), Line(5, {0, 0}, {0, -100})->Points());
    }
}

TEST(ArcPatternTest, MirrorSwapsTheEndsAndQuarterTurnSwapsTheAxes) {
    auto a = Arc(5, {0, 0}, {100, 100}, 1);
    a->MirrorX(50);
    // Mirroring about x 50 sends (0, 0) to (100, 0) and (100, 100) to (0, 100); the ends are then
    // swapped.
    EXPECT_EQ(a->Origin(), (Point{0, 100}));
    EXPECT_EQ(a->Destination(), (Point{100, 0}));
    // The mirror image of the old curve: it bulged left, now it bulges right.
    EXPECT_EQ(a->Centre(), (Point{0, 0}));
    auto b = Arc(5, {0, 0}, {100, 100}, 1);
    b->Rotate90();
    // A quarter turn swaps the x and y axes, so apportion 1 becomes 2, and turning back makes 2
    // into 1.
    EXPECT_EQ(b->Apportion(), 2);
    auto c = Arc(5, {0, 0}, {100, 100}, 2);
    c->ApplyPointOperation(kQuarterTurnBack, {0, 0}, 0, 0);
    EXPECT_EQ(c->Apportion(), 1);
    auto d = Arc(5, {0, 0}, {100, 100}, 0);
    const std::vector<Point> before = d->Points();
    d->ApplyPointOperation(kMirrorHorizontal, {0, 0}, 0, 0);
    ASSERT_EQ(d->Points().size(), before.size());
    // Pins are compared to within one unit, the last against the first.
    for (size_t i = 0; i < before.size(); ++i)  // same pins, mirrored, in reverse order
        EXPECT_NEAR(d->Points()[before.size() - 1 - i].x, before[i].x, 1);
}

TEST(BezierPatternTest, TwoControlPointsAreALineAndThreeBendIt) {
    CBezierPattern b(5);
    b.AddControlPoint({0, 0});
    b.AddControlPoint({100, 40});
    const auto line = Line(5, {0, 0}, {100, 40});
    ASSERT_EQ(b.Points().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(b.Points()[i].x, line->Points()[i].x, 1);
        EXPECT_NEAR(b.Points()[i].y, line->Points()[i].y, 1);
    }
    CBezierPattern c(3);
    for (Point p : {Point{0, 0}, Point{100, 100}, Point{200, 0}}) c.AddControlPoint(p);
    // The quadratic middle pin at t = 0.5 is 0.25 * 0 + 0.5 * 100 + 0.25 * 0 = 50 in y, giving
    // (100, 50).
    EXPECT_EQ(c.Points(), (std::vector<Point>{{0, 0}, {100, 50}, {200, 0}}));
    // One control point: every pin on it; none: every pin at the origin; one pin: the start.
    CBezierPattern one(3);
    one.AddControlPoint({7, 8});
    EXPECT_EQ(one.Points(), (std::vector<Point>{{7, 8}, {7, 8}, {7, 8}}));
    // A Bezier with no control points, cloned, puts both pins at (0, 0).
    EXPECT_EQ(CBezierPattern(2).Clone()->Points(), (std::vector<Point>{{0, 0}, {0, 0}}));
    CBezierPattern single(1);
    single.AddControlPoint({5, 5});
    single.AddControlPoint({50, 50});
    EXPECT_EQ(single.Points(), (std::vector<Point>{{5, 5}}));
}

TEST(PatternTest, HandlesAreFoundInOrder) {
    auto l = Line(3, {0, 0}, {5, 0});
    // (2, 0) is within 10 of both ends, and the origin is tried first; (14, 0) is 9 from the
    // destination and (16, 0) is 11.
    EXPECT_EQ(l->HitTestHandle({2, 0}, 10), CLinePattern::kOriginHandle);  // both near: origin
    EXPECT_EQ(l->HitTestHandle({14, 0}, 10), CLinePattern::kDestinationHandle);
    EXPECT_EQ(l->HitTestHandle({16, 0}, 10), kNoHandle);
    CBezierPattern b(3);
    for (Point p : {Point{0, 0}, Point{100, 100}, Point{200, 0}}) b.AddControlPoint(p);
    // (95, 108) is about 9.4 from control point (100, 100), which is within 10.
    EXPECT_EQ(b.HitTestHandle({95, 108}, 10), 1);
    b.MoveHandle(1, {100, 200});
    // The middle pin is half the control point's height: 0.5 * 200 = 100.
    EXPECT_EQ(b.Points()[1], (Point{100, 100}));
    b.MoveHandle(7, {0, 0});  // no such handle: nothing
    EXPECT_EQ(b.ControlPoints().size(), 3u);
    CGroupPattern g;
    g.AddChild(Line(2, {0, 0}, {100, 0}));
    g.AddChild(Line(2, {0, 500}, {100, 500}));
    g.Recalc();
    g.MoveHandle(kGroupHandle, {1, 1});  // no handle found yet: nothing
    EXPECT_EQ(g.Points().front(), (Point{0, 0}));
    // The hit test finds the second line's end and remembers it, so the next MoveHandle drags that
    // point.
    EXPECT_EQ(g.HitTestHandle({100, 505}, 10), kGroupHandle);
    g.MoveHandle(kGroupHandle, {300, 500});
    EXPECT_EQ(g.Points().back(), (Point{300, 500}));
}

TEST(GroupPatternTest, ReportsItsChildrenAndMovesAsOne) {
    CGroupPattern g;
    g.AddChild(Line(3, {0, 0}, {100, 0}));
    g.AddChild(Arc(3, {200, 0}, {300, 100}));
    g.Recalc();
    ASSERT_EQ(g.Points().size(), 6u);
    // The group's points are the children's points in order: the line's three, then the arc's, so
    // index 2 is the line's end and index 3 the arc's start.
    EXPECT_EQ(g.Points()[2], (Point{100, 0}));
    EXPECT_EQ(g.Points()[3], (Point{200, 0}));
    EXPECT_TRUE(g.HitTest({50, 5}, 10));
    EXPECT_TRUE(g.HitTest({300, 100}, 10));
    // (150, 50) lies in the gap between the two children.
    EXPECT_FALSE(g.HitTest({150, 50}, 10));
    // Here y grows upward, so the top of the bounds is 100 and the bottom 0.
    EXPECT_EQ(g.GetBoundRect(), (Rect{0, 100, 300, 0}));
    // With attraction the corner of the bounds snaps, not the pointer.
    const PointAttraction snap = [](Point p) { return Point{p.x / 50 * 50, p.y / 50 * 50}; };
    g.MoveAttracted({10, 10}, {33, 17}, &snap);  // corner (0, 100) -> (23, 107) -> (0, 100)
    EXPECT_EQ(g.GetBoundRect(), (Rect{0, 100, 300, 0}));
    g.MoveAttracted({10, 10}, {70, 10}, &snap);  // (60, 100) -> (50, 100)
    EXPECT_EQ(g.GetBoundRect(), (Rect{50, 100, 350, 0}));
    g.Rotate90();
    // After the quarter turn the former 100 of height becomes the width.
    EXPECT_EQ(g.GetBoundRect().Width(), 100);
    auto copy = g.Clone();
    EXPECT_EQ(copy->Points(), g.Points());
    CGroupPattern empty;
    // An empty group has a default Rect as its bounds.
    EXPECT_EQ(empty.GetBoundRect(), Rect{});
    EXPECT_TRUE(empty.Clone()->Points().empty());
}

TEST(PatternTest, GenericCopyKeepsItsPoints) {
    CVemoPattern p(4);
    p.SetPoints({{1, 2}, {3, 4}});
    auto copy = p.Clone();
    EXPECT_EQ(copy->Points(), p.Points());
    // The pin count stays 4 even though only two points are held.
    EXPECT_EQ(copy->PinCount(), 4);
    copy->Move({0, 0}, {10, 0});
    // Move shifts every point by destination minus start, here (10, 0).
    EXPECT_EQ(copy->Points().front(), (Point{11, 2}));
}

TEST(PatternTest, DrawsCirclesAndCrossesAndHandles) {
    RecordingDC dc;
    auto l = Line(3, {0, 0}, {100, 0});
    l->Draw(dc, false);
    // One circle per pin.
    EXPECT_EQ(dc.OfKind(DrawKind::Ellipse).size(), 3u);
    EXPECT_EQ(dc.OfKind(DrawKind::Rectangle).size(), 0u);
    EXPECT_EQ(dc.Lines().size(), 2u + 6u);  // the polyline, then two strokes per cross
    dc.Clear();
    l->Draw(dc, true);
    // Selected, the line also draws its two end handles as rectangles.
    EXPECT_EQ(dc.OfKind(DrawKind::Rectangle).size(), 2u);
    EXPECT_EQ(dc.CurrentPen(), kBlackPen);  // the caller's pen is back
}

TEST(PatternLayerTest, LayerOperationsAndUndoReachPatterns) {
    CVemoDoc doc;
    CLayer& layer = doc.ActiveLayer();
    layer.AddPattern(Line(3, {100, -100}, {300, -100}));
    TranslateLayer(layer, {0, 0}, {10, -20});
    // TranslateLayer moves patterns by the difference of its two points, (10, -20).
    EXPECT_EQ(layer.Patterns()[0]->Points().front(), (Point{110, -120}));
    // (208, -128) is about 8 from the middle pin (210, -120); (230, -120) lies on the line itself
    // but is 20 from every pin, and finds nothing.
    EXPECT_EQ(layer.PatternAt({208, -128}), layer.Patterns()[0].get());
    EXPECT_EQ(layer.PatternAt({230, -120}), nullptr);
    // DocumentChanged before and after the removal gives Undo a state that still holds the
    // pattern.
    doc.DocumentChanged();
    layer.TakePattern(layer.Patterns()[0].get());
    doc.DocumentChanged();
    ASSERT_TRUE(doc.Undo());
    ASSERT_EQ(doc.ActiveLayer().Patterns().size(), 1u);
    EXPECT_EQ(doc.ActiveLayer().Patterns()[0]->Points().size(), 3u);
    ASSERT_TRUE(DuplicateActiveLayer(doc));
    EXPECT_EQ(doc.ActiveLayer().Patterns().size(), 1u);
    ASSERT_TRUE(MergeActiveLayer(doc));
    // The duplicated layer merged back into the original holds two copies of the pattern.
    EXPECT_EQ(doc.ActiveLayer().Patterns().size(), 2u);
}

TEST(PatternLayerTest, AttractionSnapsToPatternPinsFirst) {
    CVemoDoc doc;
    doc.SetSnapMode(SnapRemarkable);
    doc.ActiveLayer().AddPattern(Line(5, {0, -1000}, {400, -1000}));
    // The line's pins are 100 apart along x, and (200, -1000) is the nearest to the pointer.
    EXPECT_EQ(AttractPoint(doc, {190, -1030}), (Point{200, -1000}));
    auto t = std::make_unique<CVemoThread>(2);
    t->AddPin(CPin(200, -1000, 0, 0, false));
    t->AddPin(CPin(210, -1010, 0, 0, false));
    doc.ActiveLayer().AddThread(std::move(t));
    // The thread's pins count for attraction only once the derived marks are rebuilt.
    doc.RebuildDerivedMarks();
    EXPECT_EQ(AttractPoint(doc, {205, -1004}), (Point{200, -1000}));  // a tie: the pattern wins
}

}  // namespace
}  // namespace vemo
