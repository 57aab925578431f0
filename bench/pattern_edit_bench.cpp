// Dragging patterns: a group of 50 lines of 100 pins each, selected in pattern mode in a view
// of a card of N thread pins. One drag step is the editor's move of the group and the view's
// repaint of the hinted regions of its cached card; the release adds the thread pins that
// follow the group's points, the document-changed step and the redraw of every view. The
// follow alone is also measured against the pin count.
#include <benchmark/benchmark.h>

#include <QWindow>
#include <memory>

#include "card_generator.h"
#include "model/document.h"
#include "model/group_pattern.h"
#include "model/line_pattern.h"
#include "model/pattern_operations.h"
#include "shown_view.h"
#include "view/pattern_mode.h"
#include "view/vemo_view.h"

namespace {

using namespace vemo;

std::unique_ptr<CVemoDoc> CardOf(int pins) {
    auto doc = GenerateSquareCard(pins);
    // 50 lines of 100 pins 20 units apart, on the 50-unit grid every 5th pin.
    auto group = std::make_unique<CGroupPattern>();
    for (int i = 0; i < 50; ++i) {
        auto line = std::make_unique<CLinePattern>(100);
        line->SetOrigin({200, -200 - 40 * i});
        line->SetDestination({200 + 99 * 20, -200 - 40 * i});
        group->AddChild(std::move(line));
    }
    group->Recalc();
    doc->ActiveLayer().AddPattern(std::move(group));
    return doc;
}

// A view of 1600 x 1000 pixels at 100 %, in pattern mode with the group selected.
struct Editing {
    explicit Editing(int pins) : doc(CardOf(pins)), view(doc.get(), &colors) {
        ShowExposed(view, 1600, 1000);
        view.OnInitialUpdate();
        view.Patterns().Run(&PatternEditor::SelectMode);
        view.Patterns().ButtonDown({220, -200}, Qt::LeftButton, {});  // a pin, not a handle
        view.Patterns().ButtonUp({220, -200});
        view.viewport()->repaint();
    }
    ColorSet colors;
    std::unique_ptr<CVemoDoc> doc;
    CVemoView view;
};

void BM_DragStep(benchmark::State& state) {
    Editing e(static_cast<int>(state.range(0)));
    e.view.Patterns().ButtonDown({220, -200}, Qt::LeftButton, {});
    if (e.view.EditMode() != EditMode::PatternDrag) {
        state.SkipWithError("no drag");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) ? -10 : 10;  // to and fro, so the group stays in view
        e.view.Patterns().PointerMove({220 + dx, -200});
        e.view.viewport()->repaint(e.view.PendingCardRegion());
    }
    state.counters["pins"] = static_cast<double>(e.doc->PinCount());
    state.counters["paints"] = e.view.CardPaintCount();
}

void BM_DragRelease(benchmark::State& state) {
    Editing e(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) ? -50 : 50;
        e.view.Patterns().ButtonDown({220, -200}, Qt::LeftButton, {});
        e.view.Patterns().PointerMove({220 + dx, -200});
        e.view.Patterns().ButtonUp({220 + dx, -200});
        e.view.viewport()->repaint(e.view.PendingCardRegion());
        state.PauseTiming();
        // Back where the next press finds the group.
        e.doc->ActiveLayer().Patterns()[0]->Move({200 + dx, 0}, {200, 0});
        state.ResumeTiming();
    }
    state.counters["pins"] = static_cast<double>(e.doc->PinCount());
}

void BM_PinsFollow(benchmark::State& state) {
    auto doc = CardOf(static_cast<int>(state.range(0)));
    const CVemoPattern& group = *doc->ActiveLayer().Patterns()[0];
    std::vector<Point> before = group.Points(), after = before;
    for (Point& p : after) p.x += 50;
    size_t moved = 0;
    for (auto _ : state) {
        moved = MovePinsWithPatternPoints(doc->ActiveLayer(), before, after);
        std::swap(before, after);
    }
    state.counters["pins"] = static_cast<double>(doc->PinCount());
    state.counters["moved"] = static_cast<double>(moved);
}

BENCHMARK(BM_DragStep)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRelease)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinsFollow)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
