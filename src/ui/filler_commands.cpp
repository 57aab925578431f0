/*
 * Builds the filler and tally rows and handles the keys used in filler selection mode. Each action
 * reaches the active view's filler mode in one of three ways. Plain editor steps go through the
 * mode's Run, new zones and tallies go through its creation calls, and the remaining actions are
 * members of the mode itself. Most enabling and check rules read the view's filler editor through
 * When, which is false without an active view. RunFillerKey tries an arrow-key nudge first, and
 * only then the delete and modify keys.
 */
#include "ui/filler_commands.h"

#include "model/monogram.h"
#include "model/tally.h"
#include "ui/arrow_keys.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"
#include "ui/main_frame.h"
#include "view/filler_mode.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

using Frame = CMainFrame;
using Rule = std::function<bool(const FillerEditor&, CVemoView&)>;

// An enabling or check rule on the active view's filler editor; false without a view.
std::function<bool(Frame&)> When(Rule rule) {
    // The rule is moved into the lambda and called with the editor first and then its view, but
    // only when a view exists.
    return [rule = std::move(rule)](Frame& f) {
        CVemoView* v = f.ActiveView();
        return v && rule(v->Fillers().Editor(), *v);
    };
}

std::function<void(Frame&)> Run(FillerMode::Step step) {
    // Calls the active view without a check; every row built with Run pairs it with a When rule,
    // which is false without a view.
    return [step](Frame& f) { f.ActiveView()->Fillers().Run(step); };
}

// Takes a FillerMode member instead of an editor step, for the actions the mode carries out
// itself.
std::function<void(Frame&)> OnMode(void (FillerMode::*action)()) {
    return [action](Frame& f) { (f.ActiveView()->Fillers().*action)(); };
}

template <class Tally>
std::function<void(Frame&)> NewTally() {
    // Each run makes a fresh tally of the given type and hands it over in a unique_ptr, so the
    // mode owns it.
    return [](Frame& f) { f.ActiveView()->Fillers().NewTally(std::make_unique<Tally>()); };
}

// type is a filler kind such as kFillerMat or kFillerGrille.
std::function<void(Frame&)> NewZone(int32_t type) {
    return [type](Frame& f) { f.ActiveView()->Fillers().NewZone(type); };
}

// Keys and the checked rule come last, with defaults, because few rows here need them.
CommandRow Command(int id, const char* text, const char* status, const char* icon,
                   std::function<void(Frame&)> run, std::function<bool(Frame&)> enabled,
                   QList<QKeySequence> keys = {}, std::function<bool(Frame&)> checked = nullptr) {
    return MakeCommandRow(id, text, status, icon, std::move(keys), std::move(run),
                          std::move(enabled), std::move(checked));
}

}  // namespace

void RunFillerKey(Frame& f, int id) {
    CVemoView* v = f.ActiveView();
    // Does nothing without a view or outside filler selection mode.
    if (!v || v->EditMode() != EditMode::FillerSelect) return;
    FillerMode& m = v->Fillers();
    // When NudgeByArrowKey returns true, the id has been handled. Otherwise the clear and modify
    // ids are handled below, and any other id is ignored.
    if (NudgeByArrowKey(m, id)) return;
    switch (id) {
        case IdEditClear:
            m.Run(&FillerEditor::Delete);
            break;
        case IdEditModify:
            m.Modify();
            break;
        default:
            break;
    }
}

bool FillerKeyEnabled(Frame& f, int) {
    // The key id is ignored: every filler key needs only a current filler. This rule does not look
    // at the edit mode, but RunFillerKey does.
    CVemoView* v = f.ActiveView();
    return v && v->Fillers().Editor().HasCurrent();
}

void AddFillerCommands(std::vector<CommandRow>& t) {
    auto add = [&t](CommandRow r) { t.push_back(std::move(r)); };
    // Both rules are built once and then copied into many rows; each std::function copy holds its
    // own copy of the lambda.
    const auto canCreate = When([](const FillerEditor& e, CVemoView&) { return e.CanCreate(); });
    const auto current = When([](const FillerEditor& e, CVemoView&) { return e.HasCurrent(); });

    add(Command(IdFillerMat, "&Mat", "Pour dessiner une zone de remplissage mat\nRemplissage Mat",
                "mat", NewZone(kFillerMat), canCreate));
    add(Command(IdFillerGrille, "&Grille",
                "Pour dessiner une zone de remplissage en grille\nRemplissage Grille", "grille",
                NewZone(kFillerGrille), canCreate));
    add(Command(IdTallyButton, "En &bouton",
                "Pour placer un point d'esprit en bouton\nPoint d'esprit en bouton", "tallybutton",
                NewTally<CPointEspritBouton>(), canCreate));
    add(Command(IdTallyOval, "&Ovale", "Pour placer un point d'esprit ovale\nPoint d'esprit ovale",
                "tallyoval", NewTally<CPointEspritOvale>(), canCreate));
    add(Command(IdTallyTriangle, "&Triangulaire",
                "Pour placer un point d'esprit triangulaire\nPoint d'esprit triangulaire",
                "tallytriangle", NewTally<CPointEspritTriangle>(), canCreate));
    add(Command(IdTallySquare, "Car&ré",
                "Pour placer un point d'esprit carré\nPoint d'esprit carré", "tallysquare",
                NewTally<CPointEspritCarre>(), canCreate));
    add(Command(IdTallyLozenge, "&Losange",
                "Pour placer un point d'esprit en losange\nPoint d'esprit en losange",
                "tallylozenge", NewTally<CPointEspritLosange>(), canCreate));
    add(Command(IdTallyCrescent, "En &croissant",
                "Pour dessiner un point d'esprit en croissant\nPoint d'esprit en croissant",
                "tallycrescent", OnMode(&FillerMode::NewCrescent), canCreate));
    add(Command(IdText, "&Texte", "Pour ajouter du texte sur la carte de dentelle\nTexte", "text",
                OnMode(&FillerMode::NewText), canCreate));
    add(Command(IdMonogram, "Monogramme\tCtrl+Alt+Maj+A",
                "Pour placer le monogramme sur la carte\nMonogramme", "", NewTally<CMonogramme>(),
                canCreate, {QKeySequence("Ctrl+Alt+Shift+A")}));
    // Bound to the plain double-quote key; its enabling rule is the shared HasView rather than a
    // filler editor rule.
    add(Command(IdQuoteText, "Guillemet\t\"", "Pour placer un guillemet sur la carte\nGuillemet",
                "", OnMode(&FillerMode::NewQuoteText), HasView, {QKeySequence("\"")}));
    // The only row in this file with a checked rule; it shows as checked while the view is in
    // filler selection mode.
    add(Command(IdFillerSelectMode, "&Sélectionner",
                "Pour sélectionner un remplissage\nSélectionner mode remplissage", "fillerselect",
                Run(&FillerEditor::SelectMode),
                When([](const FillerEditor& e, CVemoView&) { return e.CanSelect(); }), {},
                When([](const FillerEditor&, CVemoView& v) {
                    return v.EditMode() == EditMode::FillerSelect;
                })));
    add(Command(IdFillerModify, "&Modifier\tAlt+Entrée",
                "Pour modifier le remplissage courant\nModifier remplissage", "fillermodify",
                OnMode(&FillerMode::Modify), current));
    add(Command(IdFillerMirrorV, "&Verticale",
                "Pour retourner le remplissage autour d'un axe vertical\nSymétrie Verticale",
                "mirrorv", Run(&FillerEditor::MirrorVertical), current));
    add(Command(IdFillerMirrorH, "&Horizontale",
                "Pour retourner le remplissage autour d'un axe horizontal\nSymétrie Horizontale",
                "mirrorh", Run(&FillerEditor::MirrorHorizontal), current));
    add(Command(IdFillerRotate, "&Rotation",
                "Pour faire tourner le remplissage d'un quart de tour\nRotation 90°", "rotate",
                Run(&FillerEditor::Rotate), current));
    add(Command(IdFillerDelete, "Su&pprimer\tSuppr",
                "Pour supprimer le remplissage courant\nSupprimer un remplissage", "fillerdelete",
                Run(&FillerEditor::Delete), current));
    add(Command(IdFillerAddPoint, "Ajouter un point",
                "Pour ajouter un point au contour du remplissage\nAjouter un point", "",
                OnMode(&FillerMode::AddPoint), When([](const FillerEditor& e, CVemoView& v) {
                    return e.CanAddPoint(v.ContextPoint(), v.Fillers().Tolerance());
                })));
    add(Command(IdFillerDeletePoint, "Supprimer un point",
                "Pour supprimer un point du contour du remplissage\nSupprimer un point", "",
                OnMode(&FillerMode::DeletePoint), When([](const FillerEditor& e, CVemoView& v) {
                    return e.CanDeletePoint(v.ContextPoint(), v.Fillers().Tolerance());
                })));
}

}  // namespace vemo
