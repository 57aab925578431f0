// The filler modes fed with events in document units.
#include <gtest/gtest.h>

#include <memory>

#include "editing/card_painter.h"
#include "editing/edit_mode.h"
#include "editing/filler_editor.h"
#include "model/document.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

// Each fixture member is built in declaration order, so doc and mode exist before editor binds to
// them. The tests read mode after each call to see which state the editor moved to.
struct Fixture {
    CVemoDoc doc;
    EditMode mode = EditMode::ThreadSelect;
    FillerEditor editor{doc, mode};
    CLayer& Layer() { return doc.ActiveLayer(); }
    // Runs the document-changed step the view runs for an effect that asks for it.
    EditEffects Apply(EditEffects fx) {
        // DocumentChanged runs only when the effect says the document changed. That recorded step
        // is what a later doc.Undo() returns to.
        if (fx.documentChanged) doc.DocumentChanged();
        return fx;
    }
};

// StartZone adds the filler to the layer before any point is placed, and switches to
// FillerOutline. Each ButtonDown adds one outline point.
TEST(FillerEditorTest, AZoneIsDrawnPointByPointAndClosedByADoubleClick) {
    Fixture f;
    ASSERT_TRUE(f.editor.CanCreate());
    f.editor.StartZone(kFillerGrille);
    EXPECT_EQ(f.mode, EditMode::FillerOutline);
    ASSERT_EQ(f.Layer().Fillers().size(), 1u);
    f.editor.ButtonDown({100, -100}, 10);
    f.editor.ButtonDown({100, -300}, 10);
    // Two points cannot close a zone, so the double click reports no change and drawing goes on.
    EXPECT_FALSE(f.editor.DoubleClick({100, -300}).documentChanged);  // 2 points: nothing
    EXPECT_EQ(f.mode, EditMode::FillerOutline);
    f.editor.ButtonDown({300, -300}, 10);
    // With a third point the double click closes the zone, goes to FillerSelect and leaves the new
    // filler current.
    const EditEffects fx = f.editor.DoubleClick({300, -300});
    EXPECT_TRUE(fx.documentChanged);
    EXPECT_EQ(f.mode, EditMode::FillerSelect);
    EXPECT_EQ(f.editor.Current(), f.Layer().Fillers()[0].get());
    EXPECT_EQ(f.Layer().Fillers()[0]->ZoneType(), kFillerGrille);

    // While the outline is drawn, the card shows it and no other filler.
    CardViewState state;
    // The in-progress filler is drawn on its own as an open polyline with an 8-wide solid pen, so
    // no polygon appears.
    state.editMode = EditMode::FillerOutline;
    state.elementInProgress = f.editor.Current();
    RecordingDC dc;
    PrepareCardDC(dc, f.doc, state);
    DrawCard(dc, f.doc, state, {}, {}, {});
    EXPECT_EQ(dc.OfKind(DrawKind::Polygon).size(), 0u);
    EXPECT_EQ(dc.OfKind(DrawKind::Polyline).back().pen, Pen::Solid(8, 0));
}

// A crescent ends up in Tallies(), not Fillers(). Its first and last points are plain (kPinDirect)
// and each point between them is kPinClosed.
TEST(FillerEditorTest, CrescentEndsArePlainAndInnerPointsClosed) {
    Fixture f;
    f.editor.StartCrescent();
    for (Point p : {Point{0, 0}, Point{100, 100}, Point{200, 0}}) f.editor.ButtonDown(p, 10);
    f.editor.DoubleClick({200, 0});
    const auto& pts = f.Layer().Tallies().at(0)->Points();
    EXPECT_EQ(pts[0].Type(), kPinDirect);
    EXPECT_EQ(pts[1].Type(), kPinClosed);
    EXPECT_EQ(pts[2].Type(), kPinDirect);
}

TEST(FillerEditorTest, ATallyEndsWithItsLastDefiningPoint) {
    Fixture f;
    f.editor.StartTally(std::make_unique<CPointEspritOvale>());
    EXPECT_EQ(f.mode, EditMode::TallyPlace);
    // The oval needs two defining points. The first click records nothing, and the second
    // completes the tally and returns to FillerSelect.
    EXPECT_FALSE(f.editor.ButtonDown({0, 0}, 10).documentChanged);
    EXPECT_TRUE(f.editor.ButtonDown({400, 0}, 10).documentChanged);
    EXPECT_EQ(f.mode, EditMode::FillerSelect);

    f.editor.StartTally(std::make_unique<CMonogramme>());
    f.editor.ButtonDown({50, -50}, 10);
    // A monogram is complete after one click, and its single point is hidden.
    EXPECT_TRUE(f.Layer().Tallies().back()->GetPoint(0).IsHidden());
    EXPECT_EQ(f.mode, EditMode::FillerSelect);
}

TEST(FillerEditorTest, SelectDragNudgeAndPointCommandsAreEachOneUndoStep) {
    Fixture f;
    f.editor.StartZone(kFillerMat);
    for (Point p : {Point{100, -100}, Point{100, -300}, Point{300, -300}})
        f.editor.ButtonDown(p, 10);
    f.editor.DoubleClick({300, -300});
    // Records the finished zone as the base state, so the Undo below undoes only the nudge.
    f.doc.DocumentChanged();
    f.editor.SelectMode();
    EXPECT_EQ(f.editor.Current(), nullptr);
    // (900, -900) is outside the triangle (100,-100), (100,-300), (300,-300), so the click beeps
    // and selects nothing.
    EXPECT_TRUE(f.editor.ButtonDown({900, -900}, 10).beep);

    // Selecting, then dragging from inside.
    EXPECT_FALSE(f.editor.ButtonDown({150, -250}, 10).beep);
    CVemoFiller* zone = f.editor.Current();
    ASSERT_NE(zone, nullptr);
    f.editor.ButtonDown({150, -250}, 10);
    EXPECT_TRUE(f.editor.Dragging());
    f.editor.Drag({160, -250});
    // The offset is taken from press to release (150 to 170, which is 20 in x). The Drag at 160
    // adds nothing extra, so point 0 goes from (100,-100) to (120,-100).
    EXPECT_TRUE(f.Apply(f.editor.ButtonUp({170, -250})).documentChanged);
    EXPECT_EQ(zone->GetPoint(0).Position(), (Point{120, -100}));

    // A click on it that moves nothing is no change: no undo step, nothing modified.
    f.editor.ButtonDown({150, -250}, 10);
    EXPECT_FALSE(f.editor.ButtonUp({150, -250}).documentChanged);
    EXPECT_EQ(f.mode, EditMode::FillerSelect);

    // Dragging a point.
    f.editor.ButtonDown({125, -95}, 10);
    EXPECT_EQ(f.mode, EditMode::FillerPointDrag);
    // A dragged point lands exactly on the release position, not at an offset from the press.
    f.Apply(f.editor.ButtonUp({110, -90}));
    EXPECT_EQ(zone->GetPoint(0).Position(), (Point{110, -90}));

    // A nudge is a change of the document, as every other edit.
    const EditEffects nudge = f.Apply(f.editor.Nudge(3, 0));
    EXPECT_TRUE(nudge.documentChanged);
    // A nudge returns two invalidation rectangles.
    EXPECT_EQ(nudge.invalidations.size(), 2u);
    EXPECT_EQ(zone->GetPoint(0).x, 113);
    ASSERT_TRUE(f.doc.Undo());
    // After Undo the filler is read through the layer again, and zone is fetched again after Reset
    // below, instead of reusing the older pointer.
    EXPECT_EQ(f.Layer().Fillers()[0]->GetPoint(0).x, 110);

    f.editor.Reset();
    f.editor.ButtonDown({150, -250}, 10);
    zone = f.editor.Current();
    // A zone with 3 points refuses to lose one. Once AddPoint makes it 4, the same point can be
    // deleted.
    EXPECT_FALSE(f.editor.CanDeletePoint({110, -90}, 10));  // 3 points
    EXPECT_TRUE(f.editor.AddPoint({115, -95}, 10).documentChanged);
    EXPECT_EQ(zone->PointCount(), 4u);
    EXPECT_TRUE(f.editor.CanDeletePoint({110, -90}, 10));
    f.editor.DeletePoint({110, -90}, 10);
    EXPECT_EQ(zone->PointCount(), 3u);
    // Delete removes the whole filler. With no filler left, CanSelect turns false.
    EXPECT_TRUE(f.editor.Delete().documentChanged);
    EXPECT_TRUE(f.Layer().Fillers().empty());
    EXPECT_FALSE(f.editor.CanSelect());
}

TEST(FillerEditorTest, ADoubleClickInSelectModeAsksForTheDialog) {
    Fixture f;
    // A button made with AddFiller is found in Tallies(). The double click 5 units off its only
    // point asks for the filler dialog on that tally.
    f.Layer()
        .AddFiller(std::make_unique<CPointEspritBouton>())
        ->AddPoint(CPin(500, -500, 0, 0, false));
    f.editor.SelectMode();
    const EditEffects fx = f.editor.DoubleClick({505, -505});
    EXPECT_EQ(fx.dialog, EditEffects::Dialog::kFiller);
    EXPECT_EQ(fx.dialogFiller, f.Layer().Tallies()[0].get());
}

// Grown by 20 and by the reach of the 5-pixel handles, which at 25 % is about 55 units.
TEST(FillerEditorTest, TheFillerHintRepaintsItsBoundsGrownBy20AndTheHandleReach) {
    CVemoFiller zone;
    zone.AddPoint(CPin(0, 0, 0, 0, false));
    zone.AddPoint(CPin(100, -50, 0, 0, false));
    const HintRegion r = RegionForHint(ChangeNotice(HintFiller, &zone));
    ASSERT_EQ(r.rects.size(), 1u);
    // The bounds (0,0)-(100,-50) grow by 80 on each side, with y pointing up: left 0-80, top 0+80,
    // right 100+80, bottom -50-80.
    EXPECT_EQ(r.rects[0], (Rect{-80, 80, 180, -130}));
    // A filler hint that carries no filler yields no rectangle to repaint.
    EXPECT_TRUE(RegionForHint(ChangeNotice(HintFiller)).rects.empty());
}

}  // namespace
}  // namespace vemo
