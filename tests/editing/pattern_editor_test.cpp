/*
 * Drives the pattern editor through a fixture that shares doc, mode and PatternEditState with it.
 * Do mirrors the view: each effect that changed the document records a step and increments steps,
 * so the tests count undo steps per gesture. Click and Drag build gestures from ButtonDown,
 * PointerMove and ButtonUp with a tolerance of 10. The tests cover creation, selection rules,
 * moving pins with their pattern, alignment, grouping and stale selections.
 */
#include "editing/pattern_editor.h"

#include <gtest/gtest.h>

#include "editing/edit_mode.h"
#include "model/document.h"
#include "model/group_pattern.h"
#include "model/line_pattern.h"

namespace vemo {
namespace {

class PatternEditorTest : public ::testing::Test {
protected:
    // The constructor body runs after the member initialisers, so mode starts at PatternSelect,
    // not ThreadSelect.
    PatternEditorTest() { mode = EditMode::PatternSelect; }

    CLinePattern* AddLine(int pins, Point o, Point d) {
        auto p = std::make_unique<CLinePattern>(pins);
        p->SetOrigin(o);
        p->SetDestination(d);
        // AddPattern returns a base-class pointer. The object was made as a CLinePattern, so the
        // static_cast back is exact.
        return static_cast<CLinePattern*>(doc.ActiveLayer().AddPattern(std::move(p)));
    }
    CVemoThread* AddThread(std::initializer_list<Point> points) {
        auto t = std::make_unique<CVemoThread>(2);
        for (Point p : points) t->AddPin(CPin(p.x, p.y, 0, 0, false));
        return doc.ActiveLayer().AddThread(std::move(t));
    }
    // What the view does with a step's effects, as far as the document is concerned.
    EditEffects Do(EditEffects fx) {
        if (fx.documentChanged) {
            doc.DocumentChanged();
            ++steps;
        }
        return fx;
    }
    void Click(Point p, bool shift = false) {
        Do(editor.ButtonDown(p, {.shift = shift}, 10));
        Do(editor.ButtonUp(p));
    }
    void Drag(Point from, Point to) {
        Do(editor.ButtonDown(from, {}, 10));
        // A drag sends a midpoint move before the end move, so the tests check that several moves
        // still make one step.
        Do(editor.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        Do(editor.PointerMove(to));
        Do(editor.ButtonUp(to));
    }

    CVemoDoc doc;
    EditMode mode = EditMode::ThreadSelect;
    PatternEditState state;
    PatternEditor editor{doc, mode, state};
    int steps = 0;
};

TEST_F(PatternEditorTest, NewLineAndBezierByClicks) {
    mode = EditMode::ThreadSelect;
    ASSERT_TRUE(editor.CanCreate());
    Do(editor.BeginNew(kPatternLine, 5));
    EXPECT_EQ(mode, EditMode::PatternFirstEnd);
    Do(editor.ButtonDown({0, -100}, {}, 10));
    EXPECT_EQ(mode, EditMode::PatternSecondEnd);
    Do(editor.PointerMove({50, -100}));
    // While the second end is sought, bandEnd follows the pointer, not the release point.
    EXPECT_EQ(state.bandEnd, (Point{50, -100}));
    Do(editor.ButtonUp({100, -100}));
    EXPECT_EQ(mode, EditMode::PatternSelect);
    // The line is created on ButtonUp as one step, with 5 evenly placed points, and is left
    // selected.
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(doc.ActiveLayer().Patterns().size(), 1u);
    EXPECT_EQ(doc.ActiveLayer().Patterns()[0]->Points().size(), 5u);
    EXPECT_EQ(state.selection.size(), 1u);

    Do(editor.BeginNew(kPatternBezier, 3));
    EXPECT_EQ(mode, EditMode::PatternBezier);
    for (Point p : {Point{0, 0}, Point{100, 100}, Point{200, 0}}) Do(editor.ButtonDown(p, {}, 10));
    Do(editor.DoubleClick({200, 0}, 10));
    EXPECT_EQ(mode, EditMode::PatternSelect);
    EXPECT_EQ(steps, 2);
    // The middle of three points on a quadratic Bezier with controls (0,0), (100,100), (200,0) is
    // at t = 0.5: 0.25·P0 + 0.5·P1 + 0.25·P2 = (100, 50).
    EXPECT_EQ(doc.ActiveLayer().Patterns()[1]->Points()[1], (Point{100, 50}));
}

TEST_F(PatternEditorTest, ResetDropsAPatternNeverDrawn) {
    Do(editor.BeginNew(kPatternArc, 5));
    EditEffects fx;
    // BeginNew made a pattern with no points drawn, and Reset takes it out of the layer and
    // returns false.
    EXPECT_FALSE(editor.Reset(fx));
    EXPECT_TRUE(doc.ActiveLayer().Patterns().empty());
    EXPECT_TRUE(state.selection.empty());
    EXPECT_EQ(mode, EditMode::PatternSelect);
}

TEST_F(PatternEditorTest, SelectionRules) {
    CLinePattern* a = AddLine(3, {0, 0}, {100, 0});
    CLinePattern* b = AddLine(3, {0, -300}, {100, -300});
    // Nothing selected, empty space: a selection rectangle.
    Do(editor.ButtonDown({500, -500}, {}, 10));
    EXPECT_EQ(mode, EditMode::PatternRubberBand);
    Do(editor.ButtonUp({600, -600}));
    EXPECT_TRUE(state.selection.empty());
    Click({50, 0});
    EXPECT_EQ(state.selection, (std::vector<CVemoPattern*>{a}));
    Click({50, -300}, true);  // Shift adds
    EXPECT_EQ(state.selection, (std::vector<CVemoPattern*>{a, b}));
    // A press on a selected pattern starts a drag even with no movement, and releasing in place
    // keeps both selected.
    Do(editor.ButtonDown({100, -300}, {}, 10));  // on a selected pattern: a drag starts
    EXPECT_EQ(mode, EditMode::PatternDrag);
    Do(editor.ButtonUp({100, -300}));
    EXPECT_EQ(state.selection.size(), 2u);
    // Empty space with a selection only empties it, with no rubber band.
    Do(editor.ButtonDown({500, -500}, {}, 10));  // empty space with a selection: emptied
    EXPECT_EQ(mode, EditMode::PatternSelect);
    EXPECT_TRUE(state.selection.empty());
    Do(editor.ButtonUp({500, -500}));
    Click({50, 0});
    Click({50, -300});  // a plain click replaces
    EXPECT_EQ(state.selection, (std::vector<CVemoPattern*>{b}));
    // A rectangle in either direction selects what lies wholly inside it.
    for (auto [from, to] : {std::pair{Point{-10, 10}, Point{110, -10}},
                            std::pair{Point{130, -330}, Point{-10, 10}}}) {
        EditEffects fx;
        // Reset is called so each rectangle starts from the same state.
        editor.Reset(fx);
        Do(editor.ButtonDown(from, {}, 10));
        Do(editor.ButtonUp(to));
        EXPECT_EQ(state.selection.size(), from.y == 10 ? 1u : 2u);
    }
}

TEST_F(PatternEditorTest, PinsOnAPatternFollowItOnceAndOthersStay) {
    // Pins at x 0, 100 and 200 sit on pattern points. (301,0) is one unit off and (400,-50) is off
    // the line.
    AddLine(5, {0, 0}, {400, 0});  // points every 100
    CVemoThread* t = AddThread({{0, 0}, {100, 0}, {200, 0}, {301, 0}, {400, -50}});
    Click({200, 0});
    // Dragged by exactly the pin spacing: each pin moves once (no pile-up on the last point).
    Drag({200, 0}, {300, 0});
    EXPECT_EQ(steps, 1);
    const auto& pins = t->Pins();
    EXPECT_EQ(pins[0].Position(), (Point{100, 0}));
    EXPECT_EQ(pins[1].Position(), (Point{200, 0}));
    EXPECT_EQ(pins[2].Position(), (Point{300, 0}));
    EXPECT_EQ(pins[3].Position(), (Point{301, 0}));  // one unit off the pattern: stays
    EXPECT_EQ(pins[4].Position(), (Point{400, -50}));
    // A handle stretched: the pins keep their place along the line.
    Drag({500, 0}, {900, 0});
    EXPECT_EQ(pins[0].Position(), (Point{100, 0}));
    EXPECT_EQ(pins[1].Position(), (Point{300, 0}));
    EXPECT_EQ(pins[2].Position(), (Point{500, 0}));
    EXPECT_EQ(steps, 2);
}

TEST_F(PatternEditorTest, AlignAndCentreMoveAlongOneAxis) {
    CLinePattern* a = AddLine(2, {100, 0}, {200, 0});
    CLinePattern* b = AddLine(2, {300, -100}, {700, -100});
    state.selection = {a, b};
    Do(editor.Align(PatternAlign::Left));
    // Align Left moves b so its left edge matches a's 100, a shift of -200 in x with y unchanged.
    EXPECT_EQ(b->Origin(), (Point{100, -100}));  // moved by -200 in x only
    EXPECT_EQ(a->Origin(), (Point{100, 0}));
    // b, now spanning 100 to 500, is the widest, with centre 300. a, 100 wide, is centred there,
    // so its origin is 250.
    Do(editor.Centre(true));  // on b, the widest: centre x 300
    EXPECT_EQ(a->Origin(), (Point{250, 0}));
    Do(editor.Align(PatternAlign::Top));
    // Top aligns b's y of -100 up to a's 0, with x untouched.
    EXPECT_EQ(b->Origin(), (Point{100, 0}));
    EXPECT_EQ(steps, 3);
}

TEST_F(PatternEditorTest, GroupUngroupDeleteAndNudgeAreOneStepEach) {
    CLinePattern* a = AddLine(2, {0, 0}, {100, 0});
    CLinePattern* b = AddLine(2, {0, -100}, {100, -100});
    // Records the two new lines as the base state, so the steps counted below are the only ones.
    doc.DocumentChanged();
    state.selection = {b, a};
    ASSERT_TRUE(editor.CanGroup());
    Do(editor.Group());
    ASSERT_EQ(doc.ActiveLayer().Patterns().size(), 1u);
    auto* group = static_cast<CGroupPattern*>(state.selection[0]);
    // The group's children keep the selection order, so b comes first.
    EXPECT_EQ(group->Children()[0].get(), b);
    ASSERT_TRUE(editor.CanUngroup());
    Do(editor.Ungroup());
    EXPECT_EQ(state.selection, (std::vector<CVemoPattern*>{b, a}));
    Do(editor.Nudge(3, 0));
    EXPECT_EQ(a->Origin(), (Point{3, 0}));
    Do(editor.Delete());
    EXPECT_TRUE(doc.ActiveLayer().Patterns().empty());
    EXPECT_EQ(steps, 4);
    // One Undo reverts the Delete and brings both patterns back. a, at index 1, keeps its nudged
    // origin (3,0).
    ASSERT_TRUE(doc.Undo());  // both patterns back at once, as nudged
    ASSERT_EQ(doc.ActiveLayer().Patterns().size(), 2u);
    EXPECT_EQ(doc.ActiveLayer().Patterns()[1]->Points()[0], (Point{3, 0}));
}

TEST_F(PatternEditorTest, SelectionNeverOutlivesItsPatterns) {
    CLinePattern* a = AddLine(2, {0, 0}, {100, 0});
    AddLine(2, {0, -100}, {100, -100});
    Click({0, 0});
    Click({0, -100}, true);
    // TakePattern removes a behind the editor's back. DropStale then prunes the selection down to
    // the other pattern.
    doc.ActiveLayer().TakePattern(a);  // as another view's delete does
    editor.DropStale();
    ASSERT_EQ(state.selection.size(), 1u);
    EXPECT_NE(state.selection[0], a);
    // (0,-100) is the origin handle of the remaining line, so the press begins a handle drag.
    Do(editor.ButtonDown({0, -100}, {}, 10));  // a handle of the one left: a handle drag
    EXPECT_EQ(mode, EditMode::PatternHandleDrag);
    while (!doc.ActiveLayer().Patterns().empty())
        doc.ActiveLayer().TakePattern(doc.ActiveLayer().Patterns().front().get());
    // With every pattern gone in mid-drag, DropStale empties the selection, returns to
    // PatternSelect and drops beforeCopies.
    editor.DropStale();
    EXPECT_TRUE(state.selection.empty());
    EXPECT_EQ(mode, EditMode::PatternSelect);
    EXPECT_TRUE(state.beforeCopies.empty());
}

TEST_F(PatternEditorTest, EnablingFollowsTheSelection) {
    CLinePattern* a = AddLine(2, {0, 0}, {100, 0});
    EXPECT_FALSE(editor.CanDelete());
    state.selection = {a};
    EXPECT_TRUE(editor.CanDelete());
    EXPECT_TRUE(editor.CanActOnOne());
    EXPECT_FALSE(editor.CanGroup());
    EXPECT_FALSE(editor.CanUngroup());
    mode = EditMode::ThreadSelect;
    // Outside pattern mode the commands are disabled even with a selection. Modify then asks for
    // no dialog.
    EXPECT_FALSE(editor.CanDelete());
    EXPECT_TRUE(editor.CanSelectMode());
    const EditEffects fx = editor.Modify();
    EXPECT_EQ(fx.dialog, EditEffects::Dialog::kNone);
    mode = EditMode::PatternSelect;
    EXPECT_EQ(editor.Modify().dialogPattern, a);
}

}  // namespace
}  // namespace vemo
