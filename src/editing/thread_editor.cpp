#include "editing/thread_editor.h"

#include "editing/edit_mode.h"
#include "model/document.h"
#include "model/point_ops.h"
#include "model/thread_set_operations.h"

namespace vemo {
namespace {

// Without a current pin, a thread that becomes current takes its pin nearest to this point,
// below left of the page.
constexpr Point kNearWithoutPin{-1000, -1000};

}  // namespace

void ThreadEditor::Changed(EditEffects& fx, const CVemoThread* t) const {
    fx.documentChanged = true;
    fx.hint = t ? HintThread : HintRedrawAll;
    fx.hintThread = t;
}

void ThreadEditor::SetCurrentPin(const CPin& p, EditEffects& fx) {
    fx.InvalidatePin(s_.currentPin);
    s_.currentPin = p;
    fx.InvalidatePin(s_.currentPin);
}

void ThreadEditor::MakeCurrent(CVemoThread* t, Point near, EditEffects& fx) {
    fx.InvalidateThread(s_.currentThread);
    s_.currentThread = t;
    fx.InvalidateThread(t);
    if (!t->IsEmpty()) SetCurrentPin(t->NearestPin(near), fx);
}

// The caller resets the editing state before (a reset afterwards would drop the new thread).
EditEffects ThreadEditor::NewThread() {
    EditEffects fx;
    s_.mode = EditMode::ThreadNew;
    s_.currentThread = doc_.ActiveLayer().AddThread(std::make_unique<CVemoThread>(2));
    s_.currentPin.reset();
    fx.redrawAll = true;
    return fx;
}

EditEffects ThreadEditor::ButtonDown(Point p, PointerButton button, KeyModifiers keys) {
    EditEffects fx;
    if (s_.mode == EditMode::ThreadSelect) {
        if (button == PointerButton::Right) return fx;
        CVemoThread* t = doc_.ActiveLayer().ThreadAt(p, keys.control ? s_.currentThread : nullptr);
        if (t == nullptr) {
            fx.beep = true;
            return fx;
        }
        MakeCurrent(t, p, fx);
        return fx;
    }
    if (s_.mode == EditMode::ThreadNew) s_.mode = EditMode::ThreadInput;
    if (s_.mode != EditMode::ThreadInput || s_.currentThread == nullptr) return fx;
    const int type =
        button == PointerButton::Right ? MirroredPinType(s_.newPinType) : s_.newPinType;
    // A repeated position is refused silently: finishing with a click and then a double click
    // on the last pin is the ordinary way to end input.
    if (!s_.currentThread->AddPin(CPin(p.x, p.y, static_cast<uint32_t>(type), 0, false))) return fx;
    Changed(fx, s_.currentThread);
    // The pin before the old last one keeps its drawing; the old last pin gains an outgoing
    // direction (its arc, a double picot's marks) and the new segment appears.
    fx.hintTail = 3;
    return fx;
}

EditEffects ThreadEditor::DoubleClick(Point p) {
    EditEffects fx;
    if (s_.mode == EditMode::ThreadInput) {
        if (s_.currentThread && !s_.currentThread->IsEmpty())
            s_.currentPin = s_.currentThread->Pins().back();
        s_.mode = EditMode::ThreadSelect;
        // Each pin was recorded as it came: ending input records nothing more.
        fx.redrawAllViews = true;
        fx.markModified = true;
        return fx;
    }
    if (s_.mode != EditMode::ThreadSelect) return fx;
    CVemoThread* t = doc_.ActiveLayer().ThreadAt(p);
    if (t == nullptr) return fx;
    if (t == s_.currentThread) {
        const CPin& last = t->Pins().back();
        if (std::abs(int64_t(last.x) - p.x) <= 10 && std::abs(int64_t(last.y) - p.y) <= 10) {
            s_.mode = EditMode::ThreadInput;
            fx.redrawAll = true;
            return fx;
        }
        const int i = t->IndexNear(p);
        if (i < 0) return fx;
        fx.dialog = EditEffects::Dialog::kPin;
        fx.dialogThread = t;
        fx.dialogPin = t->Pins()[i];
        return fx;
    }
    fx.dialog = EditEffects::Dialog::kThread;
    fx.dialogThread = t;
    return fx;
}

EditEffects ThreadEditor::Cancel() {
    EditEffects fx;
    if (s_.mode != EditMode::ThreadNew && s_.mode != EditMode::ThreadInput) return fx;
    s_.mode = EditMode::ThreadSelect;
    if (s_.currentThread && s_.currentThread->IsEmpty()) {
        doc_.ActiveLayer().RemoveThread(s_.currentThread);
        s_.currentThread = nullptr;
    }
    fx.redrawAllViews = true;  // another view may hold the removed thread
    return fx;
}

EditEffects ThreadEditor::ContinueInput() {
    EditEffects fx;
    if (!CanContinueInput()) return fx;
    s_.mode = EditMode::ThreadInput;
    fx.redrawAll = true;
    return fx;
}

EditEffects ThreadEditor::NextThread() {
    EditEffects fx;
    if (!s_.currentThread) return fx;
    const auto& threads = doc_.ActiveLayer().Threads();
    if (threads.empty()) return fx;
    CVemoThread* next = doc_.ActiveLayer().NextThread(s_.currentThread);
    fx.beep = next == nullptr;  // at the end: stays on (or goes to) the last thread
    MakeCurrent(next ? next : threads.back().get(), CurrentPinOr(kNearWithoutPin), fx);
    return fx;
}

EditEffects ThreadEditor::PreviousThread() {
    EditEffects fx;
    if (!s_.currentThread) return fx;
    const auto& threads = doc_.ActiveLayer().Threads();
    if (threads.empty()) return fx;
    CVemoThread* previous = doc_.ActiveLayer().PreviousThread(s_.currentThread);
    fx.beep = previous == nullptr;
    MakeCurrent(previous ? previous : threads.front().get(), CurrentPinOr(kNearWithoutPin), fx);
    return fx;
}

EditEffects ThreadEditor::NextPin() {
    EditEffects fx;
    if (!s_.currentThread || s_.currentThread->IsEmpty()) return fx;
    const std::optional<CPin> next =
        s_.currentPin ? s_.currentThread->NextPin(s_.currentPin->Position()) : std::nullopt;
    SetCurrentPin(next ? *next : s_.currentThread->Pins().back(), fx);
    fx.beep = !next;
    return fx;
}

EditEffects ThreadEditor::PreviousPin() {
    EditEffects fx;
    if (!s_.currentThread || s_.currentThread->IsEmpty()) return fx;
    const std::optional<CPin> previous =
        s_.currentPin ? s_.currentThread->PreviousPin(s_.currentPin->Position()) : std::nullopt;
    SetCurrentPin(previous ? *previous : s_.currentThread->Pins().front(), fx);
    fx.beep = !previous;
    return fx;
}

// Appends P + D for every pin P from index `start` on, including pins appended meanwhile,
// until an appended pin leaves the page. A zero D would never leave it: nothing is appended.
static void RepeatFrom(CVemoThread& t, const CLayer& layer, size_t start, Point d) {
    if (d.x == 0 && d.y == 0) return;
    t.RepeatPins(t, start, d, [&](Point p) { return IsOnLayerPage(layer, p); });
}

EditEffects ThreadEditor::ProlongFromStart() {
    EditEffects fx;
    if (!CanContinueInput()) return fx;
    CVemoThread& t = *s_.currentThread;
    const CPin first = t.Pins().front();
    const CPin last = t.Pins().back();
    RepeatFrom(t, doc_.ActiveLayer(), 1, {last.x - first.x, last.y - first.y});
    s_.mode = EditMode::ThreadSelect;
    fx.redrawAll = true;
    Changed(fx, nullptr);
    return fx;
}

EditEffects ThreadEditor::ProlongFromCurrentPin() {
    EditEffects fx;
    if (!CanContinueInput()) return fx;
    CVemoThread& t = *s_.currentThread;
    const CLayer& layer = doc_.ActiveLayer();
    const int at = CurrentPinIndex();
    bool offPage = false;
    for (int i = 0; i <= at && !offPage; ++i)
        offPage = !IsOnLayerPage(layer, t.Pins()[i].Position());
    if (at >= 0 && !offPage) {
        const CPin last = t.Pins().back();
        RepeatFrom(t, layer, static_cast<size_t>(at) + 1,
                   {last.x - s_.currentPin->x, last.y - s_.currentPin->y});
    }
    s_.mode = EditMode::ThreadSelect;
    fx.redrawAll = true;
    Changed(fx, nullptr);
    return fx;
}

EditEffects ThreadEditor::DeleteThread() {
    EditEffects fx;
    if (!s_.currentThread || s_.mode != EditMode::ThreadSelect) return fx;
    doc_.ActiveLayer().RemoveThread(s_.currentThread);
    s_.currentThread = nullptr;
    s_.mode = EditMode::ThreadSelect;
    fx.resetEditState = true;
    fx.redrawAll = true;
    Changed(fx, nullptr);
    return fx;
}

EditEffects ThreadEditor::DeleteFromCurrentPin() {
    EditEffects fx;
    if (!s_.currentThread || s_.mode != EditMode::ThreadSelect) return fx;
    fx.InvalidateThread(s_.currentThread);  // the region before the pins go
    if (s_.currentPin) s_.currentThread->TruncateAfter(s_.currentPin->Position());
    Changed(fx, s_.currentThread);
    return fx;
}

EditEffects ThreadEditor::ModifyThread() {
    EditEffects fx;
    if (!s_.currentThread) return fx;
    fx.dialog = EditEffects::Dialog::kThread;
    fx.dialogThread = s_.currentThread;
    return fx;
}

EditEffects ThreadEditor::ModifyPin() {
    EditEffects fx;
    if (!s_.currentThread || !s_.currentPin) return fx;
    fx.dialog = EditEffects::Dialog::kPin;
    fx.dialogThread = s_.currentThread;
    fx.dialogPin = *s_.currentPin;
    return fx;
}

EditEffects ThreadEditor::ApplyPinDialog(CVemoThread* thread, const CPin& original, uint32_t type,
                                         bool hidden, bool masked, int32_t distance) {
    EditEffects fx;
    CPin edited = original;
    edited.SetType(type);
    edited.SetHidden(hidden);
    edited.SetThreadMasked(masked);
    edited.distance = distance;
    thread->OverwritePin(original, edited);
    if (thread == s_.currentThread && s_.currentPin && s_.currentPin->SamePosition(original))
        s_.currentPin = edited;
    fx.InvalidateThread(thread);
    Changed(fx, thread);
    return fx;
}

EditEffects ThreadEditor::ToggleHidden() {
    EditEffects fx;
    if (!s_.currentThread || !s_.currentPin) return fx;
    s_.currentPin->SetHidden(!s_.currentPin->IsHidden());
    s_.currentThread->OverwritePin(*s_.currentPin, *s_.currentPin);
    Changed(fx, s_.currentThread);
    return fx;
}

EditEffects ThreadEditor::ToggleMasked() {
    EditEffects fx;
    if (!s_.currentThread || !s_.currentPin) return fx;
    s_.currentPin->SetThreadMasked(!s_.currentPin->IsThreadMasked());
    s_.currentThread->OverwritePin(*s_.currentPin, *s_.currentPin);
    Changed(fx, s_.currentThread);
    return fx;
}

EditEffects ThreadEditor::EditColour() {
    EditEffects fx;
    if (!s_.currentThread || s_.mode != EditMode::ThreadSelect) return fx;
    fx.dialog = EditEffects::Dialog::kColour;
    fx.dialogThread = s_.currentThread;
    return fx;
}

EditEffects ThreadEditor::ThreadEdited(CVemoThread* thread) {
    EditEffects fx;
    Changed(fx, thread);
    return fx;
}

EditEffects ThreadEditor::SelectMode() {
    EditEffects fx;
    s_.mode = EditMode::ThreadSelect;
    fx.resetEditState = true;
    fx.redrawAll = true;
    return fx;
}

Point ThreadEditor::CurrentPinOr(Point none) const {
    return s_.currentPin ? s_.currentPin->Position() : none;
}

int ThreadEditor::CurrentPinIndex() const {
    return s_.currentThread && s_.currentPin ? s_.currentThread->IndexOf(s_.currentPin->Position())
                                             : -1;
}

std::vector<CPin> ThreadEditor::CopiedPins(bool fromCurrentPin) const {
    if (!s_.currentThread || s_.mode != EditMode::ThreadSelect) return {};
    const auto& pins = s_.currentThread->Pins();
    const int from = fromCurrentPin ? CurrentPinIndex() : 0;
    if (from < 0) return {};
    return {pins.begin() + from, pins.end()};
}

// The pins the copy took from the current pin on go; the current pin stays as the thread's end.
// Copy and cut both take the first pin at the current position, so on a thread that passes
// there twice no pin is both kept and cut.
EditEffects ThreadEditor::CutFromCurrentPin() {
    EditEffects fx;
    const int at = CurrentPinIndex();
    if (s_.mode != EditMode::ThreadSelect || at < 0) return fx;
    fx.InvalidateThread(s_.currentThread);  // the region before the pins go
    s_.currentThread->KeepFirstPins(static_cast<size_t>(at) + 1);
    Changed(fx, s_.currentThread);
    return fx;
}

bool ThreadEditor::CanPasteThread() const {
    return s_.currentThread && (s_.mode == EditMode::ThreadSelect ||
                                s_.mode == EditMode::ThreadNew || s_.mode == EditMode::ThreadInput);
}

EditEffects ThreadEditor::PasteThread(const CVemoThread& clip, int quarterTurns) {
    EditEffects fx;
    if (!CanPasteThread() || clip.IsEmpty()) return fx;
    static constexpr int kCos[4] = {1, 0, -1, 0};
    static constexpr int kSin[4] = {0, 1, 0, -1};
    const int c = kCos[quarterTurns & 3];
    const int s = kSin[quarterTurns & 3];
    CVemoThread& t = *s_.currentThread;
    const CLayer& layer = doc_.ActiveLayer();
    const auto& pins = clip.Pins();
    const Point first = pins.front().Position();
    // The clipboard's first pin stands for the current thread's last one. A thread without pins
    // (just made by "Nouvelle") has no end to join: it takes the pins where they were copied.
    const bool joined = !t.IsEmpty();
    const Point joint = joined ? t.Pins().back().Position() : first;
    const size_t before = t.PinCount();
    bool offPage = false;
    for (size_t i = joined ? 1 : 0; i < pins.size() && !offPage; ++i) {
        const int64_t dx = int64_t(pins[i].x) - first.x;
        const int64_t dy = int64_t(pins[i].y) - first.y;
        CPin p = pins[i];
        p.x = Saturate(joint.x + dx * c - dy * s);
        p.y = Saturate(joint.y + dx * s + dy * c);
        // A pin on top of the one before is refused, as a click there would be.
        if (t.AddPin(p)) offPage = !IsOnLayerPage(layer, p.Position());
    }
    const size_t added = t.PinCount() - before;
    if (added == 0) return fx;
    if (offPage)
        s_.mode = EditMode::ThreadSelect;
    else if (s_.mode == EditMode::ThreadNew)
        s_.mode = EditMode::ThreadInput;
    Changed(fx, &t);
    // The old last pin gains an outgoing direction; the pin before it keeps its drawing.
    fx.hintTail = added + 2;
    return fx;
}

bool ThreadEditor::CanGoToNextThread() const {
    const auto& threads = doc_.ActiveLayer().Threads();
    return s_.currentThread && !threads.empty() && threads.back().get() != s_.currentThread;
}

bool ThreadEditor::CanGoToPreviousThread() const {
    const auto& threads = doc_.ActiveLayer().Threads();
    return s_.currentThread && !threads.empty() && threads.front().get() != s_.currentThread;
}

bool ThreadEditor::CanGoToNextPin() const {
    return s_.currentThread && !s_.currentThread->IsEmpty() &&
           !(s_.currentPin && s_.currentThread->Pins().back().SamePosition(*s_.currentPin));
}

bool ThreadEditor::CanGoToPreviousPin() const {
    return s_.currentThread && !s_.currentThread->IsEmpty() &&
           !(s_.currentPin && s_.currentThread->Pins().front().SamePosition(*s_.currentPin));
}

bool ThreadEditor::CanContinueInput() const {
    return s_.currentThread && !s_.currentThread->IsEmpty() &&
           IsOnLayerPage(doc_.ActiveLayer(), s_.currentThread->Pins().back().Position());
}

bool ThreadEditor::CanNewThread() const {
    return s_.mode == EditMode::ThreadSelect || s_.mode == EditMode::PatternSelect ||
           s_.mode == EditMode::FillerSelect || s_.mode == EditMode::Transformation;
}

bool ThreadEditor::CanSelectMode() const {
    return !doc_.ActiveLayer().Threads().empty() && s_.mode != EditMode::ThreadNew;
}

}  // namespace vemo
