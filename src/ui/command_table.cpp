/*
 * Builds the one table of menu commands. Each row holds an id, French menu text with the shortcut
 * after a tab, status text, an icon name, shortcuts, a run action and optional enabled and checked
 * predicates. Build adds rows group by group and calls the Add*Commands functions of other command
 * groups at their places. CommandTable builds the table once on first use and hands out the same
 * vector afterwards. FindCommand searches it by id.
 */
#include "ui/command_table.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>
#include <algorithm>
#include <optional>

#include "model/document.h"
#include "ui/command_ids.h"
#include "ui/edit_commands.h"
#include "ui/filler_commands.h"
#include "ui/layer_commands.h"
#include "ui/main_frame.h"
#include "ui/pattern_commands.h"
#include "ui/print_commands.h"
#include "ui/thread_commands.h"
#include "ui/transformation_commands.h"
#include "ui/xml_commands.h"

#include "view/vemo_view.h"

namespace vemo {

namespace {

using Frame = CMainFrame;

// A short alias of MakeCommandRow; an enabled or checked left as nullptr is passed on empty.
CommandRow Row(int id, const char* text, const char* status, const char* icon,
               QList<QKeySequence> keys, std::function<void(Frame&)> run,
               std::function<bool(Frame&)> enabled = nullptr,
               std::function<bool(Frame&)> checked = nullptr) {
    return MakeCommandRow(id, text, status, icon, std::move(keys), std::move(run),
                          std::move(enabled), std::move(checked));
}

// The check mark of an attraction row.
std::function<bool(Frame&)> SnapIs(SnapMode mode) {
    // With no active document the predicate is false, so no attraction row shows a check mark.
    return
        [mode](Frame& f) { return f.ActiveDocument() && f.ActiveDocument()->SnapMode() == mode; };
}

// Without an active document nothing changes; otherwise the mode is set and every view gets the
// given hint.
void SetSnap(Frame& f, SnapMode mode, UpdateHint hint) {
    CVemoDoc* doc = f.ActiveDocument();
    if (!doc) return;
    doc->SetSnapMode(mode);
    doc->UpdateAllViews(nullptr, hint);
}

}  // namespace

bool HasView(CMainFrame& frame) {
    return frame.ActiveView() != nullptr;
}
bool HasDocument(CMainFrame& frame) {
    return frame.ActiveDocument() != nullptr;
}

// Marks the document changed first, then asks every view to redraw everything.
void DesignChanged(CVemoDoc& doc) {
    doc.DocumentChanged();
    doc.UpdateAllViews(nullptr, HintRedrawAll);
}

CommandRow MakeCommandRow(int id, const char* text, const char* status, const char* icon,
                          QList<QKeySequence> keys, std::function<void(CMainFrame&)> run,
                          std::function<bool(CMainFrame&)> enabled,
                          std::function<bool(CMainFrame&)> checked) {
    CommandRow r;
    r.id = id;
    r.text = QString::fromUtf8(text);
    r.status = QString::fromUtf8(status);
    // Menu and status texts are decoded as UTF-8 for their accented French; icon names are read as
    // Latin-1.
    r.icon = QString::fromLatin1(icon);
    r.keys = std::move(keys);
    r.run = std::move(run);
    r.enabled = std::move(enabled);
    r.checked = std::move(checked);
    return r;
}

namespace {

std::vector<CommandRow> Build() {
    std::vector<CommandRow> t;
    // Rows keep the order in which they are added. If two rows shared an id, FindCommand would
    // return the earlier one.
    auto add = [&t](CommandRow r) { t.push_back(std::move(r)); };

    // Fichier.
    add(Row(IdFileNew, "&Nouveau\tCtrl+N", "Crée un nouveau document\nNouveau", "new",
            {QKeySequence("Ctrl+N")}, [](Frame& f) { f.NewDocument(); }));
    add(Row(IdFileOpen, "&Ouvrir...\tCtrl+O", "Ouvre un document existant\nOuvrir", "open",
            {QKeySequence("Ctrl+O")}, [](Frame& f) { f.OpenWithDialog(); }));
    // The file actions on the active document are enabled only while one exists.
    add(Row(
        IdFileClose, "&Fermer", "Ferme le document actif\nFermer", "", {},
        [](Frame& f) { f.CloseDocument(f.ActiveDocument()); }, HasDocument));
    add(Row(
        IdFileSave, "&Enregistrer\tCtrl+S", "Enregistre le document actif\nEnregistrer", "save",
        {QKeySequence("Ctrl+S")}, [](Frame& f) { f.Save(f.ActiveDocument(), false); },
        HasDocument));
    add(Row(
        IdFileSaveAs, "Enregistrer &sous...",
        "Enregistre le document actif sous un nouveau nom\nEnregistrer sous", "", {},
        [](Frame& f) { f.Save(f.ActiveDocument(), true); }, HasDocument));
    AddXmlCommands(t);
    AddPrintCommands(t);
    add(Row(IdAppExit, "&Quitter",
            "Quitte l'application ; propose d'enregistrer les documents\nQuitter", "", {},
            [](Frame& f) { f.close(); }));

    AddEditCommands(t);

    // Affichage.
    auto barToggle = [](int id, const char* text, const char* status) {
        // The check mark reads the status bar's visibility for IdViewStatusBar and the toolbar's
        // visibility otherwise; a toolbar that ToolBar does not return reads as unchecked.
        return Row(
            id, text, status, "", {}, [id](Frame& f) { f.ToggleBar(id); }, nullptr,
            [id](Frame& f) {
                if (id == IdViewStatusBar) return f.statusBar()->isVisible();
                QToolBar* bar = f.ToolBar(id);
                return bar && bar->isVisible();
            });
    };
    add(barToggle(IdViewToolbar, "&Barre d'outils (standard)",
                  "Affiche ou masque la barre d'outils\nBarre d'outils standard"));
    add(barToggle(IdToolbarPins, "Barre d'outils (é&pingles)",
                  "Affiche ou masque la barre d'outils des épingles\nBarre d'outils épingles"));
    add(barToggle(IdToolbarThreads, "Barre d'outils (&cordes)",
                  "Affiche ou masque la barre d'outils des cordes\nBarre d'outils cordes"));
    add(barToggle(IdToolbarPatterns, "Barre d'outils (&motifs)",
                  "Affiche ou masque la barre d'outils des motifs\nBarre d'outils motifs"));
    add(barToggle(IdToolbarFillers, "Barre d'outils (&remplissages)",
                  "Affiche ou masque la barre d'outils des remplissages\nBarre d'outils "
                  "remplissages"));
    add(barToggle(IdToolbarLayers, "Barre d'outils (cal&ques)",
                  "Affiche ou masque la barre d'outils des calques\nBarre d'outils calques"));
    add(barToggle(IdViewStatusBar, "Barre d'é&tat",
                  "Affiche ou masque la barre d'état\nBarre d'état"));
    // Enabled only with an active view whose zoom index CanZoomIn accepts; zoom out uses
    // CanZoomOut the same way.
    add(Row(
        IdZoomIn, "Zoom +\tF9", "Agrandit la carte\nZoom +", "zoomin", {QKeySequence(Qt::Key_F9)},
        [](Frame& f) { f.ActiveView()->ZoomIn(); },
        [](Frame& f) { return f.ActiveView() && CanZoomIn(f.ActiveView()->ZoomIndex()); }));
    add(Row(
        IdZoomOut, "Zoom -\tF10", "Réduit la carte\nZoom -", "zoomout", {QKeySequence(Qt::Key_F10)},
        [](Frame& f) { f.ActiveView()->ZoomOut(); },
        [](Frame& f) { return f.ActiveView() && CanZoomOut(f.ActiveView()->ZoomIndex()); }));
    add(Row(
        IdOptions, "&Options...",
        "Pour choisir l'échelle, les éléments affichés, les couleurs et les calques "
        "visibles\nOptions d'affichage",
        "", {}, [](Frame& f) { f.ShowOptions(); }, HasView));

    // Corde, Epingle, the mode keys, Calque's Co&mpenser.
    AddThreadCommands(t);

    // Epingle.
    static const char* const kPinTypes[9][2] = {
        {"Direct sur l'épingle", "La corde arrive directement sur l'épingle\nDirect sur l'épingle"},
        {"A droite de l'épingle", "La corde passe à droite de l'épingle\nA droite de l'épingle"},
        {"A gauche de l'épingle", "La corde passe à gauche de l'épingle\nA gauche de l'épingle"},
        {"Picot à droite", "Le picot est à droite de la corde.\nPicot à droite"},
        {"Picot à gauche", "Le picot est à gauche de la corde.\nPicot à gauche"},
        {"Double-picot", "Deux picots de part et d'autre de la corde.\nDouble-picot"},
        {"Point Esprit",
         "Un point esprit relie cette épingle et l'épingle précédente.\nPoint Esprit"},
        {"Corde masquée",
         "La corde qui arrive à l'épingle est masquée (par autre chose).\nCorde masquée"},
        {"Epingle close", "La corde autour de l'épingle en épingle close\nEpingle close"},
    };
    // Nine rows, ids IdPinType0 to IdPinType0 + 8 and icons pin0 to pin8; type 3, for example, is
    // "Picot à droite" with icon "pin3". The icon's Latin-1 bytes live only until the call ends,
    // and MakeCommandRow copies them into a QString.
    for (int type = 0; type < 9; ++type) {
        add(Row(
            IdPinType0 + type, kPinTypes[type][0], kPinTypes[type][1],
            QString("pin%1").arg(type).toLatin1().constData(), {},
            [type](Frame& f) { f.ActiveView()->SetNewPinType(type); }, HasView,
            [type](Frame& f) { return f.ActiveView() && f.ActiveView()->NewPinType() == type; }));
    }

    AddPatternCommands(t);

    // Remplissage.
    AddFillerCommands(t);

    // Attraction.
    add(Row(
        IdSnapNone, "&Aucune\tF2", "Supprime l'attraction du curseur de la souris.", "",
        {QKeySequence(Qt::Key_F2)}, [](Frame& f) { SetSnap(f, SnapNone, HintRedrawAll); },
        HasDocument, SnapIs(SnapNone)));
    // Besides setting the mode, F3 sends HintShowCanvas to the views instead of a full redraw.
    add(Row(
        IdSnapCanvas, "&Canevas\tF3",
        "Attire le curseur de la souris sur les points du "
        "canevas.",
        "", {QKeySequence(Qt::Key_F3)}, [](Frame& f) { SetSnap(f, SnapCanvas, HintShowCanvas); },
        HasDocument, SnapIs(SnapCanvas)));
    add(Row(
        IdSnapPatterns, "&Motifs\tF4",
        "Attire le curseur de la souris sur le points remarquables des motifs.", "",
        {QKeySequence(Qt::Key_F4)}, [](Frame& f) { SetSnap(f, SnapRemarkable, HintShowPatterns); },
        [](Frame& f) {
            // Snapping to remarkable points is offered only when the active layer holds at least
            // one pattern.
            return f.ActiveDocument() && !f.ActiveDocument()->ActiveLayer().Patterns().empty();
        },
        SnapIs(SnapRemarkable)));

    // Fenêtre.
    add(Row(
        IdWindowNew, "&Nouvelle fenêtre",
        "Ouvre une autre fenêtre pour le document actif\nNouvelle fenêtre", "", {},
        [](Frame& f) { f.NewWindow(); }, HasView));
    add(Row(
        IdWindowCascade, "&Cascade", "Dispose les fenêtres en cascade\nCascade", "", {},
        [](Frame& f) { f.CascadeWindows(); }, HasView));
    add(Row(
        IdWindowTile, "&Mosaïque", "Dispose les fenêtres en mosaïque\nMosaïque", "", {},
        [](Frame& f) { f.MdiArea()->tileSubWindows(); }, HasView));
    add(Row(
        IdWindowArrange, "&Réorganiser les icônes",
        "Réorganise les icônes en bas de la fenêtre\nRéorganiser les icônes", "", {},
        [](Frame& f) { f.MdiArea()->tileSubWindows(); }, HasView));

    // Aide.
    add(Row(IdHelpFinder, "&Rubriques de l'aide", "Affiche les rubriques de l'aide\nAide", "", {},
            [](Frame& f) { f.ShowHelp(std::nullopt); }));
    add(Row(IdHelp, "Aide\tF1", "Affiche l'aide du mode en cours\nAide", "",
            {QKeySequence(Qt::Key_F1)}, [](Frame& f) {
                CVemoView* v = f.ActiveView();
                // With a view, help opens on its edit mode; without one, std::nullopt asks for the
                // general help.
                f.ShowHelp(v ? std::optional(v->EditMode()) : std::nullopt);
            }));
    add(Row(IdContextHelp, "Aide &contextuelle\tMaj+F1",
            "Affiche l'aide de l'élément sur lequel on clique\nAide", "help",
            {QKeySequence("Shift+F1")}, [](Frame&) { QWhatsThis::enterWhatsThisMode(); }));
    add(Row(IdAppAbout, "&A propos de Vemo...",
            "Affiche le nom du programme, sa version et son copyright\nA propos de", "about", {},
            [](Frame& f) { f.About(); }));
    // Calque, the background image and Vevirale. Last: it routes Del in the image mode.
    AddLayerCommands(t);
    AddTransformationCommands(t);
    return t;
}

}  // namespace

const std::vector<CommandRow>& CommandTable() {
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // happen only once even if several threads call at the same time.
    static const std::vector<CommandRow> table = Build();
    return table;
}

const CommandRow* FindCommand(int id) {
    const auto& t = CommandTable();
    // A linear search through the rows; nullptr when no row has the id.
    auto it = std::find_if(t.begin(), t.end(), [id](const CommandRow& r) { return r.id == id; });
    return it == t.end() ? nullptr : &*it;
}

}  // namespace vemo
