/*
 * Checks the card painter against a recording device context that keeps each drawing call with its
 * kind, pen, brush, rectangle and points, so a test can compare both the order and the attributes
 * of what was drawn. ComputeDrawSwitches is checked as a table over the printing flag, edit mode,
 * display and print options. CardViewportExtent and PrepareCardDC are checked for the
 * page-to-device mapping under zoom, scroll and printing. The drawing tests always call
 * PrepareCardDC before OnDraw, DrawCard, DrawOverlays or DrawItem, so records hold page
 * coordinates, whose y runs downward through negative values. RegionForHint is checked for what
 * each change notice invalidates.
 */
#include "editing/card_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "model/document.h"
#include "model/line_pattern.h"
#include "model/thread.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

// Distinct colours for the two threads of Scene, so a record's pen colour tells which layer drew
// it.
constexpr ColorRef kBlue = Rgb(0, 0, 200);
constexpr ColorRef kRed = Rgb(200, 0, 0);

// One row of the switch table: the view's printing flag and edit mode, the two option sets, and
// the switches expected back.
struct SwitchCase {
    const char* name;
    bool printing;
    EditMode mode;
    DisplayOptions display;
    PrintOptions print;
    DrawSwitches expected;
};

// Gives gtest the row's name in failure messages instead of a byte dump of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawSwitchTable : public testing::TestWithParam<SwitchCase> {};

TEST_P(DrawSwitchTable, FollowsPrintingTheSwitchesAndTheMode) {
    const SwitchCase& c = GetParam();
    CardViewState state;
    state.isPrinting = c.printing;
    state.editMode = c.mode;
    EXPECT_EQ(ComputeDrawSwitches(state, c.display, c.print), c.expected);
}

// Fields: threads, fillers, tallies, patterns, image, canvas, transformations,
// activeLayerOnly, imageMode.
constexpr DrawSwitches kScreen{true, true, true, true, true, true, false, false, false};
// With default print options, paper shows threads, fillers and tallies only, whatever the display
// options.
constexpr DrawSwitches kPrint{true, true, true, false, false, false, false, false, false};
// kPrintActiveOnly and kPrintNothing flip each printable switch: PrintSwitches gives patterns and
// canvas with kPrintNothing, and PrintActiveOnly gives threads, fillers, tallies and the active
// layer only with kPrintActiveOnly.
constexpr PrintOptions kPrintActiveOnly{1, true, false, false, true, true};
constexpr PrintOptions kPrintNothing{0, false, true, true, false, false};

// Mode rows show each mode's own effect: FillerOutline hides fillers and PatternFirstEnd hides
// patterns. Transformation turns transformations on only on screen, and Image sets imageMode on
// screen and paper alike. ScreenDisplayOff shows print options have no effect on screen, while the
// three display switches hide patterns, image and canvas.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawSwitchTable,
    testing::Values(SwitchCase{"Screen", false, EditMode::ThreadSelect, {}, {}, kScreen},
                    SwitchCase{"ScreenZoneOutline",
                               false,
                               EditMode::FillerOutline,
                               {},
                               {},
                               {true, false, true, true, true, true, false, false, false}},
                    SwitchCase{"ScreenPatternMode",
                               false,
                               EditMode::PatternFirstEnd,
                               {},
                               {},
                               {true, true, true, false, true, true, false, false, false}},
                    SwitchCase{"ScreenTransformation",
                               false,
                               EditMode::Transformation,
                               {},
                               {},
                               {true, true, true, true, true, true, true, false, false}},
                    SwitchCase{"ScreenImageMode",
                               false,
                               EditMode::Image,
                               {},
                               {},
                               {true, true, true, true, true, true, false, false, true}},
                    SwitchCase{"ScreenDisplayOff",
                               false,
                               EditMode::ThreadSelect,
                               {false, false, false},
                               kPrintActiveOnly,
                               {true, true, true, false, false, false, false, false, false}},
                    SwitchCase{"Print", true, EditMode::ThreadSelect, {}, {}, kPrint},
                    SwitchCase{"PrintSwitches",
                               true,
                               EditMode::ThreadSelect,
                               {},
                               kPrintNothing,
                               {false, false, false, true, false, true, false, false, false}},
                    SwitchCase{"PrintActiveOnly",
                               true,
                               EditMode::Transformation,
                               {},
                               kPrintActiveOnly,
                               {true, true, true, false, false, false, false, true, false}},
                    SwitchCase{"PrintZoneOutlineImageMode",
                               true,
                               EditMode::FillerOutline,
                               {},
                               {},
                               {true, false, true, false, false, false, false, false, false}},
                    SwitchCase{"PrintImageMode",
                               true,
                               EditMode::Image,
                               {},
                               {},
                               {true, true, true, false, false, false, false, false, true}}),
    [](const auto& info) { return info.param.name; });

// One mapping row: page size in logical units, device capabilities, zoom percent, and the viewport
// extent expected, whose y is negated.
struct ExtentCase {
    Size page;
    DeviceCaps caps;
    int zoom;
    Size extent;
};

// Each row is traced in written order with integer division truncating toward zero. At 10 pixels
// per millimetre and 25 %, 2100 × 25 / 100 = 525 and 2970 × 25 / 100 = 742.5 becomes -742. Without
// millimetres, 2100 × 96 / 254 = 793 and 2970 × 96 / 254 = 1122.
TEST(CardMapping, ViewportExtentDividesInTheWrittenOrder) {
    const DeviceCaps a4 = RecordingDC::kDefaultCaps;  // 10 pixels per millimetre
    const DeviceCaps screen{1920, 1080, 508, 286, 96, 96};
    const DeviceCaps noSize{800, 600, 0, 0, 96, 96};
    for (const ExtentCase& c : {
             ExtentCase{{2100, 2970}, a4, 100, {2100, -2970}},
             ExtentCase{{2100, 2970}, a4, 25, {525, -742}},
             // 2100 x 1920 / 5080 = 793, x 141 / 100 = 1118; 2970 x 1080 / -2860 = -1121 ...
             ExtentCase{{2100, 2970}, screen, 141, {1118, -1580}},
             // No millimetres: the logical resolution, 96 / 25.4 pixels per millimetre.
             ExtentCase{{2100, 2970}, noSize, 100, {793, -1122}},
             // Never 0, which the mapping would refuse.
             ExtentCase{{1, 1}, a4, 25, {1, -1}},
         }) {
        // The zoom is printed with a failure to tell the rows apart.
        EXPECT_EQ(CardViewportExtent(c.page, c.caps, c.zoom), c.extent) << c.zoom;
    }
}

// At 400 % the viewport is four times the 2100 × 2970 window. The point (100, -10) maps to (400,
// 40), and the scroll of (300, 40) then shifts it to (100, 0). When printing, neither the zoom nor
// the scroll is applied.
TEST(CardMapping, ScrollMovesTheViewportOriginExceptWhenPrinting) {
    CVemoDoc doc;
    CardViewState state;
    state.zoomIndex = 8;  // 400 %
    state.scrollPosition = {300, 40};
    RecordingDC screen;
    PrepareCardDC(screen, doc, state);
    EXPECT_EQ(screen.GetWindowExt(), (Size{2100, 2970}));
    EXPECT_EQ(screen.GetViewportExt(), (Size{8400, -11880}));
    EXPECT_EQ(screen.LPtoDP(Point{100, -10}), (Point{100, 0}));

    state.isPrinting = true;  // at 100 %, the view's 400 % notwithstanding
    RecordingDC printer(RecordingDC::kDefaultCaps, true);
    PrepareCardDC(printer, doc, state);
    EXPECT_EQ(printer.LPtoDP(Point{2100, -2970}), (Point{2100, 2970}));
}

// A document of two layers, each with one thread of two pins; the second layer is active.
struct Scene {
    CVemoDoc doc;
    CVemoThread* first;
    CVemoThread* second;
    CardViewState state;

    // Pins are added before RebuildDerivedMarks so the marks exist for the drawing tests, which
    // expect 8 ellipses (4 marks and 4 dots). The title gives the one Text record.
    Scene() {
        auto a = std::make_unique<CVemoThread>(2);
        a->SetColour(kBlue);
        a->AddPins({CPin(100, -100, 0, 0, false), CPin(200, -100, 0, 0, false)});
        first = doc.Layer(0).AddThread(std::move(a));
        EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>(2100, 2970)));
        auto b = std::make_unique<CVemoThread>(2);
        b->SetColour(kRed);
        b->AddPins({CPin(100, -300, 0, 0, false), CPin(200, -300, 0, 0, false)});
        second = doc.Layer(1).AddThread(std::move(b));
        doc.SetActiveLayerIndex(1);
        doc.SetTitle("T");
        doc.RebuildDerivedMarks();
    }
};

// Reduces the records to their kinds, so a whole drawing sequence compares in one assertion.
std::vector<DrawKind> Kinds(const RecordingDC& dc) {
    std::vector<DrawKind> kinds;
    for (const DrawRecord& r : dc.Records()) kinds.push_back(r.kind);
    return kinds;
}

// On screen the order is: highlight, page border, inactive then active layer, title, marks, then
// the overlays. The overlays are the ring round the current pin, the attraction ring at the
// cursor, and the rubber band from the last pin to the cursor.
TEST(CardDraw, ScreenOrderFromHighlightToOverlays) {
    Scene s;
    s.state.editMode = EditMode::ThreadInput;
    s.state.currentThread = s.second;
    s.state.currentPin = s.second->Pins().back();
    s.state.cursorPoint = {400, -400};
    s.state.snapMode = SnapCanvas;
    const ColorSet colors;
    DisplayOptions display;
    display.showCanvas = false;
    RecordingDC dc;
    PrepareCardDC(dc, s.doc, s.state);
    OnDraw(dc, s.doc, s.state, colors, display, PrintOptions{});

    using K = DrawKind;
    std::vector<K> expected = {K::LineTo,            // highlight
                               K::Rectangle,         // page border
                               K::LineTo,            // inactive layer
                               K::LineTo,            // active layer
                               K::Text};             // title
    // Marks and dots come after the title on screen; DrawItem draws the title last.
    expected.insert(expected.end(), 8, K::Ellipse);  // 4 marks, 4 dots
    expected.insert(expected.end(), {K::Ellipse, K::Ellipse, K::LineTo});
    ASSERT_EQ(Kinds(dc), expected);

    const auto& r = dc.Records();
    // The highlight is the first record, drawn before the page border.
    EXPECT_EQ(r[0].pen, Pen::Solid(16, Rgb(128, 128, 255)));
    EXPECT_EQ(r[1].rect, (Rect{0, 0, 2100, -2970}));
    EXPECT_EQ(r[1].pen, Pen::Solid(20, colors.pageBorderColor));
    EXPECT_EQ(r[1].brush, kNullBrush);
    // The inactive layer is drawn in the disabled colour and the active one in its thread's
    // colour.
    EXPECT_EQ(r[2].pen.color, colors.disabledColor);
    EXPECT_EQ(r[3].pen.color, kRed);
    const DrawRecord& ring = r[r.size() - 3];
    // The current pin (200, -300) ringed with a radius of 30.
    EXPECT_EQ(ring.rect, (Rect{170, -270, 230, -330}));
    EXPECT_EQ(ring.pen, Pen::Solid(5, colors.selectedPinColor));
    EXPECT_EQ(ring.brush, kNullBrush);
    EXPECT_FALSE(ring.rop2Not);
    const DrawRecord& attraction = r[r.size() - 2];
    // The cursor (400, -400) ringed with a radius of 20, drawn in inverting mode with the black
    // pen.
    EXPECT_EQ(attraction.rect, (Rect{380, -380, 420, -420}));
    EXPECT_TRUE(attraction.rop2Not);
    EXPECT_EQ(attraction.pen, kBlackPen);
    const DrawRecord& band = r.back();
    EXPECT_EQ(band.points, (std::vector<Point>{{200, -300}, {400, -400}}));
    EXPECT_TRUE(band.rop2Not);
    // The inverting mode stays set on the context after the overlays are drawn.
    EXPECT_TRUE(dc.GetRop2Not());
}

// The default edit mode draws no band, SnapNone draws no attraction ring, and no current pin means
// no pin ring. OverlayRects follows the same conditions and returns nothing either.
TEST(CardDraw, NoAttractionRingWithoutAttractionAndNoBandOutsideThreadInput) {
    Scene s;
    s.state.currentThread = s.second;
    s.state.snapMode = SnapNone;
    RecordingDC dc;
    PrepareCardDC(dc, s.doc, s.state);
    DrawOverlays(dc, s.doc, s.state, ColorSet{});
    // No pin is current: no ring either.
    EXPECT_TRUE(Kinds(dc).empty());
    EXPECT_TRUE(OverlayRects(s.doc, s.state).empty());
}

// Printing drops the highlight, page border and overlays even in ThreadInput with SnapCanvas, and
// draws each layer in its threads' colours.
TEST(CardDraw, PrintingDrawsTheCardOnly) {
    Scene s;
    s.state.isPrinting = true;
    s.state.currentThread = s.second;
    s.state.editMode = EditMode::ThreadInput;
    s.state.snapMode = SnapCanvas;
    RecordingDC dc(RecordingDC::kDefaultCaps, true);
    PrepareCardDC(dc, s.doc, s.state);
    OnDraw(dc, s.doc, s.state, ColorSet{}, DisplayOptions{}, PrintOptions{});
    using K = DrawKind;
    // On paper, threads and title come first and the marks last.
    std::vector<K> expected = {K::LineTo, K::LineTo, K::Text};
    expected.insert(expected.end(), 8, K::Ellipse);
    ASSERT_EQ(Kinds(dc), expected);
    EXPECT_EQ(dc.Records()[0].pen.color, kBlue);  // every layer as active on paper
    EXPECT_EQ(dc.Records()[1].pen.color, kRed);
    EXPECT_TRUE(OverlayRects(s.doc, s.state).empty());
}

// Patterns of the active layer in the pattern colour in the pattern modes, the selected one
// again in the active colour with its handles; on paper only with the patterns box ticked.
TEST(CardDraw, PatternsInTheirColoursOnScreenAndOnPaperWhenAsked) {
    CVemoDoc doc;
    auto line = std::make_unique<CLinePattern>(3);
    line->SetOrigin({100, -100});
    line->SetDestination({300, -100});
    const CVemoPattern* p = doc.ActiveLayer().AddPattern(std::move(line));
    const ColorSet colors;
    auto circlesIn = [](const RecordingDC& dc, ColorRef c) {
        size_t n = 0;
        for (const DrawRecord& r : dc.OfKind(DrawKind::Ellipse)) n += r.brush.color == c;
        return n;
    };
    CardViewState state;
    state.editMode = EditMode::PatternSelect;
    state.selection = {p};
    RecordingDC screen;
    PrepareCardDC(screen, doc, state);
    DrawCard(screen, doc, state, colors, DisplayOptions{}, PrintOptions{});
    // Counts filled circles by brush colour. The selected pattern's 3 points are drawn in the
    // active colour only, never also in the plain pattern colour.
    EXPECT_EQ(circlesIn(screen, colors.patternColor), 0u);  // selected: drawn once, active
    EXPECT_EQ(circlesIn(screen, colors.activePatternColor), 3u);
    state.selection.clear();
    RecordingDC unselected;
    PrepareCardDC(unselected, doc, state);
    DrawCard(unselected, doc, state, colors, DisplayOptions{}, PrintOptions{});
    EXPECT_EQ(circlesIn(unselected, colors.patternColor), 3u);
    state.selection = {p};
    // The rectangles counted come from the screen drawing made with the selection, before it was
    // cleared.
    EXPECT_EQ(screen.OfKind(DrawKind::Rectangle).size(), 1u + 2u);  // page border, handles

    CardViewState paper;
    paper.isPrinting = true;
    PrintOptions print;
    for (bool ticked : {false, true}) {
        print.printPatterns = ticked;
        RecordingDC dc(RecordingDC::kDefaultCaps, true);
        PrepareCardDC(dc, doc, paper);
        DrawCard(dc, doc, paper, colors, DisplayOptions{}, print);
        EXPECT_EQ(circlesIn(dc, colors.patternColor), ticked ? 3u : 0u);
    }
    // Hint 4 repaints the pattern's bounds, grown for its marks.
    const HintRegion region = RegionForHint(ChangeNotice(HintPattern, p));
    ASSERT_EQ(region.rects.size(), 1u);
    // The line from (100, -100) to (300, -100) grown by 80 on each side: x from 20 to 380 and y
    // from -20 to -180.
    EXPECT_EQ(region.rects[0], (Rect{20, -20, 380, -180}));
}

// DeleteContents leaves the document with no layers. Drawing then yields the page border rectangle
// and no lines.
TEST(CardDraw, DocumentWithoutLayersDrawsItsPageOnly) {
    CVemoDoc doc;
    doc.DeleteContents();  // until a reload fills the layer array again
    CardViewState state;
    state.editMode = EditMode::PatternSelect;
    RecordingDC dc;
    PrepareCardDC(dc, doc, state);
    OnDraw(dc, doc, state, ColorSet{}, DisplayOptions{}, PrintOptions{});
    EXPECT_EQ(dc.OfKind(DrawKind::Rectangle).size(), 1u);
    EXPECT_TRUE(dc.Lines().empty());
}

// ItemExtent is ten times the page. DrawItem maps the page's corners onto the given rectangle and
// draws lines, then marks, then the title. The first layer is drawn in its thread's blue, not the
// disabled colour.
TEST(CardDraw, ItemMapsThePageOntoTheExtentWithMarksThenTitle) {
    Scene s;
    EXPECT_EQ(ItemExtent(s.doc), (Size{21000, 29700}));
    RecordingDC dc;
    DrawItem(dc, s.doc, {10, 20, 220, 317});
    EXPECT_EQ(dc.LPtoDP(Point{0, 0}), (Point{10, 20}));
    EXPECT_EQ(dc.LPtoDP(Point{2100, -2970}), (Point{220, 317}));
    using K = DrawKind;
    std::vector<K> expected = {K::LineTo, K::LineTo};
    expected.insert(expected.end(), 8, K::Ellipse);
    expected.push_back(K::Text);
    ASSERT_EQ(Kinds(dc), expected);
    EXPECT_EQ(dc.Records()[0].pen.color, kBlue);
}

// One row for RegionForHint. A hint of 2 or HintPin puts the first pin in change.pin; other hints
// put a thread built from pins in change.element. nullObject leaves both unset.
struct HintCase {
    const char* name;
    int hint;
    std::vector<CPin> pins;  // hint 1: the thread's pins; hint 2: the pin
    bool nullObject;
    HintRegion expected;
    size_t firstPin = 0;  // hint 1: the thread's end from this pin
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class HintRegions : public testing::TestWithParam<HintCase> {};

// Rects are left, top, right, bottom, with top above bottom in y, as in the Segment row {-60, 60,
// 160, -60}.
TEST_P(HintRegions, InvalidateWhatTheChangeTouches) {
    const HintCase& c = GetParam();
    CVemoThread thread(2, c.pins);
    const CPin pin = c.pins.empty() ? CPin() : c.pins.front();
    ChangeNotice change(static_cast<UpdateHint>(c.hint));
    if (!c.nullObject) {
        if (c.hint == HintPin)
            change.pin = pin;
        else
            change.element = &thread;
        change.firstPin = c.firstPin;
    }
    const HintRegion region = RegionForHint(change);
    EXPECT_EQ(region.wholeWindow, c.expected.wholeWindow);
    EXPECT_EQ(region.rects, c.expected.rects);
}

const CPin kA(0, 0, 0, 0, false);
const CPin kB(100, 0, 0, 0, false);
const CPin kBig(20, 0, kPinPicotRight, 15, false);  // radius 83

// Notices with no area of their own, including the unknown code 42, invalidate the whole window,
// while an unset object invalidates nothing. In LargePin, 0 to 20 grown by max(20 / 2 + 10, 83 +
// 10) = 93 gives -93 to 113. ThreadEnd covers pins 1 onward, 100 and 20, grown by 93 to give -73
// to 193.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintRegions,
    testing::Values(
        HintCase{"RedrawAll", HintRedrawAll, {}, true, {true, {}}},
        HintCase{"Reset", HintReset, {}, true, {true, {}}},
        HintCase{"ShowCanvas", HintShowCanvas, {}, true, {true, {}}},
        HintCase{"ShowPatterns", HintShowPatterns, {}, true, {true, {}}},
        HintCase{"Unknown", 42, {}, true, {true, {}}},
        HintCase{"NullThread", HintThread, {}, true, {false, {}}},
        HintCase{"EmptyThread", HintThread, {}, false, {false, {}}},
        // Length 100: grown by 100 / 2 + 10 on every side.
        HintCase{"Segment", HintThread, {kA, kB}, false, {false, {{-60, 60, 160, -60}}}},
        // Length 20 grows by 20 only; the large pin's drawing reaches 83 + 10.
        HintCase{"LargePin", HintThread, {kA, kBig}, false, {false, {{-93, 93, 113, -93}}}},
        HintCase{"OnePin", HintThread, {kB}, false, {false, {{82, 18, 118, -18}}}},
        // The end of a thread: the segments after the first pin given, and no other.
        HintCase{"ThreadEnd", HintThread, {kA, kB, kBig}, false, {false, {{-73, 93, 193, -93}}}, 1},
        HintCase{"ThreadLastPin", HintThread, {kA, kB}, false, {false, {{82, 18, 118, -18}}}, 1},
        HintCase{"Pin", HintPin, {kB}, false, {false, {{60, 40, 140, -40}}}},
        HintCase{"LargePinMark", HintPin, {kBig}, false, {false, {{-67, 87, 107, -87}}}},
        HintCase{"NullPin", HintPin, {}, true, {false, {}}},
        HintCase{"NullPattern", HintPattern, {}, true, {false, {}}},
        HintCase{"NullFiller", HintFiller, {}, true, {false, {}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vemo
