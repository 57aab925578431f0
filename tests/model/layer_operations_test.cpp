#include <gtest/gtest.h>

#include "model/canvas.h"
#include "model/document.h"
#include "model/layer_operations.h"
#include "model/segment_clip.h"

namespace vemo {
namespace {

std::unique_ptr<CVemoThread> ThreadOf(std::initializer_list<Point> points, int bobbins = 2) {
    auto t = std::make_unique<CVemoThread>(bobbins);
    for (Point p : points) t->AddPin(CPin(p.x, p.y, 0, 0, false));
    return t;
}

TEST(CanvasTest, AttractionPicksTheNearestOfNineCandidates) {
    const Canvas torchon{kCanvasTorchon, 50, {0, -2970}};
    struct Case {
        Point in, out;
    };
    const Case cases[] = {
        {{12, -2960}, {0, -2970}},
        {{30, -2950}, {25, -2945}},
        {{40, -2965}, {50, -2970}},
        {{25, -2945}, {25, -2945}},
    };
    for (const Case& c : cases) EXPECT_EQ(torchon.Attract(c.in), c.out) << c.in.x << "," << c.in.y;

    const Canvas trennes{kCanvasTrennes, 50, {0, -2970}};
    EXPECT_EQ(trennes.StepX(), 86);
    EXPECT_EQ(trennes.Attract({80, -2968}), (Point{86, -2970}));
    EXPECT_EQ(DensityForThreadNumber(24), 50);
    EXPECT_EQ(DensityForThreadNumber(18), 70);
}

// Only the lines that reach the clip are given, each whole over the lattice (the page rounded up
// to whole steps): a line cut at the edge of a partial repaint would jog by a pixel there.
TEST(CanvasTest, LinesReachingTheClipComeWhole) {
    const Canvas c{kCanvasTrennes, 50, {0, -2970}};
    const Rect clip{100, -100, 400, -300};
    const auto lines = c.Lines({2100, 2970}, clip);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.size() % 2, 0u);
    const int32_t right = (2100 + c.StepX() - 1) / c.StepX() * c.StepX();
    const int32_t top = (2970 + c.StepY() - 1) / c.StepY() * c.StepY() - 2970;
    for (size_t i = 0; i < lines.size(); i += 2) {
        const Point a = lines[i], b = lines[i + 1];
        for (Point p : {a, b})
            EXPECT_TRUE(p.x == 0 || p.x == right || p.y == -2970 || p.y == top)
                << p.x << "," << p.y << " is not on the lattice's border";
        EXPECT_TRUE(ClipSegmentRange(a.x, a.y, b.x, b.y, 100, -300, 400, -100).has_value())
            << "a line that misses the clip";
    }
    const Canvas flat{kCanvasTorchon, 0, {0, 0}};
    EXPECT_TRUE(flat.Lines({2100, 2970}, clip).empty());
}

// A clip gets, in the same order, the lines of the whole lattice that reach it: none missing
// anywhere on a large page (corners, borders, a clip reaching past the page).
TEST(CanvasTest, AClipGetsEveryLineOfTheWholeLatticeThatReachesIt) {
    const Size page{20000, 20000};
    const Rect all{-100000, 100000, 100000, -100000};
    const std::vector<Rect> clips = {
        {100, -100, 400, -300},         {9000, -9000, 14080, -11860}, {0, 0, 20000, -20000},
        {19900, -19930, 25000, -25000}, {-500, 500, 30, -40},         {7000, -5000, 7001, -5001},
        {14080, -11860, 9000, -9000},  // other corners
    };
    for (const Canvas& canvas :
         {Canvas{kCanvasTorchon, 50, {0, -20000}}, Canvas{kCanvasTrennes, 50, {13, -19990}}}) {
        const std::vector<Point> whole = canvas.Lines(page, all);
        for (const Rect& clip : clips) {
            const std::vector<Point> some = canvas.Lines(page, clip);
            // Shrunk by a unit: a line through the clip's very edge may fall either way.
            const double left = std::min(clip.left, clip.right) + 1.0;
            const double right = std::max(clip.left, clip.right) - 1.0;
            const double bottom = std::min(clip.top, clip.bottom) + 1.0;
            const double top = std::max(clip.top, clip.bottom) - 1.0;
            size_t next = 0;  // in `some`, which must follow `whole`'s order
            for (size_t i = 0; i + 1 < whole.size(); i += 2) {
                const Point a = whole[i], b = whole[i + 1];
                const bool given = next + 1 < some.size() && some[next] == a && some[next + 1] == b;
                if (given) next += 2;
                const bool reaches =
                    ClipSegmentRange(a.x, a.y, b.x, b.y, left, bottom, right, top).has_value();
                EXPECT_TRUE(given || !reaches)
                    << canvas.type << ": " << a.x << "," << a.y << " - " << b.x << "," << b.y
                    << " reaches the clip at " << clip.left << "," << clip.top;
            }
            EXPECT_EQ(next, some.size()) << canvas.type << ": lines not in the whole lattice";
        }
    }
}

TEST(LayerOperationsTest, KeepOnPageAndAlignToCanvas) {
    CLayer layer(2100, 2970);
    layer.AddThread(ThreadOf({{-30, -100}, {70, -200}}));  // sticks out on the left
    KeepLayerOnPage(layer);
    EXPECT_EQ(layer.Threads()[0]->Pins()[0].Position(), (Point{50, -100}));  // d - L = 80

    CLayer off(2100, 2970);
    off.AddThread(ThreadOf({{103, -219}, {153, -269}, {203, -319}, {12, -12}}));
    AlignLayerToCanvas(off);
    // Three pins agree on the offset (-3, -1) to the lattice, whose origin is (0, -2970).
    EXPECT_EQ(off.Threads()[0]->Pins()[0].Position(), (Point{100, -220}));
    EXPECT_EQ(off.Threads()[0]->Pins()[3].Position(), (Point{9, -13}));
}

TEST(LayerOperationsTest, RescaleHalvesTheImageAboutTheOrigin) {
    CLayer layer(2100, 2970);
    layer.AddThread(ThreadOf({{100, -120}, {300, -520}}));  // on the lattice
    auto image = std::make_unique<CImage>();
    image->SetPlacement({200, -200, 800, -600});
    layer.SetImage(std::move(image));
    layer.SetCanvasDensity(50);
    RescaleLayer(layer, 50, 25);
    EXPECT_EQ(layer.Image()->Placement(), (Rect{100, -100, 400, -300}));
    // Threads scale about (smallest x, largest y) = (100, -120).
    EXPECT_EQ(layer.Threads()[0]->Pins()[1].Position(), (Point{200, -320}));
}

TEST(LayerOperationsTest, TurningAnEmptyLayerUsesThePageCentre) {
    CLayer layer(2100, 2970);
    const Rect e = layer.Extents();
    EXPECT_EQ(((e.left + e.right) / 2), 1050);
    EXPECT_EQ(((e.top + e.bottom) / 2), 0);
    TurnLayer(layer, kTurnLeft, 0, 0);  // nothing to move, nothing to fail
    layer.AddThread(ThreadOf({{100, -100}, {300, -100}}));
    TurnLayer(layer, kTurnLeft, 0, 0);  // about (200, -100): a vertical pair
    EXPECT_EQ(layer.Threads()[0]->Pins()[0].x, layer.Threads()[0]->Pins()[1].x);
}

TEST(LayerOperationsTest, LayerArrayKeepsAValidActiveLayer) {
    CVemoDoc doc;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddNewLayer(doc));
    EXPECT_EQ(doc.ActiveLayerIndex(), 3);
    EXPECT_TRUE(DeleteActiveLayer(doc));  // the last of four: layer 3 becomes active
    EXPECT_EQ(doc.ActiveLayerIndex(), 2);

    doc.Layer(2).AddThread(ThreadOf({{0, 0}, {10, 0}}));
    doc.SetActiveLayerIndex(2);
    EXPECT_TRUE(MergeActiveLayer(doc));
    EXPECT_EQ(doc.LayerCount(), 2);
    EXPECT_EQ(doc.ActiveLayerIndex(), 1);
    EXPECT_EQ(doc.Layer(1).Threads().size(), 1u);

    doc.SetActiveLayerIndex(0);
    EXPECT_FALSE(MergeActiveLayer(doc));
    while (doc.LayerCount() < CVemoDoc::kMaxLayers) ASSERT_TRUE(DuplicateActiveLayer(doc));
    EXPECT_FALSE(AddNewLayer(doc));
    EXPECT_FALSE(DuplicateActiveLayer(doc));
    while (doc.LayerCount() > 1) ASSERT_TRUE(DeleteActiveLayer(doc));
    EXPECT_FALSE(DeleteActiveLayer(doc));
    EXPECT_EQ(doc.ActiveLayerIndex(), 0);
}

// The active index keeps naming the same layer when another goes, and a neighbour when its own
// goes; the last layer left and a ninth layer are refused.
TEST(LayerOperationsTest, RemovingOrAppendingLayersKeepsTheArrayValid) {
    struct Case {
        int layers, active, removed;
        bool done;
        int activeAfter;  // index, before the removal, of the layer active after it
    };
    const Case cases[] = {
        {4, 2, 0, true, 2},  {4, 2, 2, true, 3},  {4, 3, 3, true, 2},   {4, 1, 3, true, 1},
        {1, 0, 0, false, 0}, {3, 1, 3, false, 1}, {3, 1, -1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.layers << " layers, active " << c.active << ", removing " << c.removed);
        CVemoDoc doc;
        for (int i = 1; i < c.layers; ++i) ASSERT_TRUE(doc.AppendLayer(std::make_unique<CLayer>()));
        doc.SetActiveLayerIndex(c.active);
        const CLayer* expected = &doc.Layer(c.activeAfter);
        EXPECT_EQ(doc.RemoveLayer(c.removed) != nullptr, c.done);
        EXPECT_EQ(doc.LayerCount(), c.done ? c.layers - 1 : c.layers);
        ASSERT_LT(doc.ActiveLayerIndex(), doc.LayerCount());
        EXPECT_EQ(&doc.ActiveLayer(), expected);
    }
    CVemoDoc full;
    while (full.LayerCount() < CVemoDoc::kMaxLayers)
        ASSERT_TRUE(full.AppendLayer(std::make_unique<CLayer>()));
    EXPECT_EQ(full.AppendLayer(std::make_unique<CLayer>()), nullptr);
    EXPECT_EQ(full.LayerCount(), CVemoDoc::kMaxLayers);
    EXPECT_EQ(full.ActiveLayerIndex(), 0);
}

TEST(LayerOperationsTest, AttractionBySnapMode) {
    CVemoDoc doc;
    doc.ActiveLayer().AddThread(ThreadOf({{500, -500}, {700, -500}}));
    doc.DocumentChanged();
    doc.SetSnapMode(SnapNone);
    EXPECT_EQ(AttractPoint(doc, {612, -488}), (Point{612, -488}));
    doc.SetSnapMode(SnapCanvas);
    EXPECT_EQ(AttractPoint(doc, {612, -488}), (Point{600, -495}));
    doc.SetSnapMode(SnapRemarkable);
    EXPECT_EQ(AttractPoint(doc, {612, -488}), (Point{700, -500}));
    CVemoDoc empty;
    empty.SetSnapMode(SnapRemarkable);
    EXPECT_EQ(AttractPoint(empty, {612, -488}), (Point{0, 0}));
}

}  // namespace
}  // namespace vemo
