/*
 * Tests RecordingDC, a device context that records drawing calls instead of rendering them. A
 * helper sets up the same window and viewport mapping a view uses. Parameterised cases then check
 * point conversion both ways at several zooms and scrolls, including how halves round. Further
 * tests cover the window origin, size conversion, refusal of zero extents, and the clip box in
 * logical units. They also check pen and brush selection stamped onto each record, the segments
 * gathered from LineTo and Polyline, and the text state captured by TextOut.
 */
#include "render/recording_dc.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vemo {
namespace {

// The view's mapping: one unit is 0.1 mm at 100 %, y up, scrolled by `scroll` device pixels.
void MapLikeView(DeviceContext& dc, int zoom, Point scroll = {}) {
    const Size page{2100, 2970};
    dc.SetWindowExt(page);
    // At 10 pixels per millimetre, 2100 * pixels / (10 * mm) is 2100 and the y term is -2970, so
    // at 100 % one unit is one pixel with y flipped; zoom 50 gives 1050 and -1485. The zoom is
    // applied only after the integer division.
    dc.SetViewportExt({page.cx * dc.HorizontalPixels() / (10 * dc.HorizontalSizeMm()) * zoom / 100,
                       page.cy * dc.VerticalPixels() / (-10 * dc.VerticalSizeMm()) * zoom / 100});
    // Negating the scroll shifts the device origin, so device = logical * scale - scroll: at 100 %
    // with scroll (300, 40), logical (350, -50) maps to (50, 10).
    dc.SetViewportOrg({-scroll.x, -scroll.y});
}

struct MappingCase {
    const char* name;
    int zoom;
    Point scroll;
    Point logical;
    Point device;     // LPtoDP(logical)
    Point backAgain;  // DPtoLP(device): rounding may not return the same point
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

class MappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(MappingTest, ConvertsBothWays) {
    const MappingCase& c = GetParam();
    RecordingDC dc;  // 10 pixels per millimetre
    MapLikeView(dc, c.zoom, c.scroll);
    EXPECT_EQ(dc.LPtoDP(c.logical), c.device);
    // At 25 %, 7 * 0.25 = 1.75 rounds to 2, and 2 converted back gives 8, not 7.
    EXPECT_EQ(dc.DPtoLP(c.device), c.backAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, MappingTest,
    testing::Values(
        MappingCase{"Origin", 100, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        MappingCase{"PageCorner", 100, {0, 0}, {2100, -2970}, {2100, 2970}, {2100, -2970}},
        MappingCase{"Scrolled", 100, {300, 40}, {350, -50}, {50, 10}, {350, -50}},
        // Halves round away from zero, both ways.
        MappingCase{"HalfSizeRoundsAwayFromZero", 50, {0, 0}, {101, -201}, {51, 101}, {102, -202}},
        MappingCase{"HalfSizeNegative", 50, {0, 0}, {-101, 201}, {-51, -101}, {-102, 202}},
        MappingCase{"FourTimesScrolled", 400, {1000, 0}, {300, -3}, {200, 12}, {300, -3}},
        MappingCase{"QuarterSize", 25, {0, 0}, {7, -7}, {2, 2}, {8, -8}}),
    [](const auto& info) { return info.param.name; });

TEST(Mapping, WindowOriginShiftsLogicalSpace) {
    RecordingDC dc;
    dc.SetWindowOrg({1000, 500});
    dc.SetWindowExt({10, 10});
    dc.SetViewportExt({20, -20});
    EXPECT_EQ(dc.LPtoDP(Point{1000, 500}), (Point{0, 0}));
    EXPECT_EQ(dc.LPtoDP(Point{1001, 499}), (Point{2, 2}));
    // (-4, 6) is divided by the scales 2 and -2 to give (-2, -3), and the window origin is then
    // added, giving (998, 497).
    EXPECT_EQ(dc.DPtoLP(Point{-4, 6}), (Point{998, 497}));
}

TEST(Mapping, SizesKeepTheirSignAndUseMagnitudes) {
    RecordingDC dc;
    MapLikeView(dc, 400);  // 4 device pixels per unit, y flipped
    // Sizes use the magnitude of the scale, so y is not flipped: 5 / 4 = 1.25 rounds to 1, 6 / 4 =
    // 1.5 rounds to 2, and the input's own sign is kept.
    EXPECT_EQ(dc.DPtoLP(Size{5, 5}), (Size{1, 1}));
    EXPECT_EQ(dc.DPtoLP(Size{6, -6}), (Size{2, -2}));
    EXPECT_EQ(dc.LPtoDP(Size{3, -3}), (Size{12, -12}));
}

TEST(Mapping, ZeroExtentIsRefused) {
    RecordingDC dc;
    MapLikeView(dc, 100);
    // A zero extent on either axis is rejected and leaves the previous mapping in force, as the
    // next two checks show.
    EXPECT_FALSE(dc.SetWindowExt({0, 10}));
    EXPECT_FALSE(dc.SetViewportExt({10, 0}));
    EXPECT_EQ(dc.GetWindowExt(), (Size{2100, 2970}));
    EXPECT_EQ(dc.LPtoDP(Point{10, -10}), (Point{10, 10}));
}

TEST(ClipBox, IsTheDeviceClipInDocumentUnitsAndFollowsTheMapping) {
    RecordingDC dc;
    dc.SetDeviceClip({0, 0, 800, 600});
    MapLikeView(dc, 100, {100, 50});
    EXPECT_EQ(dc.GetClipBox(), (Rect{100, -50, 900, -650}));  // top is the larger y

    MapLikeView(dc, 200, {100, 50});
    EXPECT_EQ(dc.GetClipBox(), (Rect{50, -25, 450, -325}));

    dc.SetDeviceClip({200, 100, 300, 200});
    // The box is the device clip put through DPtoLP: at 200 % with scroll (100, 50), device (300,
    // 200) becomes ((300 + 100) / 2, (200 + 50) / -2) = (200, -125).
    EXPECT_EQ(dc.GetClipBox(), (Rect{150, -75, 200, -125}));
}

TEST(Selection, ReturnsThePreviousObjectAndStampsEachCall) {
    RecordingDC dc;
    EXPECT_EQ(dc.CurrentPen(), kBlackPen);
    EXPECT_EQ(dc.CurrentBrush(), kWhiteBrush);

    const Pen red = Pen::Solid(4, Rgb(255, 0, 0));
    const Pen old = dc.SelectPen(red);
    const Brush oldBrush = dc.SelectBrush(kNullBrush);
    dc.Ellipse({0, 10, 20, -10});
    {
        const Pen inner = dc.SelectPen(Pen::Dotted(1, 0));
        dc.Rectangle({0, 0, 5, -5});
        // Restoring the saved pen returns the one it replaces, the dotted pen, and makes red
        // current again, which r[2] shows for the Polygon.
        EXPECT_EQ(dc.SelectPen(inner), Pen::Dotted(1, 0));
    }
    dc.Polygon({{0, 0}, {10, 0}, {5, 5}});
    EXPECT_EQ(dc.SelectPen(old), red);
    EXPECT_EQ(dc.SelectBrush(oldBrush), kNullBrush);
    dc.Rectangle({1, 1, 2, 2});

    const auto& r = dc.Records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, DrawKind::Ellipse);
    EXPECT_EQ(r[0].rect, (Rect{0, 10, 20, -10}));
    EXPECT_EQ(r[0].pen, red);
    EXPECT_EQ(r[0].brush, kNullBrush);
    EXPECT_EQ(r[1].pen, Pen::Dotted(1, 0));
    EXPECT_EQ(r[2].pen, red);
    // With both restorations done, the defaults are back, so the last Rectangle carries the black
    // pen and the white brush.
    EXPECT_EQ(r[3].pen, kBlackPen);
    EXPECT_EQ(r[3].brush, kWhiteBrush);
}

TEST(Lines, GathersLineToAndPolylineSegmentsWithTheirPens) {
    RecordingDC dc;
    const Pen thick = Pen::Solid(4, Rgb(0, 0, 255));
    dc.SelectPen(thick);
    dc.MoveTo({0, 0});
    dc.LineTo({10, 0});
    dc.MoveTo({20, 0});  // a move draws nothing
    dc.LineTo({20, -10});
    EXPECT_EQ(dc.GetCurrentPosition(), (Point{20, -10}));
    dc.SelectPen(kBlackPen);
    dc.SetRop2Not(true);
    dc.Polyline({{1, 1}, {2, 2}, {3, 1}});
    dc.Polyline({{9, 9}});  // a single point draws nothing
    // Polygon edges are not gathered into Lines(), so the expected list ends with the polyline's
    // two segments.
    dc.Polygon({{0, 0}, {5, 0}, {5, 5}});

    // The last field is the SetRop2Not state in force when the segment was drawn.
    const std::vector<Segment> expected{{{0, 0}, {10, 0}, thick, false},
                                        {{20, 0}, {20, -10}, thick, false},
                                        {{1, 1}, {2, 2}, kBlackPen, true},
                                        {{2, 2}, {3, 1}, kBlackPen, true}};
    EXPECT_EQ(dc.Lines(), expected);
    EXPECT_EQ(dc.GetCurrentPosition(), (Point{20, -10}));  // polylines leave it alone
}

TEST(Text, RecordsTheFontAndTextStateInForce) {
    RecordingDC dc;
    Font title;
    title.height = 50;
    title.escapement = 900;
    title.weight = 500;
    title.faceName = "Times New Roman";
    const Font old = dc.SelectFont(title);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(Rgb(191, 191, 191));
    dc.TextOut({200, 100}, "Carte n° 1");
    // Restoring the previous font after TextOut leaves the record unchanged; it keeps the title
    // font.
    dc.SelectFont(old);

    const auto texts = dc.OfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Carte n° 1");
    EXPECT_EQ(texts[0].points, (std::vector<Point>{{200, 100}}));
    EXPECT_EQ(texts[0].font, title);
    EXPECT_EQ(texts[0].bkMode, BkMode::Transparent);
    EXPECT_EQ(texts[0].textColor, Rgb(191, 191, 191));
    EXPECT_EQ(dc.CurrentFont(), Font{});
}

}  // namespace
}  // namespace vemo
