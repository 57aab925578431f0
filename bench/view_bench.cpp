// The editing view of the 100,000-pin card of render_bench (four layers over a 2 m square
// page) in a 1920 x 1080 viewport, through the view's own paint code: the first paint at 100 %
// and at 25 %, a zoom step, a scroll step and a pointer move with the kept picture, and one pin
// added at the end of a thread, from the change to the repainted view. The "card" counter is the
// number of card paints (whole or partial) per iteration: 0 when only the kept picture was copied.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QScrollBar>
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

constexpr int kZoom100 = 4;
constexpr int kZoom25 = 0;

struct ViewOfLargeCard {
    explicit ViewOfLargeCard(int zoomIndex)
        : doc(GenerateCard(4, 500, 50, {20000, 20000})), view(doc.get(), &colors) {
        view.setFrameStyle(0);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ShowExposed(view, 1920, 1080);
        view.OnInitialUpdate();
        view.SetZoomIndex(zoomIndex);
        QScrollBar* h = view.horizontalScrollBar();
        QScrollBar* v = view.verticalScrollBar();
        h->setValue((h->minimum() + h->maximum()) / 2);
        v->setValue((v->minimum() + v->maximum()) / 2);
        view.viewport()->repaint();
    }
    ColorSet colors;
    std::unique_ptr<CVemoDoc> doc;
    CVemoView view;
};

void BM_ViewFirstPaint(benchmark::State& state) {
    ViewOfLargeCard v(static_cast<int>(state.range(0)));
    const int before = v.view.CardPaintCount();
    for (auto _ : state) {
        v.view.RedrawAll();
        v.view.viewport()->repaint();
    }
    state.counters["card"] = double(v.view.CardPaintCount() - before) / state.iterations();
}

// One wheel step (three lines) down and back up, alternately.
void BM_ViewScrollStep(benchmark::State& state) {
    ViewOfLargeCard v(static_cast<int>(state.range(0)));
    QScrollBar* bar = v.view.verticalScrollBar();
    const int step = 3 * bar->singleStep();
    const int before = v.view.CardPaintCount();
    int sign = 1;
    for (auto _ : state) {
        bar->setValue(bar->value() + sign * step);
        sign = -sign;
        v.view.viewport()->repaint();
    }
    state.counters["card"] = double(v.view.CardPaintCount() - before) / state.iterations();
    state.counters["px"] = step;
}

// Zoom in and out by one step, alternately: one card paint each.
void BM_ViewZoomStep(benchmark::State& state) {
    ViewOfLargeCard v(static_cast<int>(state.range(0)));
    const int before = v.view.CardPaintCount();
    int k = 0;
    for (auto _ : state) {
        if (k++ % 2 == 0)
            v.view.ZoomIn();
        else
            v.view.ZoomOut();
        v.view.viewport()->repaint();
    }
    state.counters["card"] = double(v.view.CardPaintCount() - before) / state.iterations();
}

// The pointer moves by 30 pixels and back: the attraction ring follows it. The whole viewport
// is repainted (the kept picture copied, the overlays drawn over it): an upper bound of what
// the move asks.
void BM_ViewPointerMove(benchmark::State& state) {
    ViewOfLargeCard v(kZoom100);
    const int before = v.view.CardPaintCount();
    int k = 0;
    for (auto _ : state) {
        const QPointF at(900 + 30 * (k++ % 2), 500);
        QMouseEvent move(QEvent::MouseMove, at, v.view.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.view.viewport(), &move);
        v.view.viewport()->repaint();
    }
    state.counters["card"] = double(v.view.CardPaintCount() - before) / state.iterations();
}

// In thread input on a thread that ends inside the view: a click adds a pin, the document
// changes, and the view repaints the hinted region of its kept picture.
void BM_ViewAddPinAtThreadEnd(benchmark::State& state) {
    ViewOfLargeCard v(kZoom100);
    const Point topLeft = v.view.ConvertClientPoint({200, 200});
    const Point bottomRight = v.view.ConvertClientPoint({1720, 880});
    CVemoThread* chosen = nullptr;
    for (const auto& t : v.doc->ActiveLayer().Threads()) {
        const CPin& last = t->Pins().back();
        if (last.x > topLeft.x && last.x < bottomRight.x && last.y < topLeft.y &&
            last.y > bottomRight.y) {
            v.view.Threads().ButtonDown(last.Position(), Qt::LeftButton, {});
            chosen = t.get();
            break;
        }
    }
    v.view.Threads().Run(&ThreadEditor::ContinueInput);
    v.view.viewport()->repaint();
    CVemoThread* thread = v.view.CurrentThread();
    if (!chosen || thread != chosen || v.view.EditMode() != EditMode::ThreadInput) {
        state.SkipWithError("no thread in input");
        return;
    }
    const Point at{thread->Pins().back().x + 25, thread->Pins().back().y - 25};
    const int before = v.view.CardPaintCount();
    for (auto _ : state) {
        v.view.Threads().ButtonDown(at, Qt::LeftButton, {});
        v.view.viewport()->repaint(v.view.PendingCardRegion());
        state.PauseTiming();
        thread->KeepFirstPins(thread->PinCount() - 1);  // the same thread, pin after pin
        state.ResumeTiming();
    }
    state.counters["card"] = double(v.view.CardPaintCount() - before) / state.iterations();
    state.counters["pins"] = static_cast<double>(v.doc->PinCount());
}

BENCHMARK(BM_ViewFirstPaint)->Arg(kZoom100)->Arg(kZoom25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewScrollStep)->Arg(kZoom100)->Arg(kZoom25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewZoomStep)->Arg(kZoom25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPointerMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewAddPinAtThreadEnd)->Unit(benchmark::kMillisecond);

}  // namespace
