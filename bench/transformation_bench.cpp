// One drag step of a Bezier control point on a transformed layer: the layer is rebuilt from its
// source content through the map, then the view repaints its card, through the view's own
// mouse-move path. The card keeps the density of a real pricking (one pin per 50 x 50 units).
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QWindow>
#include <memory>

#include "card_generator.h"
#include "editing/edit_mode.h"
#include "model/bezier_trans.h"
#include "model/document.h"
#include "model/layer_transformation.h"
#include "render/recording_dc.h"
#include "shown_view.h"
#include "view/drag_pacing.h"
#include "view/transformation_mode.h"
#include "view/vemo_view.h"

namespace {

using namespace vemo;

std::unique_ptr<CVemoDoc> TransformedCard(int pins) {
    auto doc = GenerateSquareCard(pins);
    AddTransformation(doc->ActiveLayer(), kBezierKind, false);
    ApplyLayerTransformation(doc->ActiveLayer());
    doc->DocumentChanged();
    return doc;
}

// The rebuild alone: source copied back, every pin mapped.
void BM_RebuildLayer(benchmark::State& state) {
    auto doc = TransformedCard(static_cast<int>(state.range(0)));
    auto& t = static_cast<CBezierTrans&>(*doc->ActiveLayer().Transformation());
    const Point middle = t.Pn()[1];
    int step = 0;
    for (auto _ : state) {
        t.MoveControlPoint(1, {middle.x - 10 * (++step % 20), middle.y});
        benchmark::DoNotOptimize(doc->ActiveLayer().Threads().size());
    }
    state.counters["pins"] = static_cast<double>(doc->PinCount());
}

// A card of `pins` pins on its first layer, untransformed, and on a second, active layer a strip
// of ground of 40 x 10 pins (2000 x 500 units) bent by a Bezier map: a doily corner on a card.
std::unique_ptr<CVemoDoc> StripOverCard(int pins) {
    auto doc = GenerateSquareCard(pins);
    auto strip = std::make_unique<CLayer>(doc->PageSize().cx, doc->PageSize().cy);
    for (int row = 0; row < 10; ++row) {
        auto thread = std::make_unique<CVemoThread>(2);
        for (int column = 0; column < 40; ++column)
            thread->AddPin(CPin(300 + 50 * column, -300 - 50 * row, kPinPassRight, 1, false));
        strip->AddThread(std::move(thread));
    }
    if (!doc->AppendLayer(std::move(strip))) return doc;
    doc->SetActiveLayerIndex(doc->LayerCount() - 1);
    AddTransformation(doc->ActiveLayer(), kBezierKind, false);
    ApplyLayerTransformation(doc->ActiveLayer());
    doc->DocumentChanged();
    return doc;
}

// A view of 1600 x 1000 pixels at 100 % in mode 72, dragging Pn[1]: one pointer move, as the
// view receives it, then the repaint it asks for. The view redraws the card live while its
// paint fits the pacing budget, else only the edit frame over the kept card; `live` forces the
// card's redraw at every step. The "card" counter is the card paints per step.
void DragAndRepaint(benchmark::State& state, std::unique_ptr<CVemoDoc> doc, bool live = false) {
    ColorSet colors;
    CVemoView view(doc.get(), &colors);
    if (live) view.Pacing().SetBudget(DragPacing::Duration::max());
    ShowExposed(view, 1600, 1000);
    view.OnInitialUpdate();
    view.SetEditMode(EditMode::Transformation);

    const auto& t = static_cast<const CBezierTrans&>(*doc->ActiveLayer().Transformation());
    const Point grab{t.Pn()[1].x + 15, t.Pn()[1].y};  // beside the rectangle's left handle
    RecordingDC mapping(view.ScreenCaps());
    view.OnPrepareDC(mapping);
    auto client = [&](Point p) {
        const Point d = mapping.LPtoDP(p);
        return QPointF(d.x, d.y);
    };
    if (!view.TransformationEditing().Press(grab)) {
        state.SkipWithError("no control point under the pointer");
        return;
    }
    // The first paint after the press, as the view makes it: every paint a profiler sees is
    // then one of the drag (mode 70 would also draw the transformation and its source threads).
    view.viewport()->repaint();
    const int painted = view.CardPaintCount();
    int step = 0;
    for (auto _ : state) {
        const Point to{grab.x + 60 * (++step % 2), grab.y - 30 * (step % 3)};
        QMouseEvent move(QEvent::MouseMove, client(to), view.viewport()->mapToGlobal(client(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        view.viewport()->repaint();
    }
    state.counters["pins"] = static_cast<double>(doc->PinCount());
    state.counters["card"] = double(view.CardPaintCount() - painted) / state.iterations();
}

// The whole card is the transformed layer: every step changes all the view shows.
void BM_DragControlPointAndRepaint(benchmark::State& state) {
    DragAndRepaint(state, TransformedCard(static_cast<int>(state.range(0))));
}

// The same with the card redrawn at every step: what one picture of the rebuilt layer costs
// (once per rest of the pointer when the view paces the drag).
void BM_DragControlPointRedrawingTheCard(benchmark::State& state) {
    DragAndRepaint(state, TransformedCard(static_cast<int>(state.range(0))), true);
}

// Only the strip changes: the step repaints where it was and now is.
void BM_DragStripOverCard(benchmark::State& state) {
    DragAndRepaint(state, StripOverCard(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_RebuildLayer)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragControlPointAndRepaint)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragControlPointRedrawingTheCard)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStripOverCard)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
