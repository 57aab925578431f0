/*
 * Builds the rows of the edit menu. Each row pairs an action with an enabling rule, and both read
 * the frame's active view or document. Copy and cut choose what they act on from the view's edit
 * mode: the current thread, the selected patterns or the current filler. Paste chooses from the
 * first private format on the clipboard, which holds one byte record per kind. Pasted patterns and
 * fillers take an offset from a single shared cascade, which resets whenever the system clipboard
 * changes. Undo and redo act on the active document and, when they succeed, reset every view.
 */
#include "ui/edit_commands.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <optional>

#include "dialogs/paste_special_dialog.h"
#include "editing/clipboard_formats.h"
#include "editing/edit_mode.h"
#include "editing/paste_cascade.h"
#include "model/clipboard_records.h"
#include "model/document.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/wait_cursor.h"
#include "view/card_picture.h"
#include "view/filler_mode.h"
#include "view/pattern_mode.h"
#include "view/system_clipboard.h"
#include "view/thread_mode.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

using Frame = CMainFrame;

// Puts this file's argument order onto the shared row builder; none of these rows is checkable.
CommandRow Command(int id, const char* text, const char* status, const char* icon,
                   QList<QKeySequence> keys, std::function<void(Frame&)> run,
                   std::function<bool(Frame&)> enabled) {
    return MakeCommandRow(id, text, status, icon, std::move(keys), std::move(run),
                          std::move(enabled));
}

// Empty without an active view, so callers can tell "no view" apart from a mode.
std::optional<EditMode> ModeOf(Frame& f) {
    CVemoView* v = f.ActiveView();
    if (!v) return std::nullopt;
    return v->EditMode();
}

// Copy and cut act on the element of the mode: the current thread (1), the selected patterns
// (20), the current filler (50).
bool CanCopy(Frame& f) {
    CVemoView* v = f.ActiveView();
    if (!v) return false;
    switch (v->EditMode()) {
        case EditMode::ThreadSelect:
            return v->CurrentThread() != nullptr;
        case EditMode::PatternSelect:
            return !v->Patterns().State().selection.empty();
        case EditMode::FillerSelect:
            return v->Fillers().Editor().HasCurrent();
        default:
            return false;
    }
}

// Copying or cutting from a pin exists only for a current thread in thread selection mode.
bool CanCopyFromPin(Frame& f) {
    CVemoView* v = f.ActiveView();
    return v && v->EditMode() == EditMode::ThreadSelect && v->CurrentThread() != nullptr;
}

// The menu text of copy and cut names what the mode copies; other modes keep the row's text.
std::function<QString(Frame&)> LabelByMode(const char* verb, const char* key) {
    // verb and key are kept as raw pointers, so callers pass string literals, which last for the
    // whole run. Example: in pattern mode, "Copier" and "Ctrl+Ins" give "Copier le
    // motif\tCtrl+Ins". An empty result, with no view or in another mode, makes the menu keep the
    // row's fixed text.
    return [verb, key](Frame& f) -> QString {
        const char* what = nullptr;
        const std::optional<EditMode> mode = ModeOf(f);
        if (!mode) return {};
        switch (*mode) {
            case EditMode::ThreadSelect:
                what = "toute la corde";
                break;
            case EditMode::PatternSelect:
                what = "le motif";
                break;
            case EditMode::FillerSelect:
                what = "le remplissage";
                break;
            default:
                return {};
        }
        return QString::fromUtf8(verb) + ' ' + QString::fromUtf8(what) + '\t' +
               QString::fromUtf8(key);
    };
}

// Puts the thread's pins (all, or from the current pin on) on the clipboard; false with
// nothing to copy.
bool CopyThread(CVemoView& v, bool fromCurrentPin) {
    const std::vector<CPin> pins = v.Threads().Editor().CopiedPins(fromCurrentPin);
    // An empty pin list leaves the clipboard as it was, and the false result makes Cut skip its
    // delete.
    if (pins.empty()) return false;
    PutRecordOnClipboard(kClipboardThread, ThreadClipboardRecord(pins));
    return true;
}

// The application's one clipboard: successive pastes of its content cascade, until the
// clipboard changes (a copy here or in another program).
PasteCascade& Cascade() {
    // Function-local statics: one cascade for the whole run. The clipboard object is fetched on
    // each call and connected only when its pointer differs from the last one seen, so each
    // clipboard object gets one reset hook. dataChanged also fires on this program's own copies,
    // and that is what restarts the cascade after a new copy.
    static PasteCascade cascade;
    static QClipboard* watched = nullptr;
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard != watched) {
        watched = clipboard;
        QObject::connect(clipboard, &QClipboard::dataChanged, [] { cascade.Reset(); });
    }
    return cascade;
}

// Puts the selected patterns on the clipboard; false with nothing to copy.
bool CopyPatterns(CVemoView& v) {
    const std::vector<uint8_t> record = v.Patterns().Editor().CopyRecord();
    if (record.empty()) return false;
    PutRecordOnClipboard(kClipboardPattern, record);
    return true;
}

// Puts the current filler on the clipboard; false with nothing to copy.
bool CopyFiller(CVemoView& v) {
    const std::vector<uint8_t> record = v.Fillers().Editor().CopyRecord();
    if (record.empty()) return false;
    PutRecordOnClipboard(kClipboardFiller, record);
    return true;
}

void Copy(Frame& f) {
    CVemoView* v = f.ActiveView();
    switch (v->EditMode()) {
        case EditMode::ThreadSelect:
            // The result is dropped: with nothing to copy, the clipboard keeps its old content.
            CopyThread(*v, false);
            break;
        case EditMode::PatternSelect:
            CopyPatterns(*v);
            break;
        case EditMode::FillerSelect:
            CopyFiller(*v);
            break;
        default:
            break;
    }
}

// Each cut is one undo step: the copy changes nothing, the delete is the change.
void Cut(Frame& f) {
    CVemoView* v = f.ActiveView();
    switch (v->EditMode()) {
        case EditMode::ThreadSelect:
            // The delete runs only after the copy succeeds, so nothing is removed that was not
            // first put on the clipboard.
            if (CopyThread(*v, false)) v->Threads().Run(&ThreadEditor::DeleteThread);
            break;
        case EditMode::PatternSelect:
            if (CopyPatterns(*v)) v->Patterns().Run(&PatternEditor::Delete);
            break;
        case EditMode::FillerSelect:
            if (CopyFiller(*v)) v->Fillers().Run(&FillerEditor::Delete);
            break;
        default:
            break;
    }
}

void CopyFromPin(Frame& f) {
    CopyThread(*f.ActiveView(), true);
}

void CutFromPin(Frame& f) {
    CVemoView* v = f.ActiveView();
    // The pins are cut only when the copy put some on the clipboard; the cut goes through Edit,
    // where Cut uses Run.
    if (CopyThread(*v, true)) v->Threads().Edit(&ThreadEditor::CutFromCurrentPin);
}

ClipboardKind FirstFormat() {
    // Paste and its enabling rules both call this, so they agree on the kind; only the first
    // private format found counts.
    return FirstPrivateFormat(ClipboardFormats());
}

bool CanPaste(Frame& f) {
    CVemoView* v = f.ActiveView();
    // False without a view; otherwise the answer rests on the clipboard kind, the edit mode and
    // whether a thread is current.
    return v && CanPasteKind(FirstFormat(), v->EditMode(), v->CurrentThread() != nullptr);
}

// Threads only.
bool CanPasteSpecial(Frame& f) {
    return FirstFormat() == ClipboardKind::kThread && CanPaste(f);
}

// Bytes that do not read as a thread paste nothing, like an empty clipboard thread.
void PasteThread(CVemoView& v, int quarterTurns) {
    const std::optional<CVemoThread> clip =
        ReadThreadClipboardRecord(RecordOnClipboard(kClipboardThread));
    // quarterTurns is 0 for a plain paste and the dialog's choice for a special paste.
    if (clip) v.Threads().Paste(*clip, quarterTurns);
}

void PastePatterns(CVemoView& v) {
    const std::vector<uint8_t> record = RecordOnClipboard(kClipboardPattern);
    // The offset comes from the shared cascade and depends on the record and the view's document;
    // it starts again once the clipboard changes.
    const int32_t offset = Cascade().NextOffset(record, v.Document());
    v.Patterns().Carry(v.Patterns().Editor().Paste(record, offset));
}

void PasteFiller(CVemoView& v) {
    const std::vector<uint8_t> record = RecordOnClipboard(kClipboardFiller);
    const int32_t offset = Cascade().NextOffset(record, v.Document());
    v.Fillers().Carry(v.Fillers().Editor().Paste(record, offset));
}

void Paste(Frame& f) {
    CVemoView* v = f.ActiveView();
    switch (FirstFormat()) {
        case ClipboardKind::kThread:
            PasteThread(*v, 0);
            break;
        case ClipboardKind::kPattern:
            PastePatterns(*v);
            break;
        case ClipboardKind::kFiller:
            PasteFiller(*v);
            break;
        // An empty clipboard, or one holding no private format, pastes nothing.
        case ClipboardKind::kNone:
            break;
    }
}

void PasteSpecial(Frame& f) {
    CPasteSpecialDialog dialog(&f);
    // The rule is checked again after the modal dialog closes, because the clipboard or the active
    // view may have changed while it was open.
    if (dialog.exec() != QDialog::Accepted || !CanPasteSpecial(f)) return;
    PasteThread(*f.ActiveView(), dialog.QuarterTurns());
}

void Undo(Frame& f) {
    // A missing document or a failed undo skips the view reset.
    CVemoDoc* doc = f.ActiveDocument();
    // The layer's elements are new objects: every view drops what it pointed at.
    if (doc && doc->Undo()) doc->UpdateAllViews(nullptr, HintReset);
}

void Redo(Frame& f) {
    CVemoDoc* doc = f.ActiveDocument();
    if (doc && doc->Redo()) doc->UpdateAllViews(nullptr, HintReset);
}

void CopyCardPicture(Frame& f) {
    std::string error;
    std::unique_ptr<QMimeData> data;
    {
        // The wait cursor lives only inside this block, so it is gone before any warning box
        // appears.
        WaitCursor wait;
        data = CardPictureMimeData(*f.ActiveDocument(), &error);
    }
    if (!data) {
        MessageSink::Current().Warn(&f, QString::fromStdString(error));
        return;
    }
    // release(): setMimeData takes ownership of the mime data, so the unique_ptr must give it up.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace

void AddEditCommands(std::vector<CommandRow>& rows) {
    auto add = [&rows](CommandRow r) { rows.push_back(std::move(r)); };
    // Each row binds two keys, but the menu text shows only the part after the tab; for example
    // Ctrl+Z is shown and Alt+Backspace is not.
    add(Command(IdEditUndo, "&Annuler\tCtrl+Z", "Annule la dernière action\nAnnuler", "",
                {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}, Undo, [](Frame& f) {
                    // Enabling reads the active layer's undo history, while the action calls the
                    // document's Undo.
                    return f.ActiveDocument() && f.ActiveDocument()->ActiveLayer().CanUndo();
                }));
    add(Command(IdEditRedo, "&Rétablir\tCtrl+Y",
                "Rétablit ce que la dernière annulation a défait\nRétablir", "",
                {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}, Redo, [](Frame& f) {
                    return f.ActiveDocument() && f.ActiveDocument()->ActiveLayer().CanRedo();
                }));

    // This fixed text, about the whole thread, is shown whenever the label returns empty: with no
    // view, or in a mode other than the three copy modes.
    CommandRow cut = Command(IdEditCut, "&Toute la corde\tMaj+Suppr",
                             "Coupe la sélection et la place dans le Presse-papiers\nCouper", "cut",
                             {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}, Cut, CanCopy);
    // The key given to the label matches the part of the fixed text after the tab, so the key
    // shown stays the same across modes.
    cut.label = LabelByMode("Couper", "Maj+Suppr");
    add(std::move(cut));
    add(Command(IdCutFromPin, "&A partir de l'épingle courante\tAlt+Maj+Suppr",
                "Coupe la corde à partir de l'épingle courante\nCouper à partir de l'épingle", "",
                {QKeySequence("Alt+Shift+Del")}, CutFromPin, CanCopyFromPin));
    CommandRow copy =
        Command(IdEditCopy, "Toute la corde\tCtrl+Inser",
                "Copie la sélection et la place dans le Presse-papiers\nCopier", "copy",
                {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}, Copy, CanCopy);
    copy.label = LabelByMode("Copier", "Ctrl+Ins");
    add(std::move(copy));
    add(Command(IdCopyFromPin, "A partir de l'épingle courante\tCtrl+Alt+Inser",
                "Copie la corde à partir de l'épingle courante\nCopier à partir de l'épingle", "",
                {QKeySequence("Ctrl+Alt+Ins")}, CopyFromPin, CanCopyFromPin));
    // Shift+Ins is the key shown; Ctrl+V is bound as well.
    add(Command(IdEditPaste, "C&oller\tMaj+Inser", "Insère le contenu du Presse-papiers\nColler",
                "paste", {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}, Paste, CanPaste));
    // No keys; enabled only while the clipboard's first private format is a thread.
    add(Command(IdEditPasteSpecial, "Collage Spé&cial...",
                "Colle la corde du Presse-papiers avec une rotation\nCollage spécial", "", {},
                PasteSpecial, CanPasteSpecial));
    // Enabled whenever a document is open, whatever the edit mode, because it pictures the whole
    // card.
    add(Command(IdCopyCardPicture, "Copier la carte comme &image",
                "Copie la carte dans le Presse-papiers comme une image à sa taille "
                "réelle\nCopier la carte comme image",
                "", {}, CopyCardPicture, HasDocument));
}

}  // namespace vemo
