#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/document_drawing.h"
#include "model/draw_bounds.h"
#include "model/image.h"
#include "model/layer.h"
#include "model/layer_drawing.h"
#include "model/segment_clip.h"
#include "model/thread.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

constexpr ColorRef kGrey = Rgb(191, 191, 191);
constexpr ColorRef kBlue = Rgb(0, 0, 200);
constexpr ColorRef kRed = Rgb(200, 0, 0);

// An A4 page on the 10-pixel-per-millimetre recording device: the clip box is the page.
struct PageDC : RecordingDC {
    explicit PageDC(bool printing = false) : RecordingDC(kDefaultCaps, printing) {
        SetWindowExt({2100, 2970});
        SetViewportExt({2100, -2970});
    }
};

struct P {
    int32_t x, y;
    uint32_t flags = 0;
    int32_t distance = 0;
};

CVemoThread* AddThread(CLayer& layer, std::initializer_list<P> pins, ColorRef colour = kBlue) {
    std::vector<CPin> stored;
    for (const P& p : pins) stored.push_back(CPin(p.x, p.y, p.flags, p.distance, false));
    auto t = std::make_unique<CVemoThread>(2, std::move(stored));
    t->SetColour(colour);
    return layer.AddThread(std::move(t));
}

Rect Box(Point c, int32_t r) {
    return {c.x - r, c.y + r, c.x + r, c.y - r};
}

struct TitleCase {
    int orientation;
    Point anchor;
    int32_t escapement;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << "orientation " << c.orientation;
}

class TitleDrawing : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleDrawing, AnchorFollowsTheExtentsOfThePins) {
    // Pins span x 300..900 and y -1200..-400 over two layers.
    CVemoDoc doc;
    AddThread(doc.Layer(0), {{300, -400}, {900, -800}});
    EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>(2100, 2970)));
    AddThread(doc.Layer(1), {{600, -1200}, {500, -500}});
    doc.SetTitle("Carte #B");
    doc.SetTitleOrientation(GetParam().orientation);
    PageDC dc;
    DrawTitle(doc, dc);
    const auto texts = dc.OfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], GetParam().anchor);
    EXPECT_EQ(texts[0].text, "Carte 4 fuseaux ");
    EXPECT_EQ(texts[0].font.escapement, GetParam().escapement);
    EXPECT_EQ(texts[0].font.orientation, GetParam().escapement);
    EXPECT_EQ(texts[0].font.height, 50);
    EXPECT_EQ(texts[0].font.weight, 500);
    EXPECT_EQ(texts[0].font.faceName, "Times New Roman");
    EXPECT_EQ(dc.CurrentFont(), Font{});
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, TitleDrawing,
    testing::Values(TitleCase{0, {500, -300}, 0}, TitleCase{1, {1000, -600}, 900},
                    TitleCase{2, {700, -1300}, 1800}, TitleCase{3, {200, -1000}, -900},
                    TitleCase{7, {1000, -600}, 900}),  // unknown: as 1
    [](const auto& info) { return "Orientation" + std::to_string(info.param.orientation); });

TEST(TitleAnchorOfEmptyCard, EmptyCardAnchorStartsFromThePageAndZero) {
    CVemoDoc doc;  // right = 0, top = -2970
    EXPECT_EQ(TitleAnchor(doc), (Point{100, -3170}));
}

struct RadiusCase {
    uint32_t type;
    int32_t distance;
    int32_t radius;
};

TEST(PinMarks, RadiusByTypeAndDistance) {
    for (const RadiusCase& c : {RadiusCase{kPinDirect, 0, 6}, RadiusCase{kPinPassRight, 5, 6},
                                RadiusCase{kPinEspritLink, 4, 6}, RadiusCase{kPinPicotRight, 0, 8},
                                RadiusCase{kPinPicotRight, 2, 18}, RadiusCase{kPinPicotLeft, 1, 13},
                                RadiusCase{kPinDoublePicot, 0, 8}, RadiusCase{kPinClosed, 3, 23}}) {
        EXPECT_EQ(PinMarkRadius(CPin(0, 0, c.type, c.distance, false)), c.radius) << c.type;
    }
}

TEST(PinMarks, WhiteDiscsRingedForPicotsThenDarkDots) {
    CVemoDoc doc;
    AddThread(doc.Layer(0), {{100, -100}, {200, -100, kPinPicotRight, 2}, {300, -100}});
    doc.RebuildDerivedMarks();
    PageDC dc;
    dc.SelectPen(Pen::Solid(7, kRed));
    dc.SelectBrush(Brush::Solid(kRed));
    DrawPinMarks(doc, dc, dc.GetClipBox());
    const auto& r = dc.Records();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].rect, Box({100, -100}, 6));
    EXPECT_EQ(r[0].pen, kNullPen);
    EXPECT_EQ(r[1].rect, Box({200, -100}, 18));
    EXPECT_EQ(r[1].pen, Pen::Solid(2, 0));
    EXPECT_EQ(r[2].rect, Box({300, -100}, 6));
    EXPECT_EQ(r[2].pen, kWhitePen);  // the pen a ringed mark leaves behind
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i].brush, kWhiteBrush);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[3 + i].rect, Box({100 + 100 * i, -100}, 2));
        EXPECT_EQ(r[3 + i].pen, kBlackPen);
        EXPECT_EQ(r[3 + i].brush, kBlackBrush);
    }
    EXPECT_EQ(dc.CurrentPen(), Pen::Solid(7, kRed));
    EXPECT_EQ(dc.CurrentBrush(), Brush::Solid(kRed));
}

// The clip box ends at x = 1000. A large picot centred beyond it reaches into it and is redrawn
// there; the small mark at 1200 is not. A stored distance of -20 gives a radius of -92: a disc
// of 92 round its pin.
TEST(PinMarks, DrawnWhenTheirDiscReachesTheClipBox) {
    struct Case {
        int32_t x, distance;
    };
    for (const Case c : {Case{1010, 15}, Case{1060, -20}}) {
        CVemoDoc doc;
        AddThread(doc.Layer(0),
                  {{500, -500}, {c.x, -500, kPinPicotRight, c.distance}, {1200, -500}});
        doc.RebuildDerivedMarks();
        PageDC dc;
        dc.SetDeviceClip({0, 0, 1000, 2970});
        DrawPinMarks(doc, dc, dc.GetClipBox());
        std::vector<Rect> dots;
        for (const DrawRecord& e : dc.Records())
            if (e.brush == kBlackBrush) dots.push_back(e.rect);
        EXPECT_EQ(dots, (std::vector<Rect>{Box({500, -500}, 2), Box({c.x, -500}, 2)}))
            << "distance " << c.distance;
    }
}

// A plain mark after a ringed one is drawn with the white pen the ringed one leaves, also in a
// repaint that leaves the ringed one out: a strip shows what the whole card shows there.
TEST(PinMarks, APlainMarkKeepsItsOutlineWhenTheRingedMarkBeforeItIsNotRepainted) {
    CVemoDoc doc;
    AddThread(doc.Layer(0), {{1500, -500}, {200, -500, kPinPicotRight, 2}, {300, -500}});
    doc.RebuildDerivedMarks();
    for (const bool strip : {false, true}) {
        PageDC dc;
        if (strip) dc.SetDeviceClip({250, 0, 2100, 2970});  // from x = 250: not the picot
        DrawPinMarks(doc, dc, dc.GetClipBox());
        std::vector<Pen> pens;  // of the white discs, by their centre's x
        for (const DrawRecord& e : dc.Records())
            if (e.brush == kWhiteBrush && (e.rect.left + e.rect.right) / 2 == 300)
                pens.push_back(e.pen);
        EXPECT_EQ(pens, std::vector<Pen>{kWhitePen}) << (strip ? "strip" : "whole");
    }
}

// A card of many marks finds the ones near the clip box by their places, and draws the same
// marks in the same order as a look at every mark would: clips inside the card, across its
// edges, beyond each side, and over most of it.
TEST(PinMarks, ALargeCardDrawsTheMarksThatReachTheClipBoxInTheirOrder) {
    CVemoDoc doc;
    doc.SetPageSize({20000, 20000});
    std::vector<CPin> pins;
    constexpr int kColumns = 40, kRows = 30;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int cell = i * 7 % (kColumns * kRows);  // an order unlike the places'
        const bool picot = cell % 97 == 0;
        pins.push_back(CPin(1000 + cell % kColumns * 100, -1000 - cell / kColumns * 100,
                            picot ? kPinPicotRight : kPinDirect, picot ? 80 : 0, false));
    }
    doc.Layer(0).AddThread(std::make_unique<CVemoThread>(2, std::move(pins)));
    doc.RebuildDerivedMarks();
    const std::vector<CPin>& marks = doc.Marks().Marks();
    const Rect clips[] = {
        {2000, -2000, 2300, -2200},  // inside
        {3000, -1200, 3050, -1250},  // beside a large picot (2700, -1200) of another cell
        {500, -500, 1040, -1300},    // across the top left corner
        {4800, -3800, 9000, -9000},  // across the bottom right corner
        {0, -19000, 600, -19500},    // beyond the left and below
        {6000, -100, 7000, -400},    // beyond the right and above
        {1100, -1100, 4700, -3700},  // most of the card
    };
    for (const Rect& clip : clips) {
        SCOPED_TRACE(clip.left);
        PageDC dc;
        DrawPinMarks(doc, dc, clip);
        std::vector<Rect> dots;
        for (const DrawRecord& e : dc.Records())
            if (e.brush == kBlackBrush) dots.push_back(e.rect);
        std::vector<Rect> expected;
        const vemo::Box box = Grown(BoxOfRect(clip), 3);  // two device pixels, and one
        for (const CPin& m : marks) {
            const int64_t reach = std::max(std::abs(int64_t{PinMarkRadius(m)}), int64_t{2}) + 1;
            if (BoxesMeet(BoxAround(m.Position(), reach), box))
                expected.push_back(Box(m.Position(), 2));
        }
        EXPECT_EQ(dots, expected);
    }
}

struct LayersCase {
    const char* name;
    bool printing;
    bool activeLayerOnly;
    bool firstVisible;
    int active;
    std::vector<ColorRef> pens;  // thread pens in drawing order
};

void PrintTo(const LayersCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerOrder : public testing::TestWithParam<LayersCase> {};

TEST_P(LayerOrder, InactiveFirstThenActive) {
    const LayersCase& c = GetParam();
    CVemoDoc doc;
    AddThread(doc.Layer(0), {{100, -100}, {200, -100}}, kBlue);
    EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>(2100, 2970)));
    AddThread(doc.Layer(1), {{100, -300}, {200, -300}}, kRed);
    doc.SetActiveLayerIndex(c.active);
    doc.SetLayerVisible(0, c.firstVisible);
    PageDC dc(c.printing);
    DrawLayers(doc, dc, c.printing, ContentSwitches{}, c.activeLayerOnly, ContentColors{});
    std::vector<ColorRef> pens;
    for (const Segment& s : dc.Lines()) pens.push_back(s.pen.color);
    EXPECT_EQ(pens, c.pens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerOrder,
    testing::Values(LayersCase{"ScreenGreysInactive", false, false, true, 1, {kGrey, kRed}},
                    LayersCase{"ActiveDrawnLast", false, false, true, 0, {kGrey, kBlue}},
                    LayersCase{"PrintingAllActive", true, false, true, 1, {kBlue, kRed}},
                    LayersCase{"HiddenInactiveSkipped", false, false, false, 1, {kRed}},
                    LayersCase{"HiddenActiveDrawn", false, false, false, 0, {kGrey, kBlue}},
                    LayersCase{"ActiveLayerOnly", true, true, true, 1, {kRed}}),
    [](const auto& info) { return info.param.name; });

// A 2 x 2 picture of 24 bits: a 40-byte information header and two rows of 8 bytes.
std::unique_ptr<CImage> SmallImage() {
    std::vector<uint8_t> info(40, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) info[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, 2);
    put32(8, 2);
    info[12] = 1;
    info[14] = 24;
    put32(20, 16);
    auto image = std::make_unique<CImage>();
    image->SetData(std::move(info), std::vector<uint8_t>(16, 0x80));
    image->SetSource({0, 0, 2, 2});
    image->SetPlacement({100, -100, 300, -300});
    return image;
}

TEST(LayerContent, ActiveLayerShowsImageCanvasAndHandlesInImageMode) {
    CLayer layer(2100, 2970);
    layer.SetImage(SmallImage());
    ContentSwitches sw;
    sw.image = true;
    sw.canvas = true;
    sw.imageMode = true;
    const ContentColors colors;

    PageDC inactive;
    DrawContent(layer, inactive, false, sw, colors);
    EXPECT_TRUE(inactive.Records().empty());

    PageDC dc;
    DrawContent(layer, dc, true, sw, colors);
    const auto bitmaps = dc.OfKind(DrawKind::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].rect, (Rect{100, -100, 300, -300}));
    EXPECT_EQ(bitmaps[0].source, (Rect{0, 0, 2, 2}));
    const auto frames = dc.OfKind(DrawKind::Rectangle);
    ASSERT_EQ(frames.size(), 9u);
    EXPECT_EQ(frames[0].rect, (Rect{100, -100, 300, -300}));
    EXPECT_EQ(frames[0].brush, kNullBrush);
    std::vector<Rect> handles;
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].brush, kWhiteBrush);
        handles.push_back(frames[i].rect);
    }
    const std::vector<Rect> expected = {
        Box({100, -100}, 10), Box({200, -100}, 10), Box({300, -100}, 10), Box({100, -200}, 10),
        Box({300, -200}, 10), Box({100, -300}, 10), Box({200, -300}, 10), Box({300, -300}, 10)};
    EXPECT_EQ(handles, expected);
    const auto lines = dc.Lines();
    ASSERT_FALSE(lines.empty());
    for (const Segment& s : lines) EXPECT_EQ(s.pen, Pen::Solid(1, colors.canvas));
}

// The canvas is drawn for the clip box: only the lattice lines that reach it (each whole).
TEST(LayerContent, CanvasLinesReachTheClipBox) {
    CLayer layer(2100, 2970);
    PageDC dc;
    dc.SetDeviceClip({500, 500, 700, 600});  // x 500..700, y -500..-600
    DrawCanvas(layer, dc, Rgb(128, 255, 255));
    const auto lines = dc.Lines();
    ASSERT_FALSE(lines.empty());
    for (const Segment& s : lines) {
        EXPECT_TRUE(ClipSegmentRange(s.from.x, s.from.y, s.to.x, s.to.y, 495, -605, 705, -495))
            << "a line that misses the clip box";
    }
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

// What a hostile file may hold at the ends of the ranges: bobbin counts that sum beyond 2^31,
// a pin distance whose mark radius is beyond 2^31, pins at the smallest coordinate. Sums and
// offsets saturate instead of wrapping (the sanitizer build runs this too).
TEST(HostileExtremes, CountsRadiiAndTitleAnchorSaturate) {
    CVemoDoc doc;
    CVemoThread* big = AddThread(
        doc.Layer(0),
        {{INT32_MIN, INT32_MIN}, {0, 0, kPinPicotRight, 536870913}, {INT32_MAX, INT32_MAX}});
    big->SetBobbins(INT32_MAX);
    EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>(2100, 2970)));
    AddThread(doc.Layer(1), {{1, 1}})->SetBobbins(3);
    EXPECT_EQ(doc.BobbinCount(), INT32_MAX);
    doc.SetTitle("#B");
    EXPECT_EQ(doc.TitleText(), "2147483647 fuseaux ");
    EXPECT_EQ(PinMarkRadius(CPin(0, 0, kPinPicotRight, 536870913, false)), INT32_MAX);
    EXPECT_EQ(PinMarkRadius(CPin(0, 0, kPinPicotRight, INT32_MIN, false)), INT32_MIN);

    const Point expected[] = {{INT32_MIN + 200, INT32_MAX},
                              {INT32_MAX, INT32_MAX - 200},
                              {INT32_MAX - 200, INT32_MIN},
                              {INT32_MIN, INT32_MIN + 200}};
    for (int orientation = 0; orientation < 4; ++orientation) {
        doc.SetTitleOrientation(orientation);
        EXPECT_EQ(TitleAnchor(doc), expected[orientation]) << orientation;
        PageDC dc;
        DrawTitle(doc, dc);
    }
    doc.RebuildDerivedMarks();
    PageDC dc;
    DrawLayers(doc, dc, false, ContentSwitches{}, false, ContentColors{});
    DrawPinMarks(doc, dc, dc.GetClipBox());
}

}  // namespace
}  // namespace vemo
