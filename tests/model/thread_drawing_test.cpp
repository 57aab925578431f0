#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "model/point_ops.h"
#include "model/segment_clip.h"
#include "model/thread.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

constexpr ColorRef kGrey = Rgb(191, 191, 191);
constexpr ColorRef kBlue = Rgb(0, 0, 200);

// An A4 page on the 10-pixel-per-millimetre recording device: the clip box is the page.
struct PageDC : RecordingDC {
    PageDC() {
        SetWindowExt({2100, 2970});
        SetViewportExt({2100, -2970});
    }
};

struct P {
    int32_t x, y;
    uint32_t flags = 0;
    int32_t distance = 0;
};

CVemoThread MakeThread(int bobbins, std::initializer_list<P> pins, ColorRef colour = kBlue) {
    std::vector<CPin> stored;
    for (const P& p : pins) stored.push_back(CPin(p.x, p.y, p.flags, p.distance, false));
    CVemoThread t(bobbins, std::move(stored));
    t.SetColour(colour);
    return t;
}

std::vector<std::pair<Point, Point>> Ends(const std::vector<Segment>& lines) {
    std::vector<std::pair<Point, Point>> out;
    for (const Segment& s : lines) out.emplace_back(s.from, s.to);
    return out;
}

using Path = std::vector<std::pair<Point, Point>>;

TEST(ThreadDraw, FewerThanTwoPinsDrawNothing) {
    for (const CVemoThread& t : {MakeThread(2, {}), MakeThread(2, {{500, -500}})}) {
        PageDC dc;
        t.Draw(dc, true, kGrey);
        t.DrawHighlight(dc);
        EXPECT_TRUE(dc.Records().empty());
    }
}

TEST(ThreadDraw, PlainPathInThreadColourOrDisabledColourAndPenByBobbins) {
    struct Case {
        int bobbins;
        bool active;
        Pen pen;
    };
    for (const Case& c : {Case{2, true, Pen::Solid(2, kBlue)}, Case{4, true, Pen::Solid(4, kBlue)},
                          Case{2, false, Pen::Solid(2, kGrey)}}) {
        const CVemoThread t = MakeThread(c.bobbins, {{100, -100}, {200, -100}, {200, -300}});
        PageDC dc;
        const Pen before = dc.CurrentPen();
        t.Draw(dc, c.active, kGrey);
        const auto lines = dc.Lines();
        EXPECT_EQ(Ends(lines), (Path{{{100, -100}, {200, -100}}, {{200, -100}, {200, -300}}}));
        for (const Segment& s : lines) EXPECT_EQ(s.pen, c.pen);
        EXPECT_EQ(dc.CurrentPen(), before);
    }
}

TEST(ThreadDraw, MaskedSegmentsAndTheOldMaskedTypeOnlyMove) {
    const CVemoThread t = MakeThread(2, {{100, -100},
                                         {200, -100, CPin::kMaskedBit},
                                         {300, -100, kPinMaskedOld},
                                         {400, -100},
                                         {500, -100, CPin::kMaskedBit}});
    PageDC dc;
    t.Draw(dc, true, kGrey);
    EXPECT_EQ(Ends(dc.Lines()), (Path{{{300, -100}, {400, -100}}}));
}

// Arcs around B = (100, -500) between A = (0, -500) and C, radius 8 (distance 0) or 18
// (distance 2); the expected points are the truncated polar points of the formulas.
struct ArcCase {
    const char* name;
    Point c;
    uint32_t type;
    int32_t distance;
    std::vector<Point> arc;
};

void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

class ThreadArc : public testing::TestWithParam<ArcCase> {};

TEST_P(ThreadArc, GoesAroundThePin) {
    const ArcCase& k = GetParam();
    const CVemoThread t =
        MakeThread(2, {{0, -500}, {100, -500, k.type, k.distance}, {k.c.x, k.c.y}});
    PageDC dc;
    t.Draw(dc, true, kGrey);
    Path expected;
    Point from{0, -500};
    for (Point p : k.arc) {
        expected.push_back({from, p});
        from = p;
    }
    expected.push_back({from, k.c});
    EXPECT_EQ(Ends(dc.Lines()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Senses, ThreadArc,
    testing::Values(
        // Straight through (d = pi): both senses give one point, on opposite sides.
        ArcCase{"RightStraight", {200, -500}, kPinPassRight, 0, {{100, -492}}},
        ArcCase{"LeftStraight", {200, -500}, kPinPassLeft, 0, {{100, -508}}},
        ArcCase{"PicotLeftStraight", {200, -500}, kPinPicotLeft, 2, {{100, -482}}},
        ArcCase{"PicotRightStraight", {200, -500}, kPinPicotRight, 2, {{100, -518}}},
        // A quarter turn up (d = pi / 2): one point for the first sense, five for the second.
        ArcCase{"RightTurnUp", {100, -400}, kPinPassRight, 0, {{95, -495}}},
        ArcCase{"LeftTurnUp",
                {100, -400},
                kPinPassLeft,
                0,
                {{100, -508}, {103, -507}, {105, -505}, {107, -503}, {108, -500}}},
        // A quarter turn down (d = 3 pi / 2): the mirror image.
        ArcCase{"RightTurnDown",
                {100, -600},
                kPinPassRight,
                0,
                {{100, -492}, {103, -493}, {105, -495}, {107, -497}, {108, -500}}},
        ArcCase{"LeftTurnDown", {100, -600}, kPinPassLeft, 0, {{95, -505}}}),
    [](const auto& info) { return info.param.name; });

TEST(ThreadDraw, MaskedArcMovesToItsFirstPoint) {
    const CVemoThread t =
        MakeThread(2, {{0, -500}, {100, -500, kPinPassLeft | CPin::kMaskedBit}, {100, -400}});
    PageDC dc;
    t.Draw(dc, true, kGrey);
    EXPECT_EQ(Ends(dc.Lines()), (Path{{{100, -508}, {103, -507}},
                                      {{103, -507}, {105, -505}},
                                      {{105, -505}, {107, -503}},
                                      {{107, -503}, {108, -500}},
                                      {{108, -500}, {100, -400}}}));
}

TEST(ThreadDraw, ThreeBobbinsDrawLaddersWithRungsEveryHalfWidth) {
    // w = 8: rails 8 units either side, rungs every 8 units from A, 100 / 8 = 12 -> 13 rungs.
    const CVemoThread t = MakeThread(3, {{0, -500}, {100, -500}});
    PageDC dc;
    t.Draw(dc, true, kGrey);
    const auto lines = dc.Lines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], (Segment{{0, -492}, {100, -492}, Pen::Solid(2, kBlue)}));
    EXPECT_EQ(lines[1], (Segment{{0, -508}, {100, -508}, Pen::Solid(2, kBlue)}));
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(lines[2 + i], (Segment{{8 * i, -508}, {8 * i, -492}, kBlackPen})) << i;
}

// Along an oblique segment, rung i stands at A + (B - A) * i * w / length, each coordinate
// rounded toward zero, in all four directions; a repaint of part of the page draws a run of
// the same rungs.
TEST(ThreadDraw, ObliqueLadderRungsFallWhereTheirFractionOfTheSegmentFalls) {
    const Point a{1000, -1000};
    for (const Point b :
         {Point{1777, -1333}, Point{263, -1291}, Point{1311, -239}, Point{777, -97}}) {
        const CVemoThread t = MakeThread(3, {{a.x, a.y}, {b.x, b.y, 0, 1}});  // w = 13
        const int64_t w = 13, dx = b.x - a.x, dy = b.y - a.y;
        const int64_t length = SegmentLength(a, b);
        std::vector<Point> expected;  // the middle of each rung
        for (int64_t i = 0; i <= length / w; ++i)
            expected.push_back({static_cast<int32_t>(a.x + dx * i * w / length),
                                static_cast<int32_t>(a.y + dy * i * w / length)});
        for (const bool part : {false, true}) {
            PageDC dc;
            const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};  // device y = -y
            if (part) dc.SetDeviceClip({mid.x - 40, -mid.y - 40, mid.x + 40, -mid.y + 40});
            t.Draw(dc, true, kGrey);
            const auto lines = dc.Lines();
            std::vector<Point> rungs;
            for (size_t k = 2; k < lines.size(); ++k)
                rungs.push_back(
                    {(lines[k].from.x + lines[k].to.x) / 2, (lines[k].from.y + lines[k].to.y) / 2});
            ASSERT_FALSE(rungs.empty()) << b.x << "," << b.y;
            const auto at = std::find(expected.begin(), expected.end(), rungs.front());
            ASSERT_NE(at, expected.end()) << b.x << "," << b.y;
            EXPECT_TRUE(part ? at != expected.begin() && rungs.size() < expected.size()
                             : rungs.size() == expected.size());
            ASSERT_LE(rungs.size(), size_t(expected.end() - at));
            EXPECT_TRUE(std::equal(rungs.begin(), rungs.end(), at))
                << b.x << "," << b.y << (part ? " in part" : "");
        }
    }
}

TEST(ThreadDraw, LadderRungsOfAnInactiveLayerTakeTheDisabledColour) {
    const CVemoThread t = MakeThread(3, {{0, -500}, {0, -530, 0, 2}});  // w = 18: rungs 0, 18
    PageDC dc;
    t.Draw(dc, false, kGrey);
    const auto lines = dc.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (Segment{{18, -500}, {18, -530}, Pen::Solid(2, kGrey)}));
    EXPECT_EQ(lines[1], (Segment{{-18, -500}, {-18, -530}, Pen::Solid(2, kGrey)}));
    EXPECT_EQ(lines[2], (Segment{{-18, -500}, {18, -500}, Pen{PenStyle::Solid, 0, kGrey}}));
    EXPECT_EQ(lines[3], (Segment{{-18, -518}, {18, -518}, Pen{PenStyle::Solid, 0, kGrey}}));
}

TEST(ThreadDraw, LaddersOnlyForDirectPinsAndNotWhenMasked) {
    // Pin 1 is a closed pin: a plain segment. Pin 2 is masked: no ladder, and the pen stays at
    // pin 1. Pin 3 passes right of the path; the last segment is a ladder again.
    const CVemoThread t = MakeThread(3, {{0, -500},
                                         {100, -500, kPinClosed},
                                         {200, -500, CPin::kMaskedBit},
                                         {200, -600, kPinPassRight},
                                         {300, -600}});
    PageDC dc;
    t.Draw(dc, true, kGrey);
    const auto lines = dc.Lines();
    ASSERT_EQ(lines.size(), 4u + 13u);
    const Pen pen = Pen::Solid(2, kBlue);
    EXPECT_EQ(lines[0], (Segment{{0, -500}, {100, -500}, pen}));
    EXPECT_EQ(lines[1], (Segment{{100, -500}, {205, -595}, pen}));
    EXPECT_EQ(lines[2], (Segment{{200, -592}, {300, -592}, pen}));
    EXPECT_EQ(lines[3], (Segment{{200, -608}, {300, -608}, pen}));
}

TEST(ThreadDraw, MaskedLadderLeavesThePenAtTheLastDrawnPoint) {
    // The masked pin draws nothing, so the closed pin's plain segment starts where the walk
    // began, not at the masked pin; the last segment is a ladder (w = 8, 200 / 8 -> 26 rungs).
    const CVemoThread t = MakeThread(
        3, {{100, -100}, {400, -100, CPin::kMaskedBit}, {700, -300, kPinClosed}, {900, -300}});
    PageDC dc;
    t.Draw(dc, true, kGrey);
    const auto lines = dc.Lines();
    ASSERT_EQ(lines.size(), 1u + 2u + 26u);
    const Pen pen = Pen::Solid(2, kBlue);
    EXPECT_EQ(lines[0], (Segment{{100, -100}, {700, -300}, pen}));
    EXPECT_EQ(lines[1], (Segment{{700, -292}, {900, -292}, pen}));
    EXPECT_EQ(lines[2], (Segment{{700, -308}, {900, -308}, pen}));
}

TEST(ThreadDraw, PointDEspritFigure) {
    // A = (0, -500), B = (400, -500) of type 6, distance 0: L = 400, w = 8, k = 64; an entry
    // (t, s) lies at (10 t, +-(s x 400 / 64)) from A.
    const CVemoThread t = MakeThread(2, {{0, -500}, {400, -500, kPinEspritLink}, {500, -500}});
    PageDC dc;
    t.Draw(dc, true, kGrey);

    const auto outlines = dc.OfKind(DrawKind::Polyline);
    ASSERT_EQ(outlines.size(), 2u);
    const std::vector<Point> side1 = {{0, -500},   {20, -482},  {80, -457},
                                      {130, -444}, {200, -438}, {270, -444},
                                      {320, -457}, {380, -482}, {400, -500}};
    std::vector<Point> side2;
    for (Point p : side1) side2.push_back({p.x, -1000 - p.y});
    EXPECT_EQ(outlines[0].points, side1);
    EXPECT_EQ(outlines[1].points, side2);
    EXPECT_EQ(outlines[0].pen, Pen::Solid(2, kBlue));

    Path veins;
    for (auto [u, v] : {std::pair{170, 0}, {140, 31}, {100, 12}, {80, 31}}) {
        veins.push_back({{0, -500}, {u, -500 + v}});
        veins.push_back({{0, -500}, {u, -500 - v}});
    }
    for (auto [u, v] : {std::pair{230, 0}, {260, 31}, {300, 12}, {320, 31}}) {
        veins.push_back({{400, -500}, {u, -500 + v}});
        veins.push_back({{400, -500}, {u, -500 - v}});
    }
    const auto lineTos = dc.OfKind(DrawKind::LineTo);
    ASSERT_EQ(lineTos.size(), 17u);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ((std::pair{lineTos[i].points[0], lineTos[i].points[1]}), veins[i]) << i;
        EXPECT_EQ(lineTos[i].pen, Pen::Solid(1, kBlue));
    }
    // Then the path goes on from B.
    EXPECT_EQ(lineTos[16].points, (std::vector<Point>{{400, -500}, {500, -500}}));
    EXPECT_EQ(lineTos[16].pen, Pen::Solid(2, kBlue));
}

TEST(ThreadDraw, PinsOnTopOfEachOtherDrawNoLadderNorPointDEsprit) {
    // Possible in a stored file; the length is 0 and the figures have no direction. The path
    // goes on from the repeated pin.
    const CVemoThread ladder =
        MakeThread(3, {{0, -500}, {0, -500}, {0, -600, kPinClosed}, {0, -700}});
    const CVemoThread esprit = MakeThread(2, {{0, -500}, {0, -500, kPinEspritLink}, {0, -600}});
    for (const CVemoThread* t : {&ladder, &esprit}) {
        PageDC dc;
        t->Draw(dc, true, kGrey);
        EXPECT_TRUE(dc.OfKind(DrawKind::Polyline).empty());
        ASSERT_FALSE(dc.Lines().empty());
        EXPECT_EQ(dc.Lines().front(), (Segment{{0, -500}, {0, -600}, Pen::Solid(2, kBlue)}));
    }
}

TEST(ThreadHighlight, WidePlainPathIgnoringMasksLaddersAndEsprit) {
    const CVemoThread t = MakeThread(3, {{0, -500},
                                         {100, -500, CPin::kMaskedBit},
                                         {200, -500, kPinMaskedOld},
                                         {300, -500, kPinEspritLink},
                                         {400, -500, kPinPassRight},
                                         {500, -500, CPin::kMaskedBit}});
    PageDC dc;
    t.DrawHighlight(dc);
    const Pen pen = Pen::Solid(16, Rgb(128, 128, 255));
    const auto lines = dc.Lines();
    EXPECT_EQ(Ends(lines), (Path{{{0, -500}, {100, -500}},
                                 {{100, -500}, {200, -500}},
                                 {{200, -500}, {300, -500}},
                                 {{300, -500}, {400, -492}},
                                 {{400, -492}, {500, -500}}}));
    for (const Segment& s : lines) EXPECT_EQ(s.pen, pen);
    EXPECT_TRUE(dc.OfKind(DrawKind::Polyline).empty());
}

TEST(ThreadDraw, PiecesOutsideTheClipBoxAreSkippedWithoutChangingTheRest) {
    // Only the part of the page right of x = 1000 is repainted.
    const CVemoThread t = MakeThread(
        2, {{100, -500}, {200, -500, kPinPassRight}, {300, -500}, {1100, -500}, {1200, -500}});
    PageDC dc;
    dc.SetDeviceClip({1000, 0, 2100, 2970});
    t.Draw(dc, true, kGrey);
    EXPECT_EQ(Ends(dc.Lines()), (Path{{{300, -500}, {1100, -500}}, {{1100, -500}, {1200, -500}}}));
}

TEST(ThreadDraw, SkippedArcStillStartsTheNextVisiblePiece) {
    // The arc around (200, -500) lies outside the clip box; the line after it starts at the
    // arc's end, as it would if the arc had been drawn.
    const CVemoThread t = MakeThread(2, {{100, -500}, {200, -500, kPinPassRight}, {1200, -500}});
    PageDC dc;
    dc.SetDeviceClip({1000, 0, 2100, 2970});
    t.Draw(dc, true, kGrey);
    EXPECT_EQ(Ends(dc.Lines()), (Path{{{200, -492}, {1200, -500}}}));
}

// A thread whose pins all lie left of the repainted part (x >= 1000) is still drawn when its
// ink reaches in: around a pin of a large radius, or of a negative one (a stored file), along
// a ladder's rails, over a point d'esprit's lens. One that stays away draws nothing.
TEST(ThreadDraw, AThreadWhollyOutsideTheClipBoxIsDrawnWhereItsInkReachesIn) {
    struct Case {
        const char* name;
        int bobbins;
        std::initializer_list<P> pins;
        bool reaches;
    };
    const Case cases[] = {
        {"arc of a large radius",
         2,
         {{100, -500}, {950, -500, kPinPassRight, 10}, {100, -600}},
         true},
        {"arc of a negative radius",
         2,
         {{100, -500}, {950, -500, kPinPassLeft, -20}, {100, -600}},
         true},
        {"ladder rails", 3, {{985, -100}, {985, -900, 0, 2}}, true},
        {"point d'esprit", 2, {{900, -100}, {900, -400, kPinEspritLink, 6}, {900, -500}}, true},
        {"far away", 2, {{100, -500}, {500, -500, kPinPassRight, 10}, {100, -600}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CVemoThread t = MakeThread(c.bobbins, c.pins);
        PageDC whole;
        t.Draw(whole, true, kGrey);
        bool inked = false;  // a line of the unclipped drawing within the repaint's reach
        for (const Segment& s : whole.Lines())
            inked |= ClipSegmentRange(s.from.x, s.from.y, s.to.x, s.to.y, 995, -2970, 2100, 0)
                         .has_value();
        ASSERT_EQ(inked, c.reaches);
        PageDC dc;
        dc.SetDeviceClip({1000, 0, 2100, 2970});
        t.Draw(dc, true, kGrey);
        EXPECT_EQ(dc.Lines().empty(), !c.reaches);
    }
}

}  // namespace
}  // namespace vemo
