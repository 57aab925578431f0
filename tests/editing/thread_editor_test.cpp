/*
 * Drives the thread editor on a fixture that shares doc and ThreadEditState with it. AddThread
 * builds threads on the active layer. The tests cover pin input and its mirroring, clicking to
 * select among shared points, double clicks, pin commands without a current pin, deleting after a
 * pin and prolonging a thread by its period.
 */
#include "editing/thread_editor.h"

#include <gtest/gtest.h>

#include "editing/edit_mode.h"
#include "model/document.h"

namespace vemo {
namespace {

class ThreadEditorTest : public ::testing::Test {
protected:
    CVemoThread* AddThread(std::initializer_list<Point> points) {
        auto t = std::make_unique<CVemoThread>(2);
        for (Point p : points) t->AddPin(CPin(p.x, p.y, 0, 0, false));
        return doc.ActiveLayer().AddThread(std::move(t));
    }
    CVemoDoc doc;
    ThreadEditState state;
    ThreadEditor editor{doc, state};
};

TEST_F(ThreadEditorTest, InputAddsPinsOnceAndMirrorsOnTheRightButton) {
    editor.NewThread();
    EXPECT_EQ(state.mode, EditMode::ThreadNew);
    // A right-button click mirrors a picot type: kPinPicotRight is stored as kPinPicotLeft.
    // kPinEspritLink is stored unchanged.
    state.newPinType = kPinPicotRight;
    const EditEffects first = editor.ButtonDown({100, -100}, PointerButton::Left, {});
    // The first click adds a pin, moves to ThreadInput and reports the change for the current
    // thread.
    EXPECT_TRUE(first.documentChanged);
    EXPECT_EQ(first.hintThread, state.currentThread);
    EXPECT_EQ(first.hintTail, 3u);  // an append repaints the thread's end only
    EXPECT_EQ(state.mode, EditMode::ThreadInput);
    const EditEffects again =
        editor.ButtonDown({100, -100}, PointerButton::Left, {});  // same place
    // A second click on the last pin's place adds nothing and does not beep.
    EXPECT_FALSE(again.documentChanged);
    EXPECT_FALSE(again.beep);  // refused silently: a double click there ends input
    editor.ButtonDown({200, -100}, PointerButton::Right, {});
    state.newPinType = kPinEspritLink;
    editor.ButtonDown({300, -100}, PointerButton::Right, {});
    const auto& pins = state.currentThread->Pins();
    ASSERT_EQ(pins.size(), 3u);
    EXPECT_EQ(pins[0].Type(), kPinPicotRight);
    EXPECT_EQ(pins[1].Type(), kPinPicotLeft);
    EXPECT_EQ(pins[2].Type(), kPinEspritLink);

    const EditEffects end = editor.DoubleClick({300, -100});
    EXPECT_EQ(state.mode, EditMode::ThreadSelect);
    // Each pin was recorded as it came, so ending input only marks the document modified. The last
    // pin becomes current.
    EXPECT_TRUE(end.markModified);
    EXPECT_FALSE(end.documentChanged);  // every pin was recorded as it came
    EXPECT_EQ(state.currentPin.value().Position(), (Point{300, -100}));
}

// After "from the start" ends input, the thread is current with no pin current: the pin
// commands have nothing to act on (no dialog, no undo step), the pin keys go to an end.
TEST_F(ThreadEditorTest, WithoutACurrentPinThePinCommandsDoNothing) {
    editor.NewThread();
    EXPECT_FALSE(state.currentPin.has_value());
    editor.ButtonDown({100, -100}, PointerButton::Left, {});
    editor.ButtonDown({200, -100}, PointerButton::Left, {});
    // ProlongFromStart ends input here and leaves the thread current with no current pin.
    editor.ProlongFromStart();
    ASSERT_EQ(state.mode, EditMode::ThreadSelect);
    ASSERT_FALSE(state.currentPin.has_value());
    EXPECT_EQ(editor.ModifyPin().dialog, EditEffects::Dialog::kNone);
    EXPECT_FALSE(editor.ToggleHidden().documentChanged);
    EXPECT_FALSE(editor.ToggleMasked().documentChanged);
    EXPECT_TRUE(editor.CopiedPins(true).empty());
    EXPECT_TRUE(editor.CanGoToNextPin());
    // NextPin still beeps but moves the current pin to the thread's end, as checked next.
    EXPECT_TRUE(editor.NextPin().beep);
    EXPECT_EQ(state.currentPin.value().Position(), state.currentThread->Pins().back().Position());
}

TEST_F(ThreadEditorTest, EscapeAfterNewLeavesNoEmptyThread) {
    editor.NewThread();
    // Cancel right after NewThread removes the empty thread and clears the current thread.
    editor.Cancel();
    EXPECT_EQ(state.mode, EditMode::ThreadSelect);
    EXPECT_TRUE(doc.ActiveLayer().Threads().empty());
    EXPECT_EQ(state.currentThread, nullptr);
}

TEST_F(ThreadEditorTest, CtrlClickStepsThroughThreadsSharingAPoint) {
    CVemoThread* a = AddThread({{0, 0}, {50, -50}});
    CVemoThread* b = AddThread({{0, 0}, {-50, -50}});
    CVemoThread* c = AddThread({{0, 0}, {0, -50}});
    // (3,-4) lies 5 units from the pin that a, b and c share at (0,0). A plain click picks a, the
    // first added.
    editor.ButtonDown({3, -4}, PointerButton::Left, {});
    EXPECT_EQ(state.currentThread, a);
    const CVemoThread* seen[3];
    for (auto& s : seen) {
        // Each Ctrl-click steps to the next thread through that point, wrapping from c back to a.
        editor.ButtonDown({3, -4}, PointerButton::Left, {.control = true});
        s = state.currentThread;
    }
    EXPECT_EQ(seen[0], b);
    EXPECT_EQ(seen[1], c);
    EXPECT_EQ(seen[2], a);
    // A click on no pin beeps.
    EXPECT_TRUE(editor.ButtonDown({500, -500}, PointerButton::Left, {}).beep);
}

TEST_F(ThreadEditorTest, DoubleClickResumesAtTheLastPinOrEditsAnother) {
    CVemoThread* t = AddThread({{0, 0}, {100, 0}, {200, 0}});
    editor.ButtonDown({200, 0}, PointerButton::Left, {});
    // A double click near the selected last pin, (205,3) against (200,0), resumes input at the
    // end.
    EditEffects fx = editor.DoubleClick({205, 3});
    EXPECT_EQ(state.mode, EditMode::ThreadInput);
    // Input is left by hand so the next double click is read in select mode.
    state.mode = EditMode::ThreadSelect;
    fx = editor.DoubleClick({100, 0});
    EXPECT_EQ(fx.dialog, EditEffects::Dialog::kPin);
    EXPECT_EQ(fx.dialogPin.Position(), (Point{100, 0}));
    // The dialog's values are applied to the pin it was opened for: type, hidden flag and distance
    // 3.
    fx = editor.ApplyPinDialog(t, fx.dialogPin, kPinClosed, true, false, 3);
    EXPECT_TRUE(fx.documentChanged);
    EXPECT_EQ(t->Pins()[1].Type(), kPinClosed);
    EXPECT_TRUE(t->Pins()[1].IsHidden());
    EXPECT_EQ(t->Pins()[1].distance, 3);
}

TEST_F(ThreadEditorTest, DeleteFromTheLastPinRemovesNothing) {
    CVemoThread* t = AddThread({{0, 0}, {100, 0}, {200, 0}});
    editor.ButtonDown({200, 0}, PointerButton::Left, {});
    // Only pins after the current one are deleted, so from the last pin none go. After
    // PreviousPin, the last pin is removed, 3 pins down to 2.
    editor.DeleteFromCurrentPin();
    EXPECT_EQ(t->PinCount(), 3u);
    editor.PreviousPin();
    editor.DeleteFromCurrentPin();
    EXPECT_EQ(t->PinCount(), 2u);
}

TEST_F(ThreadEditorTest, ProlongRepeatsUntilThePageEdgeAndNeverForAZeroPeriod) {
    CVemoThread* t = AddThread({{100, -100}, {150, -150}, {100, -200}});
    editor.ButtonDown({100, -200}, PointerButton::Left, {});
    // The period is last minus first, (0,-100). Copies are added until one passes the page bottom
    // at -2970; that one stays and the one before it is still on the page.
    editor.ProlongFromStart();
    const CPin& last = t->Pins().back();
    EXPECT_LE(last.y, -2970);  // the first copy off the page stays
    EXPECT_GT(t->Pins()[t->PinCount() - 2].y, -2970);

    // First and last pins coincide, so the period is zero. Neither prolong adds a pin.
    CVemoThread* loop = AddThread({{500, -500}, {600, -600}, {500, -500}});
    state.currentThread = loop;
    state.currentPin = loop->Pins().back();
    editor.ProlongFromStart();
    EXPECT_EQ(loop->PinCount(), 3u);
    editor.ProlongFromCurrentPin();
    EXPECT_EQ(loop->PinCount(), 3u);
}

}  // namespace
}  // namespace vemo
