/*
 * Builds the table rows for the transformation commands and the handlers behind them. Each handler
 * reaches the active view's TransformationMode and its TransformationEditor, and gets an
 * EditEffects value from the editor, sometimes after a dialog. Apply then hands those effects to
 * the mode and emits the view's stateChanged. Enabling rules are wrapped by When, which reports
 * false while no view is active. The Alt+Entrée key reuses EditProperties through
 * RunTransformationKey, which is enabled by the same test that it runs.
 */
#include "ui/transformation_commands.h"

#include <QApplication>

#include "dialogs/transformation_dialogs.h"
#include "editing/edit_mode.h"
#include "model/document.h"
#include "model/transformation.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "view/transformation_mode.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

using Frame = CMainFrame;

// The view's transformation mode, or null when the frame has no active view.
TransformationMode* ModeOf(Frame& f) {
    CVemoView* v = f.ActiveView();
    return v ? &v->TransformationEditing() : nullptr;
}

// Runs the editor's effects as the view would: beep, document-changed step, views updated.
void Apply(Frame& f, const EditEffects& fx) {
    if (fx.beep) QApplication::beep();
    ModeOf(f)->Apply(fx);
    // Emitted after the mode has applied the effects, so listeners read the state the editor left
    // behind.
    emit f.ActiveView()->stateChanged();
}

void EnterMode(Frame& f) {
    CVemoView* v = f.ActiveView();
    v->ResetEditState(true);
    v->SetEditMode(EditMode::Transformation);
}

void AddTransformationCommand(Frame& f) {
    CAddTransformationDlg dialog(&f);
    // A cancelled dialog or a negative kind leaves the view and the layer untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.Kind() < 0) return;
    f.ActiveView()->ResetEditState(true);
    Apply(f, ModeOf(f)->Editor().Add(dialog.Kind(), dialog.Clip()));
}

void DeleteTransformation(Frame& f) {
    f.ActiveView()->ResetEditState(true);
    Apply(f, ModeOf(f)->Editor().Delete());
    // Once the effects are applied and the transformation is gone, the view leaves the
    // transformation mode for thread selection.
    f.ActiveView()->SetEditMode(EditMode::ThreadSelect);
}

void EditProperties(Frame& f) {
    TransformationEditor& editor = ModeOf(f)->Editor();
    CTransformationPropertiesDlg dialog(*editor.Transformation(), &f);
    if (dialog.exec() != QDialog::Accepted) return;
    // The edited copy takes the place of the transformation.
    CLayer& layer = f.ActiveDocument()->ActiveLayer();
    layer.ReplaceTransformation(layer.Transformation(), dialog.TakeResult());
    // The editor's effects are taken only after the layer holds the replacement copy.
    Apply(f, editor.PropertiesApplied());
}

void AddControlPoint(Frame& f) {
    Apply(f, ModeOf(f)->Editor().AddControlPoint(f.ActiveView()->ContextPoint()));
}

void DeleteControlPoint(Frame& f) {
    // The editor reports through refused when the point cannot go. The warning is shown first, and
    // the effects are still applied afterwards, so any beep or update they ask for still happens.
    bool refused = false;
    const EditEffects fx =
        ModeOf(f)->Editor().DeleteControlPoint(f.ActiveView()->ContextPoint(), &refused);
    if (refused)
        MessageSink::Current().Warn(
            &f, QStringLiteral("Ce point de contrôle ne peut pas être supprimé."));
    Apply(f, fx);
}

// An enabling rule of the editor, false without a view.
template <class Rule>
std::function<bool(Frame&)> When(Rule rule) {
    // ModeOf is called once for the null test and once for the editor. With no active view the &&
    // stops at the test, so the rule never runs against a missing view.
    return [rule](Frame& f) { return ModeOf(f) != nullptr && rule(ModeOf(f)->Editor(), f); };
}

// Alt+Entrée acts only in mode 70, not during a drag.
bool ModifyKeyActs(Frame& f, int id) {
    CVemoView* v = f.ActiveView();
    // All four tests must pass: the Modifier id, an active view, the transformation edit mode, and
    // the editor allowing properties. The view test comes before ModeOf is dereferenced.
    return id == IdEditModify && v && v->EditMode() == EditMode::Transformation &&
           ModeOf(f)->Editor().CanEditProperties();
}

}  // namespace

void RunTransformationKey(Frame& f, int id) {
    if (ModifyKeyActs(f, id)) EditProperties(f);
}

bool TransformationKeyEnabled(Frame& f, int id) {
    // The same test as RunTransformationKey, so the key is enabled exactly when it would act.
    return ModifyKeyActs(f, id);
}

void AddTransformationCommands(std::vector<CommandRow>& t) {
    t.push_back(MakeCommandRow(
        IdTransMode, "Mode transformation",
        "Pour modifier la transformation du calque\nSélectionner mode Transformation", "transmode",
        {}, EnterMode, When([](const TransformationEditor& e, Frame&) { return e.CanEnterMode(); }),
        [](Frame& f) {
            return f.ActiveView() && f.ActiveView()->EditMode() == EditMode::Transformation;
        }));
    t.push_back(MakeCommandRow(
        IdTransAdd, "Ajouter une &transformation...",
        "Pour ajouter une transformation au calque actif\nAjouter une transformation", "", {},
        AddTransformationCommand,
        When([](const TransformationEditor& e, Frame&) { return e.CanAdd(); })));
    t.push_back(MakeCommandRow(
        IdTransDelete, "Supp&rimer la transformation",
        "Pour supprimer la transformation du calque actif\nSupprimer la transformation", "", {},
        DeleteTransformation,
        When([](const TransformationEditor& e, Frame&) { return e.CanDelete(); })));
    t.push_back(MakeCommandRow(
        IdTransProperties, "Propriétés...",
        "Pour modifier les paramètres de la transformation\nPropriétés", "", {}, EditProperties,
        When([](const TransformationEditor& e, Frame&) { return e.CanEditProperties(); })));
    t.push_back(MakeCommandRow(
        IdTransAddControlPoint, "Ajouter un point de contrôle",
        "Pour ajouter un point de contrôle à la transformation\nAjouter un point de contrôle", "",
        {}, AddControlPoint, When([](const TransformationEditor& e, Frame& f) {
            return e.CanAddControlPoint(f.ActiveView()->ContextPoint());
        })));
    t.push_back(MakeCommandRow(
        IdTransDeleteControlPoint, "Supprimer un point de contrôle",
        "Pour supprimer un point de contrôle de la transformation\nSupprimer un point de "
        "contrôle",
        "", {}, DeleteControlPoint, When([](const TransformationEditor& e, Frame& f) {
            return e.CanDeleteControlPoint(f.ActiveView()->ContextPoint());
        })));
}

}  // namespace vemo
