/*
 * Builds the command rows of the thread menus and keys, each pairing an action on the active
 * view's thread editor with enabling and check rules evaluated against the frame. Small adapters
 * turn editor steps into actions (Run, Edit) and view predicates into frame rules (When), while
 * ByMode and SharedKey let the arrows, Suppr and Alt+Entrée serve every mode family from one row.
 * The three layer-wide operations work on the active document's active layer and end by reporting
 * the design change.
 */
#include "ui/thread_commands.h"

#include <QDialog>

#include "dialogs/coherence_dialog.h"
#include "model/document.h"
#include "model/thread_set_operations.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"
#include "ui/filler_commands.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/pattern_commands.h"
#include "ui/transformation_commands.h"
#include "ui/wait_cursor.h"
#include "view/thread_mode.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

using Frame = CMainFrame;
using Rule = std::function<bool(CVemoView&, const ThreadEditor&)>;

// Adds nothing but the nullptr default for the check rule, so most rows can omit it; every
// argument is moved on to MakeCommandRow unchanged.
CommandRow Command(int id, const char* text, const char* status, const char* icon,
                   QList<QKeySequence> keys, std::function<void(Frame&)> run,
                   std::function<bool(Frame&)> enabled,
                   std::function<bool(Frame&)> checked = nullptr) {
    return MakeCommandRow(id, text, status, icon, std::move(keys), std::move(run),
                          std::move(enabled), std::move(checked));
}

// An enabling or check rule on the active view; false without one.
std::function<bool(Frame&)> When(Rule rule) {
    // The rule is moved into the closure once; each call fetches the active view and its thread
    // editor afresh, and the && keeps the rule from running with a null view.
    return [rule = std::move(rule)](Frame& f) {
        CVemoView* v = f.ActiveView();
        return v && rule(*v, v->Threads().Editor());
    };
}

bool InMode(CVemoView& v, EditMode mode) {
    return v.EditMode() == mode;
}
// For commands that act on the current thread: a thread must be current and the view must be in
// ThreadSelect mode.
bool CurrentInSelectMode(CVemoView& v, const ThreadEditor& e) {
    return e.HasCurrentThread() && InMode(v, EditMode::ThreadSelect);
}
bool HasCurrent(CVemoView&, const ThreadEditor& e) {
    return e.HasCurrentThread();
}
bool CanContinue(CVemoView&, const ThreadEditor& e) {
    return e.CanContinueInput();
}
// Counts the threads of the active layer of the view's document, which gates the layer-wide
// operations below.
size_t ThreadCount(CVemoView& v) {
    return v.Document()->ActiveLayer().Threads().size();
}

// Run and Edit both bind an editor step now and apply it later to the active view's thread mode;
// they differ only in which ThreadMode method receives the step. Neither checks for an active
// view.
std::function<void(Frame&)> Run(ThreadMode::Step step) {
    return [step](Frame& f) { f.ActiveView()->Threads().Run(step); };
}
std::function<void(Frame&)> Edit(ThreadMode::Step step) {
    return [step](Frame& f) { f.ActiveView()->Threads().Edit(step); };
}

// The keys shared by every family of modes (arrows, Suppr, Alt+Entrée) act by mode; the other
// families add their branch beside the thread one.
std::function<void(Frame&)> ByMode(int id, ThreadMode::Step threadStep) {
    // The family is read again before each test, so if a step changes the mode, a later branch can
    // also act on the same key; the order thread, pattern, filler, transformation decides which
    // runs first.
    return [id, threadStep](Frame& f) {
        CVemoView* v = f.ActiveView();
        if (FamilyOf(v->EditMode()) == ModeFamily::Threads) v->Threads().Run(threadStep);
        if (FamilyOf(v->EditMode()) == ModeFamily::Patterns) RunPatternKey(f, id);
        if (FamilyOf(v->EditMode()) == ModeFamily::Fillers) RunFillerKey(f, id);
        if (FamilyOf(v->EditMode()) == ModeFamily::Transformation) RunTransformationKey(f, id);
    };
}

// Enabled by the thread rule, or by the pattern, filler or transformation modes' own for that
// key.
std::function<bool(Frame&)> SharedKey(int id, std::function<bool(Frame&)> threadRule) {
    // The tests stop at the first rule that holds: the thread rule is asked first, the other
    // families only when it fails.
    return [id, threadRule = std::move(threadRule)](Frame& f) {
        return threadRule(f) || PatternKeyEnabled(f, id) || FillerKeyEnabled(f, id) ||
               TransformationKeyEnabled(f, id);
    };
}

}  // namespace

// A rejected dialog leaves the layer untouched; otherwise the extension runs with the count the
// user chose.
void ExtendAllThreadsCommand(Frame& f) {
    CVemoDoc* doc = f.ActiveDocument();
    if (!doc) return;
    CCoherenceDialog dialog(CCoherenceDialog::kDefaultCount, &f);
    if (dialog.exec() != QDialog::Accepted) return;
    ExtendReport report;
    {
        // The wait cursor lives only for this block, so it is gone before the report is shown.
        WaitCursor wait;
        report = ExtendAllThreads(doc->ActiveLayer(), dialog.Count());
    }
    MessageSink::Current().Inform(&f, QString::fromStdString(ExtendReportMessage(report)));
    // Called after the report, and only when the dialog was accepted.
    DesignChanged(*doc);
}

// No dialog or wait cursor here: the sort runs at once on the active layer, then the change is
// reported.
void SortThreadsCommand(Frame& f) {
    CVemoDoc* doc = f.ActiveDocument();
    if (!doc) return;
    SortThreads(doc->ActiveLayer());
    DesignChanged(*doc);
}

void CompensateCommand(Frame& f) {
    CVemoDoc* doc = f.ActiveDocument();
    if (!doc) return;
    {
        // Scoped like the one in ExtendAllThreadsCommand, so the cursor is restored before
        // DesignChanged runs.
        WaitCursor wait;
        CompensateLayer(doc->ActiveLayer());
    }
    DesignChanged(*doc);
}

// Rows are appended in the order given: the shared keys first, then the Corde, Epingle and Calque
// groups.
void AddThreadCommands(std::vector<CommandRow>& rows) {
    auto add = [&rows](CommandRow r) { rows.push_back(std::move(r)); };
    // Used as the check rule of the select-mode command, so it shows checked while the view is in
    // ThreadSelect.
    const auto mode1 = [](CVemoView& v, const ThreadEditor&) {
        return InMode(v, EditMode::ThreadSelect);
    };

    // The keys shared with the other modes.
    add(Command(IdEditClear, "Supprimer\tSuppr", "Supprime la sélection\nSupprimer", "",
                {QKeySequence(Qt::Key_Delete)}, ByMode(IdEditClear, &ThreadEditor::DeleteThread),
                SharedKey(IdEditClear, When(CurrentInSelectMode))));
    // Alt with either the main Return or the keypad Enter triggers it.
    add(Command(IdEditModify, "Modifier\tAlt+Entrée", "Modifie l'élément courant\nModifier", "",
                {QKeySequence("Alt+Return"), QKeySequence("Alt+Enter")},
                ByMode(IdEditModify, &ThreadEditor::ModifyThread),
                SharedKey(IdEditModify, When(CurrentInSelectMode))));
    add(Command(IdKeyLeft, "Gauche", "Corde précédente, ou déplace la sélection vers la gauche", "",
                {QKeySequence(Qt::Key_Left)}, ByMode(IdKeyLeft, &ThreadEditor::PreviousThread),
                SharedKey(IdKeyLeft, When(CurrentInSelectMode))));
    add(Command(IdKeyRight, "Droite", "Corde suivante, ou déplace la sélection vers la droite", "",
                {QKeySequence(Qt::Key_Right)}, ByMode(IdKeyRight, &ThreadEditor::NextThread),
                SharedKey(IdKeyRight, When(CurrentInSelectMode))));
    // Unlike Left and Right, the thread rule also asks whether there is a previous pin, so the key
    // stays off at the first pin unless another family enables it.
    add(Command(IdKeyUp, "Haut", "Epingle précédente, ou déplace la sélection vers le haut", "",
                {QKeySequence(Qt::Key_Up)}, ByMode(IdKeyUp, &ThreadEditor::PreviousPin),
                SharedKey(IdKeyUp, When([](CVemoView& v, const ThreadEditor& e) {
                              return InMode(v, EditMode::ThreadSelect) && e.CanGoToPreviousPin();
                          }))));
    add(Command(IdKeyDown, "Bas", "Epingle suivante, ou déplace la sélection vers le bas", "",
                {QKeySequence(Qt::Key_Down)}, ByMode(IdKeyDown, &ThreadEditor::NextPin),
                SharedKey(IdKeyDown, When([](CVemoView& v, const ThreadEditor& e) {
                              return InMode(v, EditMode::ThreadSelect) && e.CanGoToNextPin();
                          }))));

    // Corde.
    add(Command(
        IdThreadNew, "&Nouvelle", "Pour commencer une nouvelle corde\nNouvelle corde", "threadnew",
        {}, [](Frame& f) { f.ActiveView()->Threads().NewThread(); },
        When([](CVemoView&, const ThreadEditor& e) { return e.CanNewThread(); }),
        When([](CVemoView& v, const ThreadEditor&) { return InMode(v, EditMode::ThreadInput); })));
    // Enabled by the editor's CanSelectMode; checked by mode1 while in ThreadSelect.
    add(Command(IdThreadSelectMode, "&Sélectionner",
                "Pour sélectionner une corde en cliquant dessus\nSélectionner mode corde",
                "threadselect", {}, Run(&ThreadEditor::SelectMode),
                When([](CVemoView&, const ThreadEditor& e) { return e.CanSelectMode(); }),
                When(mode1)));
    // The label shows Flèche droite but no key is bound here; the Right key is the IdKeyRight row
    // above, which runs the same NextThread step in thread modes.
    add(Command(IdThreadNext, "&Suivante\tFlèche droite",
                "Pour passer à la corde suivante\nCorde suivante", "threadnext", {},
                Run(&ThreadEditor::NextThread),
                When([](CVemoView&, const ThreadEditor& e) { return e.CanGoToNextThread(); })));
    add(Command(IdThreadPrevious, "&Précédente\tFlèche gauche",
                "Pour revenir à la corde précédente\nCorde précédente", "threadprev", {},
                Run(&ThreadEditor::PreviousThread),
                When([](CVemoView&, const ThreadEditor& e) { return e.CanGoToPreviousThread(); })));
    add(Command(IdContinueInput, "Continuer la saisie\tInser",
                "Pour ajouter des épingles à la fin de la corde courante\nContinuer la saisie",
                "continue", {QKeySequence(Qt::Key_Insert)}, Run(&ThreadEditor::ContinueInput),
                When(CanContinue)));
    add(Command(IdRepeatFromStart, "du &Début",
                "Pour prolonger la corde en recopiant depuis son début\nRépéter du début",
                "repeatstart", {}, Run(&ThreadEditor::ProlongFromStart), When(CanContinue)));
    add(Command(IdRepeatFromPin, "à partir de l'&Epingle courante",
                "Pour prolonger la corde en recopiant depuis l'épingle courante\nRépéter à "
                "partir de l'épingle",
                "repeatpin", {}, Run(&ThreadEditor::ProlongFromCurrentPin), When(CanContinue)));
    // Suppr appears in the label only; the key itself is bound by the IdEditClear row, which runs
    // the same DeleteThread step.
    add(Command(IdThreadDeleteAll, "Toute la corde\tSuppr",
                "Pour supprimer toute la corde courante\nSupprimer tout", "deleteall", {},
                Run(&ThreadEditor::DeleteThread), When(CurrentInSelectMode)));
    // Unlike the neighbouring rows, this step goes through Edit rather than Run.
    add(Command(IdThreadDeleteFromPin, "A partir de l'épingle courante\tAlt+Suppr",
                "Pour supprimer les épingles qui suivent l'épingle courante\nSupprimer à partir "
                "de l'épingle",
                "deletefrompin", {QKeySequence("Alt+Del")},
                Edit(&ThreadEditor::DeleteFromCurrentPin), When(CurrentInSelectMode)));
    add(Command(IdThreadModify, "&Modifier",
                "Pour modifier le nombre de fuseaux de la corde\nModifier corde", "threadmodify",
                {}, Run(&ThreadEditor::ModifyThread), When(CurrentInSelectMode)));
    add(Command(IdThreadColour, "Couleur de la corde\tCtrl+Alt+C",
                "Pour changer la couleur de la corde courante\nCouleur de la corde", "",
                {QKeySequence("Ctrl+Alt+C")}, Run(&ThreadEditor::EditColour),
                When(CurrentInSelectMode)));
    add(Command(IdExtendAll, "Prolonger toutes les cordes...",
                "Pour prolonger toutes les cordes en recopiant autant que possible.\nProlonger "
                "toutes les cordes",
                "extendall", {}, ExtendAllThreadsCommand,
                When([](CVemoView& v, const ThreadEditor&) {
                    // One thread is enough to extend, while sorting below needs two, since a
                    // single thread has no order to change; both stay off in ThreadNew mode.
                    return ThreadCount(v) >= 1 && !InMode(v, EditMode::ThreadNew);
                })));
    add(Command(IdSortThreads, "&Trier",
                "Pour trier toutes les cordes de la gauche vers la droite.\nTrier les cordes",
                "sort", {}, SortThreadsCommand, When([](CVemoView& v, const ThreadEditor&) {
                    return ThreadCount(v) >= 2 && !InMode(v, EditMode::ThreadNew);
                })));
    // Enabled in both input modes, ThreadNew and ThreadInput, so Escape ends either.
    add(Command(IdCancelInput, "&Annuler\tEchap",
                "Pour terminer la saisie de la corde en cours\nAnnuler la saisie", "",
                {QKeySequence(Qt::Key_Escape)}, Run(&ThreadEditor::Cancel),
                When([](CVemoView& v, const ThreadEditor&) {
                    return InMode(v, EditMode::ThreadNew) || InMode(v, EditMode::ThreadInput);
                })));

    // Epingle.
    add(Command(IdPinNext, "&Suivante\tFlèche bas",
                "Pour passer à l'épingle suivante\nEpingle suivante", "pinnext", {},
                Run(&ThreadEditor::NextPin),
                When([](CVemoView&, const ThreadEditor& e) { return e.CanGoToNextPin(); })));
    add(Command(IdPinPrevious, "&Précédente\tFlèche haut",
                "Pour revenir à l'épingle précédente\nEpingle précédente", "pinprev", {},
                Run(&ThreadEditor::PreviousPin),
                When([](CVemoView&, const ThreadEditor& e) { return e.CanGoToPreviousPin(); })));
    // Return and keypad Enter both open it; only a current thread is required, whatever the mode.
    add(Command(IdPinModify, "Modifier...\tEntrée",
                "Pour modifier l'épingle courante\nModifier l'épingle", "pinmodify",
                {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                Run(&ThreadEditor::ModifyPin), When(HasCurrent)));
    // Bound to H and Shift+H so the key works with or without Shift; the check rule reflects the
    // current pin's hidden state.
    add(Command(IdPinHide, "Cac&her\tH", "Pour cacher ou montrer l'épingle courante\nCacher", "",
                {QKeySequence("H"), QKeySequence("Shift+H")}, Edit(&ThreadEditor::ToggleHidden),
                When(HasCurrent), When([](CVemoView& v, const ThreadEditor&) {
                    // A view without a current pin reads as unchecked instead of being
                    // dereferenced.
                    return v.CurrentPin() && v.CurrentPin()->IsHidden();
                })));
    add(Command(IdPinMask, "&Masquer la corde\tM",
                "Pour masquer la corde qui arrive à l'épingle courante\nMasquer la corde", "",
                {QKeySequence("M"), QKeySequence("Shift+M")}, Edit(&ThreadEditor::ToggleMasked),
                When(HasCurrent), When([](CVemoView& v, const ThreadEditor&) {
                    return v.CurrentPin() && v.CurrentPin()->IsThreadMasked();
                })));

    // Calque.
    add(Command(IdCompensate, "Co&mpenser",
                "Pour compenser les petites erreurs de positionnement des épingles\nCompenser", "",
                {}, CompensateCommand, HasDocument));
}

}  // namespace vemo
