#include <gtest/gtest.h>

#include <utility>

#include "editing/clipboard_formats.h"
#include "editing/edit_mode.h"
#include "editing/thread_editor.h"
#include "model/document.h"

namespace vemo {
namespace {

CVemoThread Clip(std::initializer_list<Point> points) {
    std::vector<CPin> pins;
    for (Point p : points) pins.push_back(CPin(p.x, p.y, 0, 0, false));
    return CVemoThread(0, std::move(pins));
}

class ThreadClipboardTest : public ::testing::Test {
protected:
    CVemoThread* AddThread(std::initializer_list<Point> points) {
        auto t = std::make_unique<CVemoThread>(2);
        for (Point p : points) t->AddPin(CPin(p.x, p.y, 0, 0, false));
        return doc.ActiveLayer().AddThread(std::move(t));
    }
    // Makes t current with its pin at p current, in mode 1.
    void Select(CVemoThread* t, Point p) {
        state.mode = EditMode::ThreadSelect;
        state.currentThread = t;
        state.currentPin = t->Pins()[t->IndexOf(p)];
    }
    CVemoDoc doc;
    ThreadEditState state;
    ThreadEditor editor{doc, state};
};

TEST_F(ThreadClipboardTest, PasteJoinsTheFirstPinToTheLastAndTurnsByQuarters) {
    struct Row {
        int quarterTurns;
        Point appended;
    };
    // [(0, 0), (100, 0)] onto a thread ending at (500, -500): counter-clockwise, y upwards.
    const Row rows[] = {{0, {600, -500}}, {1, {500, -400}}, {2, {400, -500}}, {3, {500, -600}}};
    for (const Row& r : rows) {
        CVemoThread* t = AddThread({{400, -500}, {500, -500}});
        Select(t, {500, -500});
        CVemoThread clip = Clip({{0, 0}, {100, 0}});
        CPin second = clip.GetPinAt(1);
        second.distance = 3;
        second.flags = kPinPicotLeft | CPin::kHiddenBit;
        ASSERT_TRUE(clip.SetPinAt(1, second));
        const EditEffects fx = editor.PasteThread(clip, r.quarterTurns);
        EXPECT_TRUE(fx.documentChanged);
        EXPECT_EQ(fx.hintThread, t);
        ASSERT_EQ(t->PinCount(), 3u) << r.quarterTurns;
        EXPECT_EQ(t->Pins()[2].Position(), r.appended) << r.quarterTurns;
        EXPECT_EQ(t->Pins()[2].distance, 3);
        EXPECT_EQ(t->Pins()[2].flags, kPinPicotLeft | CPin::kHiddenBit);
        EXPECT_EQ(state.mode, EditMode::ThreadSelect);
    }
}

TEST_F(ThreadClipboardTest, PasteStopsAfterTheFirstPinOffThePageAndEndsInput) {
    CVemoThread* t = AddThread({{1900, -100}, {2000, -100}});
    Select(t, {2000, -100});
    state.mode = EditMode::ThreadInput;
    editor.PasteThread(Clip({{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}}), 0);
    // 2050 lies on the page, 2100 is past its right edge (x < width) and stays; no more follow.
    EXPECT_EQ(PositionsOf(t->Pins()),
              (std::vector<Point>{{1900, -100}, {2000, -100}, {2050, -100}, {2100, -100}}));
    EXPECT_EQ(state.mode, EditMode::ThreadSelect);
}

TEST_F(ThreadClipboardTest, NothingToPasteChangesNothing) {
    CVemoThread* t = AddThread({{100, -100}});
    Select(t, {100, -100});
    EXPECT_FALSE(editor.PasteThread(CVemoThread(), 0).documentChanged);   // empty thread
    EXPECT_FALSE(editor.PasteThread(Clip({{5, 5}}), 0).documentChanged);  // its joint only
    // A pin that would land on the one before it is refused, as a click there is.
    EXPECT_FALSE(editor.PasteThread(Clip({{5, 5}, {5, 5}}), 1).documentChanged);
    EXPECT_EQ(t->PinCount(), 1u);
    state.currentThread = nullptr;
    EXPECT_FALSE(editor.PasteThread(Clip({{0, 0}, {10, 0}}), 0).documentChanged);
}

// A new thread has no last pin to join: the pins come as they were copied and input goes on
// from the end of them.
TEST_F(ThreadClipboardTest, PasteIntoANewThreadTakesThePinsWhereTheyWere) {
    editor.NewThread();
    ASSERT_EQ(state.mode, EditMode::ThreadNew);
    const EditEffects fx = editor.PasteThread(Clip({{300, -300}, {400, -300}}), 1);
    EXPECT_TRUE(fx.documentChanged);
    // Turned about the first pin, which is where it was.
    EXPECT_EQ(PositionsOf(state.currentThread->Pins()),
              (std::vector<Point>{{300, -300}, {300, -200}}));
    EXPECT_EQ(state.mode, EditMode::ThreadInput);
}

TEST_F(ThreadClipboardTest, CopyFromTheFirstPinIsACopyOfTheWholeThread) {
    CVemoThread* t = AddThread({{100, -100}, {200, -100}, {300, -150}});
    Select(t, {100, -100});
    EXPECT_EQ(PositionsOf(editor.CopiedPins(true)), PositionsOf(editor.CopiedPins(false)));
    Select(t, {200, -100});
    EXPECT_EQ(PositionsOf(editor.CopiedPins(true)), (std::vector<Point>{{200, -100}, {300, -150}}));
    state.mode = EditMode::ThreadInput;  // copies act in mode 1 only
    EXPECT_TRUE(editor.CopiedPins(false).empty());
}

// A thread that passes the same place twice: what the cut keeps and what it copied meet at the
// current pin, with no pin on both sides.
TEST_F(ThreadClipboardTest, CutFromAPinPassedTwiceKeepsAndCopiesTheSameRun) {
    CVemoThread* t = AddThread({{100, -100}, {200, -100}, {300, -200}, {200, -100}, {400, -100}});
    Select(t, {200, -100});
    const std::vector<CPin> copied = editor.CopiedPins(true);
    const EditEffects fx = editor.CutFromCurrentPin();
    EXPECT_TRUE(fx.documentChanged);
    EXPECT_EQ(PositionsOf(t->Pins()), (std::vector<Point>{{100, -100}, {200, -100}}));
    EXPECT_EQ(PositionsOf(copied),
              (std::vector<Point>{{200, -100}, {300, -200}, {200, -100}, {400, -100}}));
    EXPECT_EQ(state.currentPin.value().Position(),
              (Point{200, -100}));  // stays, as the thread's end
    // Pasted back, the thread is whole again.
    editor.PasteThread(Clip({{200, -100}, {300, -200}, {200, -100}, {400, -100}}), 0);
    EXPECT_EQ(t->PinCount(), 5u);
}

TEST(PasteRule, GoesByTheClipboardsFirstPrivateFormat) {
    using K = ClipboardKind;
    EXPECT_EQ(FirstPrivateFormat({"text/plain", "VemoThread", "VemoPattern"}), K::kThread);
    EXPECT_EQ(FirstPrivateFormat({"VemoPattern", "VemoThread"}), K::kPattern);
    EXPECT_EQ(FirstPrivateFormat({"VemoFiller"}), K::kFiller);
    EXPECT_EQ(FirstPrivateFormat({"text/plain", "vemothread"}), K::kNone);
    struct Row {
        K first;
        EditMode mode;
        bool current;
        bool enabled;
    };
    const Row rows[] = {
        {K::kThread, EditMode::ThreadSelect, true, true},
        {K::kThread, EditMode::ThreadNew, true, true},
        {K::kThread, EditMode::ThreadInput, true, true},
        {K::kThread, EditMode::ThreadSelect, false, false},
        {K::kThread, EditMode::PatternSelect, true, false},
        {K::kThread, EditMode::FillerSelect, true, false},
        {K::kPattern, EditMode::PatternSelect, false, true},
        {K::kPattern, EditMode::ThreadSelect, true, false},
        {K::kPattern, EditMode::PatternDrag, false, false},
        {K::kFiller, EditMode::FillerSelect, false, true},
        {K::kFiller, EditMode::PatternSelect, false, false},
        {K::kNone, EditMode::ThreadSelect, true, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CanPasteKind(r.first, r.mode, r.current), r.enabled)
            << int(r.first) << " in mode " << int(r.mode);
}

TEST(BaseMode, EveryModeFallsBackToItsFamilysRest) {
    const std::pair<EditMode, int> rows[] = {
        {EditMode::ThreadInput, 1},        {EditMode::ThreadNew, 1},
        {EditMode::PatternSecondEnd, 20},  {EditMode::PatternBezier, 20},
        {EditMode::PatternHandleDrag, 20}, {EditMode::PatternDrag, 20},
        {EditMode::ImageMove, 41},         {EditMode::FillerOutline, 50},
        {EditMode::TallyPlace, 50},        {EditMode::TransformationHandle, 70}};
    for (const auto& [mode, rest] : rows)
        EXPECT_EQ(static_cast<int>(BaseModeOf(mode)), rest) << static_cast<int>(mode);
}

}  // namespace
}  // namespace vemo
