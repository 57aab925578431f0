// Drawing cost against what is visible: a 1920 x 1080 view at 100 % of a card of 100,000 pins
// spread over a 2 m square page, against the same view of a card that holds only the pins
// inside that view (the ratio of the two should stay under 1.5) and of one that holds only
// the pins the pieces crossing the view need (the same picture); and the whole card at 25 %.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

#include "card_generator.h"
#include "editing/card_painter.h"
#include "model/document.h"
#include "model/document_drawing.h"
#include "model/draw_bounds.h"
#include "model/thread.h"
#include "render/qt/band_painter.h"
#include "render/qt/large_image.h"
#include "render/qt/qpainter_dc.h"
#include "render/recording_dc.h"

namespace {

using namespace vemo;

constexpr Size kPage{20000, 20000};
// A 1920 x 1080 screen of 96 dpi, as the view measures it.
constexpr DeviceCaps kScreen{1920, 1080, 508, 286, 96, 96};

CVemoDoc& LargeCard() {
    static auto doc = GenerateCard(4, 500, 50, kPage);  // 100,000 pins
    return *doc;
}

// The view scrolled to the middle of the page.
CardViewState ViewState() {
    const Size ext = CardViewportExtent(kPage, kScreen, 100);
    CardViewState state;
    state.scrollPosition = {ext.cx / 2 - kScreen.horizontalPixels / 2,
                            -ext.cy / 2 - kScreen.verticalPixels / 2};
    return state;
}

// The document rectangle the view shows (left, top, right, bottom; top the larger y).
Rect VisibleRect(const CVemoDoc& doc) {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    QPainterDC dc(&painter, kScreen, false);
    PrepareCardDC(dc, doc, ViewState());
    return dc.DPtoLP(Rect{0, 0, kScreen.horizontalPixels, kScreen.verticalPixels});
}

// The large card with each thread cut to its runs of the pins `keep` marks (a flag a pin).
std::unique_ptr<CVemoDoc> CutCard(
    const std::function<std::vector<bool>(const std::vector<CPin>&)>& keep) {
    auto out = std::make_unique<CVemoDoc>();
    out->SetPageSize(kPage);
    out->DeleteContents();
    for (const auto& layer : LargeCard().Layers()) {
        auto copy = std::make_unique<CLayer>(kPage.cx, kPage.cy);
        for (const auto& thread : layer->Threads()) {
            const std::vector<CPin>& pins = thread->Pins();
            const std::vector<bool> kept = keep(pins);
            std::vector<CPin> run;
            for (size_t j = 0; j <= pins.size(); ++j) {
                if (j < pins.size() && kept[j]) {
                    run.push_back(pins[j]);
                    continue;
                }
                if (!run.empty()) {
                    auto cut = std::make_unique<CVemoThread>(thread->Bobbins(), std::move(run));
                    cut->SetColour(thread->Colour());
                    copy->AddThread(std::move(cut));
                }
                run.clear();
            }
        }
        if (!out->AppendLayer(std::move(copy))) break;  // eight at most
    }
    out->OnDocumentLoaded();
    return out;
}

// The large card's threads cut down to their runs of pins inside the view.
CVemoDoc& VisibleOnlyCard() {
    static std::unique_ptr<CVemoDoc> doc = [] {
        const Rect v = VisibleRect(LargeCard());
        return CutCard([&](const std::vector<CPin>& pins) {
            std::vector<bool> inside;
            for (const CPin& p : pins)
                inside.push_back(p.x >= v.left && p.x <= v.right && p.y <= v.top &&
                                 p.y >= v.bottom);
            return inside;
        });
    }();
    return *doc;
}

// The large card's threads cut down to the pins that the pieces crossing the view need: the
// same picture in the view, from far fewer pins. A step to pin k (the line from pin k - 1, the
// arc around k, the ladder) that reaches the view keeps pins k - 2 to k + 1, so that it starts
// where it did and turns as it did.
CVemoDoc& PiecesInViewCard() {
    static std::unique_ptr<CVemoDoc> doc = [] {
        const Box view = Grown(BoxOfRect(VisibleRect(LargeCard())), 100);
        return CutCard([&](const std::vector<CPin>& pins) {
            std::vector<bool> kept(pins.size(), false);
            for (size_t k = 1; k < pins.size(); ++k) {
                const int64_t r = std::max(pins[k - 1].Radius(), pins[k].Radius());
                if (!BoxesMeet(BoxSpanning(pins[k - 1].Position(), pins[k].Position(), r), view))
                    continue;
                for (size_t j = k < 2 ? 0 : k - 2; j <= std::min(k + 1, pins.size() - 1); ++j)
                    kept[j] = true;
            }
            return kept;
        });
    }();
    return *doc;
}

// The whole image, as the view paints its kept picture: in two bands at once where the
// machine has two processors.
void PaintAsTheView(BandPainter& bands, QImage& image, const CVemoDoc& doc,
                    const CardViewState& view) {
    const QRect whole = image.rect();
    bands.Paint(
        image, QRegion(whole),
        [&](QPainter& painter) {
            painter.fillRect(whole, Qt::white);  // each band its own rows, as the view does
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterDC dc(&painter, kScreen, false);
            dc.SetUpdateRect(whole);
            PrepareCardDC(dc, doc, view);
            DrawCard(dc, doc, view, ColorSet{}, DisplayOptions{}, PrintOptions{});
        },
        PrepareSharedDrawing(doc));
}

void DrawView(benchmark::State& state, const CVemoDoc& doc) {
    // As the view keeps its picture.
    QImage image =
        LargeImage({kScreen.horizontalPixels, kScreen.verticalPixels}, QImage::Format_RGB32);
    size_t pins = 0;
    for (const auto& layer : doc.Layers())
        for (const auto& t : layer->Threads()) pins += t->PinCount();
    BandPainter bands;
    for (auto _ : state) {
        PaintAsTheView(bands, image, doc, ViewState());
    }
    state.counters["pins"] = static_cast<double>(pins);
    // What reached the device: the drawing calls and the lines drawn.
    RecordingDC recording(kScreen);
    const CardViewState view = ViewState();
    PrepareCardDC(recording, doc, view);
    DrawCard(recording, doc, view, ColorSet{}, DisplayOptions{}, PrintOptions{});
    state.counters["calls"] = static_cast<double>(recording.Records().size());
    state.counters["lines"] = static_cast<double>(recording.Lines().size());
    double longLines = 0;
    for (const Segment& s : recording.Lines())
        if (std::abs(s.to.x - s.from.x) + std::abs(s.to.y - s.from.y) > 1000) ++longLines;
    state.counters["long"] = longLines;
}

void BM_ViewOfLargeCard(benchmark::State& state) {
    DrawView(state, LargeCard());
}
void BM_ViewOfVisiblePinsOnly(benchmark::State& state) {
    DrawView(state, VisibleOnlyCard());
}

void BM_ViewOfThePiecesInView(benchmark::State& state) {
    DrawView(state, PiecesInViewCard());
}

void BM_WholeCardAt25Percent(benchmark::State& state) {
    const CVemoDoc& doc = LargeCard();
    const Size ext = CardViewportExtent(kPage, kScreen, 25);
    QImage image = LargeImage({ext.cx, -ext.cy}, QImage::Format_RGB32);
    CardViewState view;
    view.zoomIndex = 0;  // 25 %
    BandPainter bands;
    for (auto _ : state) {
        PaintAsTheView(bands, image, doc, view);
    }
    state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}

BENCHMARK(BM_ViewOfLargeCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewOfVisiblePinsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewOfThePiecesInView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCardAt25Percent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
