/*
 * Tests the view's geometry helpers: snapping a zoom percent to a step, the scale slider's page
 * step, the zoom limits, scroll sizes for a card at a zoom step, the pointer shape chosen by mode
 * and hit state, and which modes open a context popup. The parameterised suites take rows of
 * SnapCase or PointerCase. A PrintTo overload labels each row in failure output, and a name
 * generator gives each row a readable test name. The scroll-size test calls PrepareCardDC before
 * ComputeScrollSizes, so the zoom index set in the state reaches the computed sizes.
 */
#include "editing/view_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "editing/card_painter.h"
#include "editing/edit_mode.h"
#include "model/document.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

// The percent asked for, the step index expected back, and that step's percent.
struct SnapCase {
    int percent;
    int index;
    int snapped;
};

// GoogleTest finds this overload by argument-dependent lookup. It prints only the requested
// percent, since the expected values appear in the assertion messages.
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.percent << " %";
}

class NearestZoomStepTest : public testing::TestWithParam<SnapCase> {};

TEST_P(NearestZoomStepTest, SnapsToTheNearestStepEarlierWinsTies) {
    const ZoomSnap s = NearestZoomStep(GetParam().percent);
    EXPECT_EQ(s.index, GetParam().index);
    EXPECT_EQ(s.percent, GetParam().snapped);
}

// The rows pin index 0 at 25 %, 4 at 100 %, 5 at 141 %, 7 at 283 % and 10 at 800 %. A request
// beyond the last step, such as 5000, snaps to index 10.
INSTANTIATE_TEST_SUITE_P(Table, NearestZoomStepTest,
                         testing::Values(SnapCase{120, 4, 100},  // 20 from 100, 21 from 141
                                         SnapCase{121, 5, 141},  // 21 from 100, 20 from 141
                                         SnapCase{30, 0, 25},    // a tie goes to the earlier
                                         SnapCase{300, 7, 283}, SnapCase{25, 0, 25},
                                         SnapCase{800, 10, 800}, SnapCase{5000, 10, 800}),
                         [](const auto& info) {
                             // Names come from the requested percent, so no two rows may share
                             // one; GoogleTest rejects duplicate parameter names.
                             return "Percent" + std::to_string(info.param.percent);
                         });

TEST(ScaleSlider, PageStepFollowsThePercent) {
    // The page step grows with the percent: 7 at 25 %, 29 at 100 % and 233 at 800 %.
    EXPECT_EQ(ScaleSliderPageStep(100), 29);
    EXPECT_EQ(ScaleSliderPageStep(800), 233);
    EXPECT_EQ(ScaleSliderPageStep(25), 7);
}

TEST(Zoom, LimitsAtBothEnds) {
    // Index 10 is the last step and 0 the first, the same bounds the snap table reaches.
    EXPECT_TRUE(CanZoomIn(9));
    EXPECT_FALSE(CanZoomIn(10));
    EXPECT_TRUE(CanZoomOut(1));
    EXPECT_FALSE(CanZoomOut(0));
}

TEST(ScrollSizes, PageClientAndCanvasStepInDevicePixels) {
    CVemoDoc doc;
    doc.ActiveLayer().SetCanvasDensity(60);
    // 10 pixels per millimetre: at 200 % one document unit is two pixels.
    RecordingDC dc(DeviceCaps{2100, 2970, 210, 297, 254, 254});
    CardViewState state;
    // Index 6 is the 200 % step, so the expected total is the default 2100 x 2970 page doubled.
    // The page size equals the 640 x 480 client size passed in.
    state.zoomIndex = 6;
    PrepareCardDC(dc, doc, state);
    const ScrollSizes s = ComputeScrollSizes(dc, doc, {640, 480});
    EXPECT_EQ(s.total, (Size{4200, 5940}));
    EXPECT_EQ(s.page, (Size{640, 480}));
    EXPECT_EQ(s.line, (Size{120, 120}));
}

// The name serves both as the failure label and as the generated test name.
struct PointerCase {
    const char* name;
    EditMode mode;
    PointerHits hits;
    PointerShape expected;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoosePointerTest : public testing::TestWithParam<PointerCase> {};

TEST_P(ChoosePointerTest, ByModeAndWhatLiesUnderThePointer) {
    EXPECT_EQ(ChoosePointer(GetParam().mode, GetParam().hits), GetParam().expected);
}

// Starts from a default PointerHits and applies the setter. Because a captureless lambda converts
// to a function pointer, each row sets only the hit fields it tests.
PointerHits Hits(void (*set)(PointerHits&)) {
    PointerHits h;
    set(h);
    return h;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChoosePointerTest,
    testing::Values(
        PointerCase{"ThreadSelectDefault", EditMode::ThreadSelect, {}, PointerShape::Default},
        PointerCase{"ThreadNewPinInput", EditMode::ThreadNew, {}, PointerShape::PinInput},
        PointerCase{"ThreadInputPinInput", EditMode::ThreadInput, {}, PointerShape::PinInput},
        PointerCase{"PatternSelectHandle", EditMode::PatternSelect, Hits([](PointerHits& h) {
                        // Both flags are set here, and the expected Handle shows that the handle
                        // hit takes precedence over the plain pattern hit, which yields Move.
                        h.onSelectedPatternHandle = true;
                        h.onSelectedPattern = true;
                    }),
                    PointerShape::Handle},
        PointerCase{"PatternSelectMove", EditMode::PatternSelect,
                    Hits([](PointerHits& h) { h.onSelectedPattern = true; }), PointerShape::Move},
        PointerCase{
            "PatternSecondEndLineInput", EditMode::PatternSecondEnd, {}, PointerShape::LineInput},
        PointerCase{
            "PatternBezierBezierInput", EditMode::PatternBezier, {}, PointerShape::BezierInput},
        PointerCase{"ImageSizeWE", EditMode::Image, Hits([](PointerHits& h) { h.imageHandle = 2; }),
                    PointerShape::SizeWE},
        PointerCase{"ImageSizeNESW", EditMode::Image,
                    Hits([](PointerHits& h) { h.imageHandle = 6; }), PointerShape::SizeNESW},
        PointerCase{"ImageConstrainedResize", EditMode::Image, Hits([](PointerHits& h) {
                        // With Shift held at the last move, this image handle gives
                        // ConstrainedResize instead of a size arrow.
                        h.imageHandle = 5;
                        h.shiftAtLastMove = true;
                    }),
                    PointerShape::ConstrainedResize},
        PointerCase{"ImageSizeAll", EditMode::Image,
                    Hits([](PointerHits& h) { h.insideImage = true; }), PointerShape::SizeAll},
        PointerCase{"FillerSelectMove", EditMode::FillerSelect,
                    Hits([](PointerHits& h) { h.insideFiller = true; }), PointerShape::Move},
        PointerCase{
            "FillerOutlineOutlinePoint", EditMode::FillerOutline, {}, PointerShape::OutlinePoint},
        PointerCase{"TallyPlaceOutlinePoint", EditMode::TallyPlace, {}, PointerShape::OutlinePoint},
        PointerCase{"TransformationSizeNS", EditMode::Transformation,
                    Hits([](PointerHits& h) { h.transformationHandle = 3; }), PointerShape::SizeNS},
        PointerCase{"TransformationHandle", EditMode::Transformation,
                    Hits([](PointerHits& h) { h.onControlPoint = true; }), PointerShape::Handle},
        // Shift changes only the image handles' pointer.
        PointerCase{"TransformationSizeNWSE", EditMode::Transformation, Hits([](PointerHits& h) {
                        h.transformationHandle = 8;
                        h.shiftAtLastMove = true;
                    }),
                    PointerShape::SizeNWSE}),
    [](const auto& info) { return info.param.name; });

TEST(ContextPopup, OnlyTheFiveSelectionModesOpenAMenu) {
    // Only these five raw mode codes may map to a popup; every other listed code must give
    // ContextPopup::None.
    const int withMenu[] = {1, 20, 41, 50, 70};
    for (int code :
         {1, 11, 12, 20, 21, 22, 23, 24, 30, 31, 41, 42, 43, 50, 51, 52, 53, 62, 70, 71, 72}) {
        const bool expected =
            std::find(std::begin(withMenu), std::end(withMenu), code) != std::end(withMenu);
        // Each integer is cast straight to EditMode, so the check depends on the enumerators'
        // numeric values.
        EXPECT_EQ(ContextPopupFor(static_cast<EditMode>(code)) != ContextPopup::None, expected)
            << "mode " << code;
    }
    EXPECT_EQ(ContextPopupFor(EditMode::Image), ContextPopup::Image);
    EXPECT_EQ(ContextPopupFor(EditMode::Transformation), ContextPopup::Transformation);
}

}  // namespace
}  // namespace vemo
