/*
 * Registers the pattern menu commands and handles the shared keys while patterns are being edited.
 * Small factories turn PatternEditor queries and actions into callbacks on the frame. When builds
 * the enabling and check rules, Run sends a step through PatternMode::Run, and Carry hands a
 * step's EditEffects to PatternMode::Carry. New starts creating a pattern of a given type. All of
 * them act on the active view's pattern mode.
 */
#include "ui/pattern_commands.h"

#include "model/document.h"
#include "model/pattern.h"
#include "ui/arrow_keys.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"
#include "ui/main_frame.h"
#include "view/pattern_mode.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

using Frame = CMainFrame;
using Rule = std::function<bool(const PatternEditor&)>;

// An enabling or check rule on the active view's pattern editor; false without a view.
std::function<bool(Frame&)> When(Rule rule) {
    // The rule is moved into the closure. A missing view disables the command without calling the
    // rule.
    return [rule = std::move(rule)](Frame& f) {
        CVemoView* v = f.ActiveView();
        return v && rule(v->Patterns().Editor());
    };
}

std::function<void(Frame&)> Run(PatternMode::Step step) {
    // The step names a PatternEditor member, such as &PatternEditor::Delete, and is run by the
    // view's pattern mode.
    return [step](Frame& f) { f.ActiveView()->Patterns().Run(step); };
}

std::function<void(Frame&)> Carry(std::function<EditEffects(PatternEditor&)> step) {
    // The step computes its effects on the editor, and the mode then applies them.
    return [step = std::move(step)](Frame& f) {
        PatternMode& m = f.ActiveView()->Patterns();
        m.Carry(step(m.Editor()));
    };
}

CommandRow Command(int id, const char* text, const char* status, const char* icon,
                   std::function<void(Frame&)> run, std::function<bool(Frame&)> enabled,
                   std::function<bool(Frame&)> checked = nullptr) {
    // Passes an empty key list, so these rows register no key sequences of their own.
    return MakeCommandRow(id, text, status, icon, {}, std::move(run), std::move(enabled),
                          std::move(checked));
}

std::function<void(Frame&)> New(int type) {
    // The type is one of the kPattern constants used by the rows below.
    return [type](Frame& f) { f.ActiveView()->Patterns().NewPattern(type); };
}

}  // namespace

void RunPatternKey(Frame& f, int id) {
    CVemoView* v = f.ActiveView();
    // Keys do nothing outside pattern select mode.
    if (!v || v->EditMode() != EditMode::PatternSelect) return;
    PatternMode& m = v->Patterns();
    // Arrow ids are tried first; NudgeByArrowKey returns true when it handled the id. Any id that
    // is neither an arrow, clear nor modify is ignored.
    if (NudgeByArrowKey(m, id)) return;
    switch (id) {
        case IdEditClear:
            m.Run(&PatternEditor::Delete);
            break;
        case IdEditModify:
            m.Run(&PatternEditor::Modify);
            break;
        default:
            break;
    }
}

bool PatternKeyEnabled(Frame& f, int id) {
    CVemoView* v = f.ActiveView();
    if (!v) return false;
    const PatternEditor& e = v->Patterns().Editor();
    // IdEditModify needs CanActOnOne; every other id, arrows included, is judged by CanDelete.
    return id == IdEditModify ? e.CanActOnOne() : e.CanDelete();
}

void AddPatternCommands(std::vector<CommandRow>& t) {
    auto add = [&t](CommandRow r) { t.push_back(std::move(r)); };
    // The three shared rules are built once, and a copy goes into each row that uses them.
    const auto canCreate = When([](const PatternEditor& e) { return e.CanCreate(); });
    const auto one = When([](const PatternEditor& e) { return e.CanActOnOne(); });
    const auto several = When([](const PatternEditor& e) { return e.CanAlign(); });

    add(Command(IdPatternLine, "Ligne &droite...",
                "Pour créer un motif en ligne droite\nLigne droite", "line", New(kPatternLine),
                canCreate));
    add(Command(IdPatternArc, "&Arc d'ellipse...",
                "Pour créer un motif en arc d'ellipse\nArc d'ellipse", "arc", New(kPatternArc),
                canCreate));
    add(Command(IdPatternBezier, "Courbe de &Bézier...",
                "Pour créer un motif en courbe de Bézier\nCourbe de Bézier", "bezier",
                New(kPatternBezier), canCreate));
    add(Command(
        IdPatternSelectMode, "&Sélectionner",
        "Pour sélectionner des motifs\nSélectionner mode motif", "patternselect",
        [](Frame& f) {
            CVemoView* v = f.ActiveView();
            // Pattern display is switched on before entering select mode, so the patterns being
            // selected are visible.
            DisplayOptions d = v->Display();
            d.showPatterns = true;
            v->SetDisplay(d);
            v->Patterns().Run(&PatternEditor::SelectMode);
        },
        When([](const PatternEditor& e) { return e.CanSelectMode(); }),
        [](Frame& f) {
            // Checked while the active view is in pattern select mode.
            return f.ActiveView() && f.ActiveView()->EditMode() == EditMode::PatternSelect;
        }));
    add(Command(IdPatternModify, "&Modifier...\tAlt+Entrée",
                "Pour modifier le motif sélectionné\nModifier motif", "patternmodify",
                Run(&PatternEditor::Modify), one));
    add(Command(IdPatternDelete, "S&upprimer\tSuppr",
                "Pour supprimer les motifs sélectionnés\nSupprimer un motif", "patterndelete",
                Run(&PatternEditor::Delete),
                When([](const PatternEditor& e) { return e.CanDelete(); })));
    add(Command(IdPatternGroup, "&Grouper", "Pour grouper les motifs sélectionnés\nGrouper",
                "group", Run(&PatternEditor::Group),
                When([](const PatternEditor& e) { return e.CanGroup(); })));
    add(Command(IdPatternUngroup, "Sé&parer", "Pour séparer un groupe de motifs\nSéparer",
                "ungroup", Run(&PatternEditor::Ungroup),
                When([](const PatternEditor& e) { return e.CanUngroup(); })));
    const struct {
        int id;
        const char* text;
        const char* status;
        const char* icon;
        PatternAlign edge;
    } aligns[] = {
        {IdAlignLeft, "à &gauche", "Pour aligner les motifs à gauche\nAligner à gauche",
         "alignleft", PatternAlign::Left},
        {IdAlignRight, "à &droite", "Pour aligner les motifs à droite\nAligner à droite",
         "alignright", PatternAlign::Right},
        {IdAlignTop, "en &haut", "Pour aligner les motifs en haut\nAligner en haut", "aligntop",
         PatternAlign::Top},
        {IdAlignBottom, "en &bas", "Pour aligner les motifs en bas\nAligner en bas", "alignbottom",
         PatternAlign::Bottom},
    };
    for (const auto& a : aligns) {
        // The edge is copied into the closure because the local table goes out of scope when this
        // function returns.
        const PatternAlign edge = a.edge;
        add(Command(a.id, a.text, a.status, a.icon,
                    Carry([edge](PatternEditor& e) { return e.Align(edge); }), several));
    }
    add(Command(IdCentreVertical, "&Vertical",
                "Pour centrer les motifs verticalement\nCentrer vertical", "centrev",
                Carry([](PatternEditor& e) { return e.Centre(false); }), several));
    add(Command(IdCentreHorizontal, "&Horizontal",
                "Pour centrer les motifs horizontalement\nCentrer horizontal", "centreh",
                Carry([](PatternEditor& e) { return e.Centre(true); }), several));
    add(Command(IdPatternMirrorV, "&Verticale",
                "Pour retourner le motif autour d'un axe vertical\nSymétrie Verticale", "mirrorv",
                Run(&PatternEditor::MirrorVertical), one));
    add(Command(IdPatternMirrorH, "&Horizontale",
                "Pour retourner le motif autour d'un axe horizontal\nSymétrie Horizontale",
                "mirrorh", Run(&PatternEditor::MirrorHorizontal), one));
    add(Command(IdPatternRotate, "&Rotation",
                "Pour faire tourner le motif d'un quart de tour\nRotation 90°", "rotate",
                Run(&PatternEditor::Rotate), one));
}

}  // namespace vemo
