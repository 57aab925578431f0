// Zones, tallies, monogram and text: geometry, point operations, drawing on the recording
// context, and the layer operations that reach them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/document.h"
#include "model/inset_vertex.h"
#include "model/layer_operations.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "model/thread_set_operations.h"
#include "render/recording_dc.h"
#include "render/region.h"

namespace vemo {
namespace {

// Builds a fresh T when no element is passed, or extends the given one, appending each point in
// order as a CPin whose remaining arguments are zero and false; the element is returned so tests
// can build and use it in one expression.
template <class T = CVemoFiller>
std::unique_ptr<T> With(std::initializer_list<Point> pts, std::unique_ptr<T> e = nullptr) {
    if (!e) e = std::make_unique<T>();
    for (Point p : pts) e->AddPoint(CPin(p.x, p.y, 0, 0, false));
    return e;
}

// Clockwise with y up, ending on its first point.
const std::initializer_list<Point> kClockwiseSquare = {
    {0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
// The same corners visited in the opposite order, so the band falls outside it.
const std::initializer_list<Point> kCounterClockwiseSquare = {
    {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};

// Orders by x, then y, so band comparisons ignore which vertex the inset starts from and which way
// it runs; for example {{8, 92}, {8, 8}} becomes {{8, 8}, {8, 92}}.
std::vector<Point> Sorted(std::vector<Point> v) {
    std::sort(v.begin(), v.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return v;
}

// The third case has four corners but only three band points, because both copies of the doubled
// corner are dropped. The rule behind this test is the side of travel: with y up, right of a
// clockwise outline is inside, so each corner moves 8 inward, 0 to 8 and 100 to 92, while the
// counter-clockwise square's band moves 8 outward, to -8 and 108.
TEST(FillerGeometryTest, TheBandLiesEightUnitsToTheRightOfTravel) {
    struct Case {
        std::initializer_list<Point> outline;
        std::vector<Point> band;
    } cases[] = {
        {kClockwiseSquare, {{8, 8}, {8, 92}, {92, 8}, {92, 92}}},
        {kCounterClockwiseSquare, {{-8, -8}, {-8, 108}, {108, -8}, {108, 108}}},
        // A repeated point and a straight-through vertex are left out without error.
        // (The doubled corner loses both of its copies.)
        {{{0, 0}, {0, 50}, {0, 100}, {100, 100}, {100, 100}, {100, 0}, {0, 0}},
         {{8, 8}, {8, 92}, {92, 8}}},
    };
    for (const Case& c : cases) {
        auto zone = With(c.outline);
        EXPECT_EQ(Sorted(InsetBand(zone->Points(), CVemoFiller::kBandInset)), Sorted(c.band));
    }
    // Coincident previous and current points give no band vertex.
    EXPECT_FALSE(InsetVertex({0, 0}, {0, 0}, {5, 5}, 8).retained);
    // Three points on one line give no band vertex either: this is the straight-through case of
    // the table above.
    EXPECT_FALSE(InsetVertex({0, 0}, {0, 5}, {0, 10}, 8).retained);
}

// The drawn band of a Mat zone: the white polygon of the outline, then the band filled black.
TEST(FillerGeometryTest, AMatZoneDrawsItsBlankThenItsBand) {
    auto zone = With(kClockwiseSquare);
    RecordingDC dc;
    // As exercised here and below, the arguments are whether the zone is active, whether handles
    // are drawn, and the colour used when it is not active.
    zone->Draw(dc, true, false, Rgb(191, 191, 191));
    // OfKind keeps only the recorded calls of one kind, in the order they were made.
    const auto polygons = dc.OfKind(DrawKind::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    // The blank has a null pen, so only its white fill shows.
    EXPECT_EQ(polygons[0].pen.style, PenStyle::Null);
    EXPECT_EQ(polygons[0].brush, kWhiteBrush);
    EXPECT_EQ(polygons[1].pen, Pen::Solid(2, 0));
    EXPECT_EQ(polygons[1].brush, Brush::Solid(0));
    EXPECT_EQ(Sorted(polygons[1].points), Sorted({{8, 8}, {8, 92}, {92, 8}, {92, 92}}));
    // The context is left with the black pen current once the zone is drawn.
    EXPECT_EQ(dc.CurrentPen(), kBlackPen);

    // Grille: a white band; inactive: the disabled colour; handles: 5-pixel squares.
    zone->SetZoneType(kFillerGrille);
    // Clearing drops the earlier records, so indices count from this call only.
    dc.Clear();
    zone->Draw(dc, false, true, Rgb(191, 191, 191));
    EXPECT_EQ(dc.OfKind(DrawKind::Polygon)[1].brush, kWhiteBrush);
    EXPECT_EQ(dc.OfKind(DrawKind::Polygon)[1].pen.color, Rgb(191, 191, 191));
    // One handle for each stored point: the clockwise square has five, since its closing point
    // repeats the first.
    EXPECT_EQ(dc.OfKind(DrawKind::Rectangle).size(), 5u);
}

// Mirrors reverse the order, and a map that turns the outline over reverses it too: the band
// stays inside.
TEST(FillerGeometryTest, MirrorsAndTurningMapsKeepTheBandInside) {
    // A band point must lie strictly inside the bounds. Rect here is left, top, right, bottom with
    // y up, so top is the larger y, as {0, 100, 150, 0} below shows.
    const auto inside = [](const CVemoFiller& f) {
        const Rect b = f.GetBoundRect();
        for (Point p : InsetBand(f.Points(), 8))
            if (p.x <= b.left || p.x >= b.right || p.y >= b.top || p.y <= b.bottom) return false;
        return true;
    };
    auto zone = With({{0, 0}, {0, 100}, {150, 100}, {150, 0}, {0, 0}});
    zone->MirrorVertical();
    EXPECT_TRUE(inside(*zone));
    // Mirroring about the zone's own bounds leaves those bounds where they were.
    EXPECT_EQ(zone->GetBoundRect(), (Rect{0, 100, 150, 0}));
    zone->MirrorHorizontal();
    EXPECT_TRUE(inside(*zone));
    zone->Rotate90();
    EXPECT_TRUE(inside(*zone));
    // A mirror reached through the generic point operation, about a point outside the zone.
    zone->ApplyPointOperation(kMirrorVertical, {500, 0}, 0, 0);
    EXPECT_TRUE(inside(*zone));
    // Negating x turns the outline over without calling a mirror method, so MapPoints itself must
    // keep the band inside.
    zone->MapPoints([](Point p) { return Point{-p.x, p.y}; });
    EXPECT_TRUE(inside(*zone));
    // A plain shift keeps the turning direction, so the point order must not be reversed again.
    zone->MapPoints([](Point p) { return Point{p.x + 10, p.y}; });
    EXPECT_TRUE(inside(*zone));
}

TEST(FillerGeometryTest, RotateTurnsAQuarterAboutTheCentreOfTheBounds) {
    auto zone = With({{0, 0}, {200, 0}, {200, 100}});
    // Each offset (dx, dy) from the centre becomes (-dy, dx). For example, (0, 0) is (-100, -50)
    // off the centre and lands (50, -100) off it, at (150, -50): a quarter turn counter-clockwise
    // with y up.
    zone->Rotate90();  // centre (100, 50)
    EXPECT_EQ(zone->Positions(), (std::vector<Point>{{150, -50}, {150, 150}, {50, 150}}));
}

TEST(FillerGeometryTest, DraggingFollowsTheSnapMode) {
    CVemoDoc doc;
    auto zone = With({{13, -17}, {113, -17}, {113, -117}});
    doc.SetSnapMode(SnapNone);
    // Without snapping every point moves by exactly the drag: (13, -17) + (21, -4) = (34, -21).
    zone->Move({0, 0}, {21, -4}, doc);
    EXPECT_EQ(zone->Positions(), (std::vector<Point>{{34, -21}, {134, -21}, {134, -121}}));
    doc.SetSnapMode(SnapCanvas);
    // With canvas snapping the first point lands where the canvas attraction leaves it unchanged,
    // and the other points keep their 100-unit offsets from it, so the shape moves as one piece.
    zone->Move({0, 0}, {3, 2}, doc);
    const Point first = zone->GetPoint(0).Position();
    EXPECT_EQ(LayerCanvas(doc.ActiveLayer(), doc.Origin()).Attract(first), first);
    EXPECT_EQ(zone->GetPoint(1).x - first.x, 100);
    EXPECT_EQ(zone->GetPoint(2).y - first.y, -100);
}

TEST(FillerGeometryTest, HitToleranceFollowsTheZoom) {
    // The tolerance shrinks as the zoom grows: 40 at 25, 10 at 100, and 1 at 800.
    EXPECT_EQ(HandleTolerance(25), 40);
    EXPECT_EQ(HandleTolerance(100), 10);
    EXPECT_EQ(HandleTolerance(800), 1);
    auto zone = With({{0, 0}, {100, 0}, {100, 100}});
    // (140, 40) is 40 off point 1 on each axis, about 56.6 in a straight line, yet it hits, so the
    // tolerance applies per axis.
    EXPECT_EQ(zone->HitTestPoint({140, 40}, HandleTolerance(25)), 1);
    EXPECT_EQ(zone->HitTestPoint({101, 101}, HandleTolerance(800)), 2);
    EXPECT_EQ(zone->HitTestPoint({102, 100}, HandleTolerance(800)), kNoPointHit);
    // The triangle lies below the diagonal from (0, 0) to (100, 100): (90, 10) is under it and
    // (10, 90) is above it.
    EXPECT_TRUE(zone->PtInZone({90, 10}));
    EXPECT_FALSE(zone->PtInZone({10, 90}));
    // A single point encloses nothing, not even itself.
    EXPECT_FALSE(With({{0, 0}})->PtInZone({0, 0}));
}

TEST(FillerGeometryTest, PointEdits) {
    auto zone = With({{0, 0}, {100, 0}, {100, 100}});
    // (103, 2) is within 10 of point 1, so a copy at the given position is inserted right after
    // that point.
    EXPECT_TRUE(zone->DuplicatePoint({103, 2}, 10));
    EXPECT_EQ(zone->Positions(), (std::vector<Point>{{0, 0}, {100, 0}, {103, 2}, {100, 100}}));
    EXPECT_FALSE(zone->DuplicatePoint({500, 500}, 10));
    zone->DeletePoint(0);
    // An index past the end appends the point.
    zone->InsertPoint(99, {7, 7});
    // The bounds are recomputed before being checked: 7 to 103 across, 0 to 100 up.
    zone->RecalcBoundRect();
    EXPECT_EQ(zone->Positions(), (std::vector<Point>{{100, 0}, {103, 2}, {100, 100}, {7, 7}}));
    EXPECT_EQ(zone->GetBoundRect(), (Rect{7, 100, 103, 0}));
}

// ---- Tallies ----

TEST(TallyGeometryTest, ButtonRadiusGrowsByFivePerThickness) {
    for (int t : {0, 1, 6, 15}) {
        auto b = With<CPointEspritBouton>({{1000, -1000}});
        b->SetThickness(t);
        // For example t = 6 gives r = 53, so the bounds run from 947 to 1053 across.
        const int r = 23 + 5 * t;
        EXPECT_EQ(b->GetBoundRect(), (Rect{1000 - r, -1000 + r, 1000 + r, -1000 - r}));
        RecordingDC dc;
        b->Draw(dc, true, false, 0);
        EXPECT_EQ(dc.OfKind(DrawKind::Ellipse).size(), 2u);
        const auto hatches = dc.Lines();
        ASSERT_EQ(hatches.size(), 9u);
        // The middle hatch of the nine starts 3 units inside the left edge, at the centre's
        // height.
        EXPECT_EQ(hatches[4].from, (Point{1000 - (r - 3), -1000}));  // the middle chord
        EXPECT_TRUE(b->PtInZone({1000 + r - 2, -1000}));
        // On the diagonal (r - 2, r - 2) is about 1.41 (r - 2) from the centre, more than r for
        // every r here, so the hit test is round rather than a box.
        EXPECT_FALSE(b->PtInZone({1000 + r - 2, -1000 + r - 2}));
    }
}

// Across its axis the oval reaches 10 template units scaled by L / D, D = (32 - 5t) x 2.
TEST(TallyGeometryTest, OvalWidthFollowsTheThickness) {
    struct Case {
        int thickness;
        int halfWidth;
    } cases[] = {{0, 100}, {4, 266}, {6, 1600}, {9, 1600}};  // past 6 it stays at 6
    for (const Case& c : cases) {
        auto o = With<CPointEspritOvale>({{0, 0}, {640, 0}});
        o->SetThickness(c.thickness);
        EXPECT_EQ(o->GetBoundRect(), (Rect{0, c.halfWidth, 640, -c.halfWidth})) << c.thickness;
    }
    // Two coincident points give a zero length, and nothing is drawn.
    auto flat = With<CPointEspritOvale>({{5, 5}, {5, 5}});
    RecordingDC dc;
    flat->Draw(dc, true, true, 0);
    EXPECT_TRUE(dc.Records().empty());
}

TEST(TallyGeometryTest, TriangleOutlineIsInsideWhenClockwise) {
    auto cw = With<CPointEspritTriangle>({{0, 0}, {0, 300}, {300, 0}});
    auto ccw = With<CPointEspritTriangle>({{0, 0}, {300, 0}, {0, 300}});
    TallyFigure in, out;
    // Figure fills the outline and hatches and reports whether the shape could be built.
    ASSERT_TRUE(cw->Figure(in));
    ASSERT_TRUE(ccw->Figure(out));
    // Clockwise with y up puts the outline 4 units inside the corner; the counter-clockwise
    // triangle gets it 4 units outside.
    EXPECT_EQ(in.outline[0], (Point{4, 4}));
    EXPECT_EQ(out.outline[0], (Point{-4, -4}));
    EXPECT_EQ(in.hatches.size(), 10u);
    // After "Rotation" the hatches run parallel to another side.
    const auto first = in.hatches[0];
    // RotateOrder changes which side the hatches run parallel to.
    cw->RotateOrder();
    TallyFigure turned;
    cw->Figure(turned);
    EXPECT_NE(turned.hatches[0], first);
}

TEST(TallyGeometryTest, AShapeWithoutItsPointsDrawsNothing) {
    // Three of the square's four points: it draws nothing until the fourth arrives.
    auto square = With<CPointEspritCarre>({{0, 0}, {0, 100}, {100, 100}});
    RecordingDC dc;
    square->Draw(dc, true, true, 0);
    EXPECT_TRUE(dc.Records().empty());
    square->AddPoint(CPin(100, 0, 0, 0, false));
    square->Draw(dc, true, false, 0);
    EXPECT_EQ(dc.OfKind(DrawKind::Polyline).size(), 1u);  // the eraser pass
    EXPECT_EQ(dc.OfKind(DrawKind::Polygon).size(), 1u);
    // Lines counts the sides of the polyline as well as the hatch lines.
    EXPECT_EQ(dc.Lines().size(), 4u + 11u);  // the eraser polyline's sides, then the hatches
    auto diamond = With<CPointEspritLosange>({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    TallyFigure f;
    diamond->Figure(f);
    EXPECT_EQ(f.hatches.size(), 22u);
}

TEST(TallyGeometryTest, CrescentThicknessPullsTheInnerCurveToTheChord) {
    auto c = With<CPointEspritCroissant>({{0, 0}, {100, 100}, {200, 0}});
    TallyFigure f;
    c->SetThickness(10);
    ASSERT_TRUE(c->Figure(f));
    ASSERT_EQ(f.outline.size(), 5u);
    EXPECT_EQ(f.outline[3].y, 0);  // on the chord
    c->SetThickness(0);
    c->Figure(f = {});
    EXPECT_EQ(f.outline[3], f.outline[1]);  // a sliver
    EXPECT_EQ(f.hatches.size(), 10u);
    // Three equal points build no figure, and no hit is found either.
    auto degenerate = With<CPointEspritCroissant>({{5, 5}, {5, 5}, {5, 5}});
    EXPECT_FALSE(degenerate->Figure(f = {}));
    EXPECT_FALSE(degenerate->PtInZone({5, 5}));
}

// ---- Monogram and text ----

TEST(MarkGeometryTest, MonogramSpansHalfItsTemplatePerSize) {
    for (int size : {1, 10}) {
        auto m = With<CMonogramme>({{100, -100}});
        m->SetThickness(size);
        RecordingDC dc;
        m->Draw(dc, true, false, 0);
        const auto polygons = dc.OfKind(DrawKind::Polygon);
        // The first polygon has 37 points, spans 19 x size across and 13 x size up, and sits with
        // the point at its bottom left. For size 10 that is 190 by 130, while the whole bound is
        // twice that, 380 by 260.
        ASSERT_EQ(polygons.size(), 3u);
        EXPECT_EQ(polygons[0].points.size(), 37u);
        EXPECT_EQ(PolygonRegion(polygons[0].points).Bounds(),
                  (Rect{100, -100 + 13 * size, 100 + 19 * size, -100}));
        EXPECT_EQ(m->GetBoundRect(), (Rect{100, -100 + 26 * size, 100 + 38 * size, -100}));
    }
}

TEST(MarkGeometryTest, OrientationFollowsThePointOperations) {
    auto m = With<CMonogramme>({{0, 0}});
    // Three quarter turns and one turn back leave two, so each quarter turn adds 90 and the result
    // is 180.
    for (int i = 0; i < 3; ++i) m->ApplyPointOperation(kQuarterTurn, {0, 0}, 0, 0);
    m->ApplyPointOperation(kQuarterTurnBack, {0, 0}, 0, 0);
    EXPECT_EQ(m->Orientation(), 180);
    m->SetOrientation(300);
    // 300 + 90 = 390 wraps to 30.
    m->ApplyPointOperation(kQuarterTurn, {0, 0}, 0, 0);
    EXPECT_EQ(m->Orientation(), 30);
    // The mirror about x = 50 moves (0, 0) to (100, 0) and leaves the orientation alone.
    m->ApplyPointOperation(kMirrorVertical, {50, 0}, 0, 0);
    EXPECT_EQ(m->Orientation(), 30);
    EXPECT_EQ(m->GetPoint(0).Position(), (Point{100, 0}));
    // With these arguments the orientation drops by 45: 30 - 45 = -15, which wraps to 345.
    m->ApplyPointOperation(kRotate, {100, 0}, 45, 1);
    EXPECT_EQ(m->Orientation(), 345);
    m->SetOrientation(270);
    // 270 + 90 reads back as 360 here, not 0, unlike the wrap of 390 to 30 above. The single point
    // is its own centre, so it stays put.
    m->Rotate90();
    EXPECT_EQ(m->Orientation(), 360);
    EXPECT_EQ(m->GetPoint(0).Position(), (Point{100, 0}));
}

TEST(MarkGeometryTest, TextBoxTurnsWithItsOrientation) {
    auto t = With<CText>({{1000, -1000}});
    // Until drawn, the box is the default 20 x 20 extent.
    EXPECT_EQ(t->GetBoundRect(), (Rect{1000, -1000, 1020, -1020}));
    RecordingDC dc;
    t->Draw(dc, true, false, 0);
    const auto texts = dc.OfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.height, 40);  // size 2
    EXPECT_EQ(texts[0].points[0], (Point{1000, -1000}));
    EXPECT_EQ(texts[0].bkMode, BkMode::Transparent);
    // The extent is 5 x 20 = 100 wide and 40 high, and the point is the box's top left with y up.
    const Size e = t->Extent();  // "Texte": 5 characters of half the height
    EXPECT_EQ(e, (Size{100, 40}));
    EXPECT_EQ(t->GetBoundRect(), (Rect{1000, -1000, 1100, -1040}));
    // At 90 degrees the box runs up by its width and right by its height, and the text is
    // drawn turning the same way.
    t->SetOrientation(90);
    // The unturned box contained (1050, -1020), but the turned box spans only 1000 to 1040 across
    // and -1000 to -900 up, so that point now misses.
    EXPECT_EQ(t->GetBoundRect(), (Rect{1000, -900, 1040, -1000}));
    EXPECT_TRUE(t->PtInZone({1020, -950}));
    EXPECT_FALSE(t->PtInZone({1050, -1020}));
    dc.Clear();
    t->Draw(dc, false, true, Rgb(191, 191, 191));
    // The escapement is in tenths of a degree: 90 degrees gives 900.
    EXPECT_EQ(dc.OfKind(DrawKind::Text)[0].font.escapement, 900);
    EXPECT_EQ(dc.OfKind(DrawKind::Text)[0].textColor, Rgb(191, 191, 191));
    EXPECT_EQ(dc.OfKind(DrawKind::Polyline).size(), 1u);
}

// ---- Layer operations ----

std::unique_ptr<CVemoDoc> DocWithFillers() {
    // An active layer with one thread of two pins, a triangular zone, and a button tally at (640,
    // -640) that lies outside the triangle.
    auto doc = std::make_unique<CVemoDoc>();
    CLayer& layer = doc->ActiveLayer();
    auto thread = std::make_unique<CVemoThread>(2);
    thread->AddPin(CPin(500, -500, 0, 0, false));
    thread->AddPin(CPin(700, -700, 0, 0, false));
    layer.AddThread(std::move(thread));
    layer.AddFiller(With({{500, -500}, {500, -600}, {600, -600}}));
    layer.AddFiller(With<CPointEspritBouton>({{640, -640}}));
    return doc;
}

TEST(FillerLayerTest, LayerOperationsReachZonesAndTallies) {
    auto doc = DocWithFillers();
    CLayer& layer = doc->ActiveLayer();
    // Every zone and tally point moves by (10, -20): (500, -500) to (510, -520), and (640, -640)
    // to (650, -660).
    TranslateLayer(layer, {0, 0}, {10, -20});
    EXPECT_EQ(layer.Fillers()[0]->GetPoint(0).Position(), (Point{510, -520}));
    EXPECT_EQ(layer.Tallies()[0]->GetPoint(0).Position(), (Point{650, -660}));
    // With 50 and 100 the zone's 100-unit span across becomes 200, as a scale of 100 / 50 would
    // give.
    RescaleLayer(layer, 50, 100);
    EXPECT_EQ(layer.Fillers()[0]->GetPoint(2).x - layer.Fillers()[0]->GetPoint(0).x, 200);

    ASSERT_TRUE(DuplicateActiveLayer(*doc));
    EXPECT_EQ(doc->ActiveLayer().Fillers().size(), 1u);
    EXPECT_EQ(doc->ActiveLayer().Tallies().size(), 1u);
    // The duplicate holds its own tally object, not a pointer shared with layer 0.
    EXPECT_NE(doc->ActiveLayer().Tallies()[0].get(), doc->Layer(0).Tallies()[0].get());
    // Merging adds the active layer's contents to layer 0, doubling each count there.
    ASSERT_TRUE(MergeActiveLayer(*doc));
    EXPECT_EQ(doc->Layer(0).Fillers().size(), 2u);
    EXPECT_EQ(doc->Layer(0).Tallies().size(), 2u);
}

TEST(FillerLayerTest, UndoRestoresZonesAndTallies) {
    auto doc = DocWithFillers();
    CLayer& layer = doc->ActiveLayer();
    // This first call marks the state that Undo below returns to.
    doc->DocumentChanged();
    layer.Fillers()[0]->MoveBy(5, 5);
    // One removal call serves both lists: here it takes the tally.
    layer.RemoveFiller(layer.Tallies()[0].get());
    doc->DocumentChanged();
    EXPECT_TRUE(layer.Tallies().empty());
    ASSERT_TRUE(doc->Undo());
    ASSERT_EQ(layer.Tallies().size(), 1u);
    EXPECT_EQ(layer.Fillers()[0]->GetPoint(0).Position(), (Point{500, -500}));
}

TEST(FillerLayerTest, LookUpMarksAndCompensationSeeTallies) {
    auto doc = DocWithFillers();
    CLayer& layer = doc->ActiveLayer();
    // The tally is asked first, then the zone.
    EXPECT_EQ(layer.FillerAt({640, -640}), layer.Tallies()[0].get());
    // (520, -580) is under the hypotenuse y = -x, inside the triangle, and far from the button.
    EXPECT_EQ(layer.FillerAt({520, -580}), layer.Fillers()[0].get());
    EXPECT_EQ(layer.FillerAt({900, -900}), nullptr);
    doc->RebuildDerivedMarks();
    EXPECT_NE(doc->Marks().Find({640, -640}), nullptr);  // the tally's point
    // (600, -600) is a zone vertex, which shows that zone points add no marks.
    EXPECT_EQ(doc->Marks().Find({600, -600}), nullptr);  // zones take no part

    layer.Tallies()[0]->SetPoint(0, {703, -697});
    CompensateLayer(layer);
    // Compensation moves the tally point from (703, -697) to (701, -698), closer on both axes to
    // the thread pin at (700, -700).
    EXPECT_EQ(layer.Tallies()[0]->GetPoint(0).Position(), (Point{701, -698}));
}

}  // namespace
}  // namespace vemo
