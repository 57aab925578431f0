/*
 * Builds the command rows for layers, the background image and the card as a whole. Each row pairs
 * a handler with an enabling rule, and the frame checks that rule again before it runs the
 * handler. A handler takes the active document, opens a dialog or asks a question, calls a model
 * operation, then reports the change. It calls DocumentChanged plus a view reset when the active
 * layer switched, DesignChanged after an edit of the active layer, or a redraw of every view for
 * page-wide changes. Long operations hold a wait cursor only for their own span, so any message
 * that follows appears with the normal cursor.
 */
#include "ui/layer_commands.h"

#include <QFile>
#include <QFileDialog>
#include <algorithm>
#include <memory>

#include "dialogs/canvas_dialog.h"
#include "dialogs/card_size_dialog.h"
#include "dialogs/move_dialog.h"
#include "dialogs/rotate_dialog.h"
#include "dialogs/title_dialog.h"
#include "io/legacy_file.h"
#include "model/document.h"
#include "model/image.h"
#include "model/layer_operations.h"
#include "persistence/messages.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/wait_cursor.h"
#include "view/image_mode.h"
#include "view/qt_colors.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

using Frame = CMainFrame;

// Rows built here carry no shortcut keys (the empty braces). The checked function defaults to
// null, and the frame then makes the action uncheckable.
CommandRow Row(int id, const char* text, const char* status, const char* icon,
               std::function<void(Frame&)> run, std::function<bool(Frame&)> enabled,
               std::function<bool(Frame&)> checked = nullptr) {
    return MakeCommandRow(id, text, status, icon, {}, std::move(run), std::move(enabled),
                          std::move(checked));
}

// Every handler starts from the active document; the enabling rules guarantee one.
CVemoDoc& Doc(Frame& f) {
    return *f.ActiveDocument();
}
// New, Import and Duplicate share this rule because each adds one layer. All three grey out
// together once the document holds kMaxLayers layers.
bool CanAddLayer(Frame& f) {
    return HasDocument(f) && Doc(f).LayerCount() < CVemoDoc::kMaxLayers;
}

// encodeName turns the path into the local 8-bit file-system encoding, so the byte string can be
// handed to the readers that take plain file names.
std::string FileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// After a command that made another layer active: the views' current thread, pin and
// selection belonged to the old one (and may be gone with it), so every view drops them.
void ActiveLayerSwitched(CVemoDoc& doc) {
    doc.UpdateAllViews(nullptr, HintReset);
}

// Any answer other than Yes counts as No, including a box that is closed without choosing.
bool AskYesNo(Frame& f, const QString& question) {
    return MessageSink::Current().AskYesNo(&f, question) == MessageSink::Answer::Yes;
}

void NewLayer(Frame& f) {
    CVemoDoc& doc = Doc(f);
    // A false return means nothing was added. The document is then not marked changed, and the
    // views keep their thread, pin and selection.
    if (!AddNewLayer(doc)) return;
    doc.DocumentChanged();
    ActiveLayerSwitched(doc);
}

void ImportLayer(Frame& f) {
    const QString path =
        QFileDialog::getOpenFileName(&f, "Importer calque", "*.vem", "Fichiers Vemo 1.x (*.vem)");
    if (path.isEmpty()) return;
    CVemoDoc& doc = Doc(f);
    // The import returns only a message, so whether a layer was added is judged afterwards by
    // comparing the layer count with this one.
    const int layers = doc.LayerCount();
    std::string message;
    {
        WaitCursor wait;
        // Kept on the page and aligned to the canvas as it is read; added only when it reads.
        message = ImportLegacyLayer(doc, FileName(path));
    }
    // The message is shown whatever the outcome, so a layer can be added and still come with a
    // warning. An empty message means there is nothing to report.
    if (!message.empty()) MessageSink::Current().Warn(&f, QString::fromStdString(message));
    // An unchanged count means no layer was added. Nothing is marked changed, and the views keep
    // their state.
    if (doc.LayerCount() == layers) return;
    doc.DocumentChanged();
    ActiveLayerSwitched(doc);
}

void DuplicateLayer(Frame& f) {
    CVemoDoc& doc = Doc(f);
    if (!DuplicateActiveLayer(doc)) return;
    doc.DocumentChanged();
    ActiveLayerSwitched(doc);
}

// Deleting takes no undo snapshot: the layer the snapshots were of is gone. Merging takes one
// of the layer merged into (MergeActiveLayer).
void DeleteLayer(Frame& f) {
    if (!AskYesNo(f, QString::fromUtf8("Vous êtes en train de supprimer un calque. Tout son "
                                       "contenu sera supprimé. Cette opération est "
                                       "irréversible.\nVoulez-vous continuer ?")))
        return;
    CVemoDoc& doc = Doc(f);
    {
        WaitCursor wait;
        // On failure the return also ends the wait cursor's scope, and the views are not reset.
        if (!DeleteActiveLayer(doc)) return;
    }
    ActiveLayerSwitched(doc);
}

void MergeLayer(Frame& f) {
    CVemoDoc& doc = Doc(f);
    // active is 0-based. With index 2 active, the question names layers #2 and #3, which are the
    // second and third layers.
    const int active = doc.ActiveLayerIndex();
    // The 1-based numbers of the previous layer and of the active one; two blanks after "deux".
    const QString question = QString::fromUtf8(
                                 "Vous êtes en train de fusionner les deux  calques #%1 et #%2. "
                                 "Cette opération est irréversible.\nVoulez-vous continuer ?")
                                 .arg(active)
                                 .arg(active + 1);
    if (!AskYesNo(f, question)) return;
    {
        WaitCursor wait;
        if (!MergeActiveLayer(doc)) return;
    }
    ActiveLayerSwitched(doc);
}

void ActivateLayer(Frame& f, int index) {
    CVemoDoc& doc = Doc(f);
    // index is 0-based and comes from the "Calque N" rows. An index at or past the layer count is
    // ignored, so a row that fires after a layer has gone changes nothing.
    if (index >= doc.LayerCount()) return;
    doc.SetActiveLayerIndex(index);
    ActiveLayerSwitched(doc);
}

void EditCanvas(Frame& f) {
    CVemoDoc& doc = Doc(f);
    CLayer& layer = doc.ActiveLayer();
    // The dialog starts from the active layer's density and type, and shows the canvas in the
    // application's canvas colour.
    CCanvasDialog dialog(layer.CanvasDensity(), layer.CanvasType(),
                         ToQColor(f.Colors().canvasColor), &f);
    if (dialog.exec() != QDialog::Accepted) return;
    // The old density must be read before SetCanvasDensity overwrites it. Otherwise RescaleLayer
    // would be given the same density twice.
    const int32_t oldDensity = layer.CanvasDensity();
    layer.SetCanvasDensity(dialog.Density());
    layer.SetCanvasType(dialog.Type());
    // Without the rescale option the layer's content keeps its coordinates, and only the canvas
    // beneath it changes.
    if (dialog.Rescale()) RescaleLayer(layer, oldDensity, dialog.Density());
    DesignChanged(doc);
}

void MoveLayer(Frame& f) {
    CMoveDialog dialog(CMoveDialog::kLayerTitle, &f);
    if (dialog.exec() != QDialog::Accepted) return;
    CVemoDoc& doc = Doc(f);
    // The move is given as going from the origin to the dialog's point, so the two values entered
    // act as the offset.
    TranslateLayer(doc.ActiveLayer(), {0, 0}, {dialog.X(), dialog.Y()});
    DesignChanged(doc);
}

void RotateLayer(Frame& f) {
    // The dialog opens with zero for its choice, angle and direction.
    CRotateDialog dialog(0, 0, 0, &f);
    if (dialog.exec() != QDialog::Accepted) return;
    CVemoDoc& doc = Doc(f);
    {
        WaitCursor wait;
        // Keeps the layer on the page and aligns it to the canvas afterwards.
        TurnLayer(doc.ActiveLayer(), dialog.Choice(), dialog.Angle(), dialog.Direction());
    }
    DesignChanged(doc);
}

void ImportImage(Frame& f) {
    const QString path =
        QFileDialog::getOpenFileName(&f, "Importer image", "*.bmp", "Fichier image (*.bmp) ");
    if (path.isEmpty()) return;
    CVemoDoc& doc = Doc(f);
    auto image = std::make_unique<CImage>();
    bool loaded;
    {
        WaitCursor wait;
        loaded = image->LoadBmp(FileName(path));
    }
    if (!loaded) {
        // The layer keeps the picture it had: an unreadable file must not cost the user theirs.
        MessageSink::Current().Warn(&f, QString::fromUtf8(kNotBmpMessage));
        return;
    }
    // Ownership of the loaded image passes to the layer, replacing the picture it had.
    doc.ActiveLayer().SetImage(std::move(image));
    DesignChanged(doc);
}

// Returns null when no view is active. The image rows use this as their guard before they reach
// the editor.
ImageMode* ImageModeOf(Frame& f) {
    CVemoView* v = f.ActiveView();
    return v ? &v->ImageEditing() : nullptr;
}
bool CanDeleteImage(Frame& f) {
    ImageMode* m = ImageModeOf(f);
    return m && m->Editor().CanDelete();
}
// Reached only through rows whose enabling rule is CanDeleteImage or the image-mode test, and both
// of these check that a view exists.
void DeleteImage(Frame& f) {
    WaitCursor wait;
    ImageModeOf(f)->DeleteImage();
}

void EditTitle(Frame& f) {
    CVemoDoc& doc = Doc(f);
    // The dialog starts from the document's current title and orientation. Both are written back
    // only on OK.
    CTitleDialog dialog(QString::fromStdString(doc.Title()), doc.TitleOrientation(), &f);
    if (dialog.exec() != QDialog::Accepted) return;
    doc.SetTitle(dialog.Title().toStdString());
    doc.SetTitleOrientation(dialog.Orientation());
    DesignChanged(doc);
}

void EditCardSize(Frame& f) {
    CVemoDoc& doc = Doc(f);
    CCardSizeDialog dialog(doc.PageSize(), &f);
    if (dialog.exec() != QDialog::Accepted) return;
    // The layers keep their own page size; nothing of the design moves.
    doc.SetPageSize(dialog.PageSize());
    // A page size change bypasses DesignChanged. The document is marked modified directly, and
    // every view redraws whole.
    doc.SetModifiedFlag(true);
    doc.UpdateAllViews(nullptr, HintRedrawAll);
}

void MoveOnPage(Frame& f) {
    CMoveDialog dialog(CMoveDialog::kPageTitle, &f);
    if (dialog.exec() != QDialog::Accepted) return;
    CVemoDoc& doc = Doc(f);
    // Every layer is moved by the same offset, so the layers keep their positions relative to one
    // another. The change is then reported for all layers, not only the active one.
    for (auto& layer : doc.Layers()) TranslateLayer(*layer, {0, 0}, {dialog.X(), dialog.Y()});
    doc.DocumentChanged(CVemoDoc::ChangedLayers::kEvery);
    doc.UpdateAllViews(nullptr, HintRedrawAll);
}

// The generic "Supprimer" (Del) acts by mode; in the image mode it deletes the image. The row
// of the other modes stays as it is built elsewhere.
void RouteDeleteKeyInImageMode(std::vector<CommandRow>& table) {
    // Looks up the generic "Supprimer" row among those already in the table. If no such row is
    // there yet, nothing is rerouted.
    auto it = std::find_if(table.begin(), table.end(),
                           [](const CommandRow& r) { return r.id == IdEditClear; });
    if (it == table.end()) return;
    // The old handler and rule are copied into the new lambdas by value, so these call the
    // original functions rather than themselves.
    auto otherRun = it->run;
    auto otherEnabled = it->enabled;
    auto inImageMode = [](Frame& f) {
        return f.ActiveView() && f.ActiveView()->EditMode() == EditMode::Image;
    };
    it->run = [=](Frame& f) {
        if (inImageMode(f))
            DeleteImage(f);
        else if (otherRun)
            otherRun(f);
    };
    // Outside the image mode the row follows its old rule. A missing run function greys it, and a
    // missing rule counts as always enabled, as in the frame's own state update.
    it->enabled = [=](Frame& f) {
        if (inImageMode(f)) return CanDeleteImage(f);
        return otherRun && (!otherEnabled || otherEnabled(f));
    };
}

}  // namespace

void AddLayerCommands(std::vector<CommandRow>& t) {
    // Calque.
    t.push_back(Row(IdLayerNew, "&Nouveau", "Pour ajouter un nouveau calque\nNouveau calque", "",
                    NewLayer, CanAddLayer));
    t.push_back(Row(IdLayerImport, "&Importer...",
                    "Pour importer un calque à partir d'un fichier Vemo version 1.x\nImporter "
                    "calque",
                    "", ImportLayer, CanAddLayer));
    t.push_back(Row(IdLayerDuplicate, "&Dupliquer",
                    "Pour dupliquer le calque actif.\nDupliquer claque", "", DuplicateLayer,
                    CanAddLayer));
    t.push_back(Row(IdLayerDelete, "&Supprimer", "Pour supprimer un calque\nSupprimer calque", "",
                    DeleteLayer,
                    [](Frame& f) { return HasDocument(f) && Doc(f).LayerCount() > 1; }));
    t.push_back(Row(IdLayerMerge, "&Fusionner", "Pour fusionner deux calques\nFusionner calques",
                    "", MergeLayer,
                    [](Frame& f) { return HasDocument(f) && CanMergeActiveLayer(Doc(f)); }));
    // Adds one row per possible layer, with ids IdLayer1 to IdLayer1 + kMaxLayers - 1. For n = 3
    // the id is IdLayer1 + 2, the row activates index 2, is enabled with three or more layers, and
    // is checked while index 2 is active.
    for (int n = 1; n <= CVemoDoc::kMaxLayers; ++n) {
        CommandRow r = Row(
            IdLayer1 + n - 1, "", "", "", [n](Frame& f) { ActivateLayer(f, n - 1); },
            [n](Frame& f) { return HasDocument(f) && n <= Doc(f).LayerCount(); },
            [n](Frame& f) { return HasDocument(f) && Doc(f).ActiveLayerIndex() == n - 1; });
        // The text, status and icon need the number n, so they are set after Row, which takes
        // fixed C strings.
        r.text = QString("Calque &%1").arg(n);
        r.status = QString::fromUtf8("Pour activer le calque N° %1\nCalque %1").arg(n);
        r.icon = QString("layer%1").arg(n);
        t.push_back(std::move(r));
    }
    t.push_back(Row(IdLayerCanvas, "&Canevas...", "Pour saisir les paramètres du canevas", "",
                    EditCanvas, HasDocument));
    t.push_back(Row(IdLayerMove, "Dépl&acer...",
                    "Pour déplacer un calque par rapport aux autres.\nDéplacer calque", "",
                    MoveLayer, HasDocument));
    t.push_back(Row(IdLayerRotate, "Faire &pivoter...",
                    "Pour effectuer une rotation ou un retournement sur tout le calque\nFaire "
                    "pivoter",
                    "", RotateLayer, HasDocument));

    // The background image.
    t.push_back(Row(IdImportImage, "Importer i&mage", "Pour importer une image \n Importer image",
                    "", ImportImage, HasDocument));
    // Del reaches it through the generic "Supprimer", which owns the key.
    t.push_back(Row(IdDeleteImage, "Su&pprimer\tSuppr",
                    "Pour supprimer l'image en arrière plan\n Supprimer image", "", DeleteImage,
                    CanDeleteImage));
    // The toggle calls ActiveView unchecked. Its enabling rule already requires an image mode, and
    // so a view.
    t.push_back(Row(
        IdImageMode, "Mode &image",
        "Pour déplacer et redimensionner l'image d'arrière-plan\nMode image", "image",
        [](Frame& f) { f.ActiveView()->ToggleImageMode(); },
        [](Frame& f) { return ImageModeOf(f) && ImageModeOf(f)->Editor().CanToggle(); },
        [](Frame& f) { return f.ActiveView() && f.ActiveView()->EditMode() == EditMode::Image; }));
    // This must run after the generic "Supprimer" row has been added to the table, or the Del key
    // is left unrouted for the image mode.
    RouteDeleteKeyInImageMode(t);

    // Vevirale.
    t.push_back(Row(IdDocTitle, "&Titre de la carte...",
                    "Pour modifier le titre de la carte de dentelle.\nTitre", "", EditTitle,
                    HasDocument));
    t.push_back(Row(IdDocPageSetup, "&Mise en page...",
                    "Pour modifier la mise en page du carton de la dentelle.", "", EditCardSize,
                    HasDocument));
    t.push_back(Row(IdDocMove, "&Déplacer...",
                    "Pour déplacer l'ensemble des cordes, motifs et remplissage sur la page.", "",
                    MoveOnPage, HasDocument));
}

}  // namespace vemo
