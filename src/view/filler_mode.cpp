/*
 * Drives the filler modes of one view through its FillerEditor: pointer events, menu commands and
 * keys become editor steps, and Carry turns each step's EditEffects into repaints of this view,
 * the document-changed step, updates of every view, the cursor, stateChanged and the filler
 * dialog. Repaints and dialogs are limited to fillers of the active layer, and a current filler
 * found outside that layer on a document update is dropped. A filler dialog that is accepted feeds
 * its own effects back into Carry.
 */
#include "view/filler_mode.h"

#include <QApplication>
#include <cstdlib>

#include "editing/edit_mode.h"
#include "model/document.h"
#include "model/text_element.h"
#include "render/recording_dc.h"
#include "view/element_dialogs.h"
#include "view/pointer_cursors.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

// Wraps one filler in a HintFiller notice, the form that OnUpdate and UpdateAllViews take to
// repaint that element.
ChangeNotice Notice(const CVemoFiller* f) {
    return ChangeNotice(HintFiller, f);
}

}  // namespace

FillerMode::FillerMode(CVemoView& view, CVemoDoc& doc, EditMode& mode)
    : view_(view), doc_(doc), mode_(mode), editor_(doc, mode) {}

bool FillerMode::InActiveLayer(const CVemoFiller* f) const {
    // The layer count is checked first, so ActiveLayer is never asked for on a document without
    // layers.
    return f && doc_.LayerCount() > 0 && doc_.ActiveLayer().HoldsFiller(f);
}

int32_t FillerMode::Tolerance() const {
    // Looks up the view's current zoom step in kZoomSteps and turns it into a handle tolerance in
    // document units.
    return HandleTolerance(kZoomSteps[view_.ZoomIndex()]);
}

PointerHits FillerMode::Hits(Point p) const {
    PointerHits hits;
    const CVemoFiller* f = Current();
    // Outside FillerSelect, or with no current filler in the active layer, every hit stays false.
    if (mode_ != EditMode::FillerSelect || !InActiveLayer(f)) return hits;
    hits.onFillerPoint = f->HitTestPoint(p, Tolerance()) != kNoPointHit;
    hits.insideFiller = f->PtInZone(p);
    return hits;
}

void FillerMode::ButtonDown(Point p, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    Carry(editor_.ButtonDown(p, Tolerance()));
}

void FillerMode::PointerMove(Point p) {
    // Moves without a drag, or after the current filler was dropped, change nothing.
    if (!Dragging() || !Current()) return;
    // The card under the old place and the new one; the other views wait for the button-up.
    view_.OnUpdate(nullptr, Notice(Current()));
    editor_.Drag(p);
    view_.OnUpdate(nullptr, Notice(Current()));
}

void FillerMode::ButtonUp(Point p) {
    if (!Dragging()) return;
    // The old place is repainted before the step and the new one after it; Current() is checked
    // each time because the button-up may drop the element.
    if (Current()) view_.OnUpdate(nullptr, Notice(Current()));
    Carry(editor_.ButtonUp(p));
    if (Current()) view_.OnUpdate(nullptr, Notice(Current()));
}

void FillerMode::DoubleClick(Point p) {
    Carry(editor_.DoubleClick(p));
}

void FillerMode::Start(EditEffects fx) {
    // The reset ran before the element was made: carrying it again would drop the new element.
    fx.resetEditState = false;
    Carry(fx);
}

void FillerMode::NewZone(int32_t type) {
    // The previous editing state is reset, with a redraw, before the new element exists; this is
    // why Start clears resetEditState.
    view_.ResetEditState(true);
    Start(editor_.StartZone(type));
}

void FillerMode::NewCrescent() {
    view_.ResetEditState(true);
    Start(editor_.StartCrescent());
}

void FillerMode::NewTally(std::unique_ptr<CPointEsprit> tally) {
    view_.ResetEditState(true);
    Start(editor_.StartTally(std::move(tally)));
}

void FillerMode::NewText() {
    view_.ResetEditState(true);
    auto text = std::make_unique<CText>();
    ElementDialogs* dialogs = view_.Dialogs();
    // Without a dialogs provider the text is treated as cancelled, and the unique_ptr frees it.
    if (!dialogs || !dialogs->EditFiller(*text, &view_)) return;  // cancelled: nothing is created
    Start(editor_.StartTally(std::move(text)));
}

void FillerMode::NewQuoteText() {
    view_.ResetEditState(true);
    auto text = std::make_unique<CText>();
    text->SetText("\"");
    Start(editor_.StartTally(std::move(text)));
}

void FillerMode::Modify() {
    if (editor_.HasCurrent()) RunDialog(editor_.Current());
}

// Calls the given editor member through the pointer to member, then carries out its effects.
void FillerMode::Run(Step step) {
    Carry((editor_.*step)());
}

void FillerMode::AddPoint() {
    Carry(editor_.AddPoint(view_.ContextPoint(), Tolerance()));
}

void FillerMode::DeletePoint() {
    Carry(editor_.DeletePoint(view_.ContextPoint(), Tolerance()));
}

void FillerMode::Nudge(int dx, int dy) {
    if (!editor_.HasCurrent()) return;
    // A recording DC prepared as the view prepares its own converts one device pixel into document
    // units; abs drops the sign of the y axis, so dy keeps its own. At a zoom where a pixel is 5
    // units, Nudge(0, -1) moves by -5.
    RecordingDC dc(view_.ScreenCaps());
    view_.OnPrepareDC(dc);
    const Size pixel = dc.DPtoLP(Size{1, 1});
    // Every view repaints where the filler was; the step repaints where it goes.
    doc_.UpdateAllViews(nullptr, Notice(Current()));
    Carry(editor_.Nudge(dx * std::abs(pixel.cx), dy * std::abs(pixel.cy)));
}

void FillerMode::DocumentUpdated(int) {
    if (!Current() || InActiveLayer(Current())) return;
    // The editor forgets the filler without repainting it, since it is no longer in the active
    // layer.
    editor_.Reset();
    // Drawing, placing or dragging without the element would reach for what is gone.
    if (FamilyOf(mode_) == ModeFamily::Fillers) mode_ = EditMode::FillerSelect;
}

void FillerMode::Reset(bool redraw) {
    // Repainted before the editor forgets it, while Current() still names the element.
    if (redraw && InActiveLayer(Current())) view_.OnUpdate(nullptr, Notice(Current()));
    editor_.Reset();
}

void FillerMode::Carry(const EditEffects& fx) {
    if (fx.beep) QApplication::beep();
    // The dynamic_cast gives null for an element that is not a filler, and InActiveLayer rejects
    // null, so only active-layer fillers are repainted here.
    for (const ChangeNotice& inv : fx.invalidations)
        if (InActiveLayer(dynamic_cast<const CVemoFiller*>(inv.element)))
            view_.OnUpdate(nullptr, inv);
    if (fx.resetEditState) view_.ResetEditState(true);
    if (fx.documentChanged) {
        doc_.DocumentChanged();
        // A HintFiller hint is sent as a notice for the current filler; any other hint is passed
        // on as the step gave it.
        doc_.UpdateAllViews(nullptr, fx.hint == HintFiller ? Notice(Current()) : fx.hint);
    }
    if (fx.markModified) doc_.SetModifiedFlag(true);
    if (fx.redrawAllViews)
        doc_.UpdateAllViews(nullptr, HintRedrawAll);
    else if (fx.redrawAll)
        view_.RedrawAll();
    // Outside a drag the cursor takes the shape ChoosePointer gives with no hits, for the mode as
    // the step left it.
    if (FamilyOf(mode_) == ModeFamily::Fillers && !Dragging())
        view_.viewport()->setCursor(CursorFor(ChoosePointer(mode_, PointerHits{})));
    emit view_.stateChanged();
    // The dialog comes last, after every repaint and after stateChanged.
    if (fx.dialog == EditEffects::Dialog::kFiller) RunDialog(fx.dialogFiller);
}

void FillerMode::RunDialog(CVemoFiller* element) {
    ElementDialogs* dialogs = view_.Dialogs();
    // No dialogs provider, or a filler outside the active layer, opens nothing.
    if (!dialogs || !InActiveLayer(element)) return;
    if (!dialogs->EditFiller(*element, &view_)) return;
    // The dialog may have changed another filler than the current one (a double click).
    EditEffects fx = editor_.Modified();
    Carry(fx);
}

}  // namespace vemo
