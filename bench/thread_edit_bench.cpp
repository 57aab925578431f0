// Adding one pin by a click in thread input: the editor's step, the document-changed step (undo
// snapshot, derived marks, modified mark), the update of the view and its repaint of the hinted
// region of its cached card, through the view's own paint code. The card keeps the density of a
// real pricking (one pin per 50 x 50 units), so the page grows with the pin count and the view
// shows the same amount of card whatever the size.
#include <benchmark/benchmark.h>

#include <QWindow>
#include <memory>

#include "card_generator.h"
#include "model/document.h"
#include "model/thread.h"
#include "shown_view.h"
#include "view/thread_mode.h"
#include "view/vemo_view.h"

namespace {

using namespace vemo;

// A view of 1600 x 1000 pixels at 100 %, in input on a thread that ends inside it.
struct Editing {
    explicit Editing(int pins) : doc(GenerateSquareCard(pins)), view(doc.get(), &colors) {
        ShowExposed(view, 1600, 1000);
        view.OnInitialUpdate();
        view.viewport()->repaint();
        const Rect visible{0, 0, 4000, -2500};
        for (const auto& t : doc->ActiveLayer().Threads()) {
            const CPin& last = t->Pins().back();
            if (last.x > 200 && last.x < visible.right - 200 && last.y < -200 &&
                last.y > visible.bottom + 200) {
                view.Threads().ButtonDown(last.Position(), Qt::LeftButton, {});
                break;
            }
        }
        view.Threads().Run(&ThreadEditor::ContinueInput);
        view.viewport()->repaint();
    }
    ColorSet colors;
    std::unique_ptr<CVemoDoc> doc;
    CVemoView view;
};

void BM_AddPinAndRepaint(benchmark::State& state) {
    Editing e(static_cast<int>(state.range(0)));
    CVemoThread* thread = e.view.CurrentThread();
    if (!thread || e.view.EditMode() != EditMode::ThreadInput) {
        state.SkipWithError("no thread in input");
        return;
    }
    const Point at{thread->Pins().back().x + 25, thread->Pins().back().y - 25};
    double dirtyShare = 0;
    for (auto _ : state) {
        e.view.Threads().ButtonDown(at, Qt::LeftButton, {});
        const QRegion dirty = e.view.PendingCardRegion();
        e.view.viewport()->repaint(dirty);
        state.PauseTiming();
        const QRect box = dirty.boundingRect();
        dirtyShare = double(box.width()) * box.height() / (1600.0 * 1000.0);
        thread->KeepFirstPins(thread->PinCount() - 1);  // the same thread, pin after pin
        state.ResumeTiming();
    }
    state.counters["pins"] = static_cast<double>(e.doc->PinCount());
    state.counters["dirty"] = dirtyShare;  // of the view's area
    state.counters["paints"] = e.view.CardPaintCount();
}

// The document-changed step alone, and the first use of the derived marks it makes stale.
void BM_DocumentChanged(benchmark::State& state) {
    auto doc = GenerateSquareCard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        doc->DocumentChanged();
        benchmark::DoNotOptimize(doc->Marks().Marks().size());
    }
    state.counters["pins"] = static_cast<double>(doc->PinCount());
}

BENCHMARK(BM_AddPinAndRepaint)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentChanged)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
