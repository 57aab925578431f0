// The per-layer undo history: snapshots taken by the document-changed step, undo, and redo.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/layer_operations.h"

namespace vemo {
namespace {

std::vector<Point> PinsOf(const CLayer& layer) {
    std::vector<Point> v;
    for (const auto& t : layer.Threads())
        for (const CPin& p : t->Pins()) v.push_back(p.Position());
    return v;
}

// One change: a thread of one pin at (x, -x) appended to the active layer.
void AddPinThread(CVemoDoc& doc, int32_t x) {
    auto t = std::make_unique<CVemoThread>(2);
    t->AddPin(CPin(x, -x, 0, 0, false));
    doc.ActiveLayer().AddThread(std::move(t));
    doc.DocumentChanged();
}

TEST(Undo, RedoGivesBackExactlyWhatUndoTookUntilTheNextChange) {
    CVemoDoc doc;
    for (int32_t x : {10, 20, 30}) AddPinThread(doc, x);
    doc.ActiveLayer().Threads()[0]->SetColour(Rgb(1, 2, 3));
    doc.ActiveLayer().Threads()[0]->SetBobbins(4);
    doc.DocumentChanged();
    const std::vector<Point> all = PinsOf(doc.ActiveLayer());
    EXPECT_FALSE(doc.ActiveLayer().CanRedo());

    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(PinsOf(doc.ActiveLayer()), (std::vector<Point>{{10, -10}, {20, -20}}));
    EXPECT_EQ(doc.ActiveLayer().Threads()[0]->Bobbins(), 2);
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(PinsOf(doc.ActiveLayer()), all);
    EXPECT_EQ(doc.ActiveLayer().Threads()[0]->Colour(), Rgb(1, 2, 3));
    EXPECT_EQ(doc.ActiveLayer().Threads()[0]->Bobbins(), 4);

    // Undo twice, change: the undone steps are gone for good.
    doc.Undo();
    doc.Undo();
    AddPinThread(doc, 40);
    EXPECT_FALSE(doc.ActiveLayer().CanRedo());
    EXPECT_EQ(PinsOf(doc.ActiveLayer()), (std::vector<Point>{{10, -10}, {20, -20}, {40, -40}}));
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(PinsOf(doc.ActiveLayer()), (std::vector<Point>{{10, -10}, {20, -20}}));
}

TEST(Undo, After60ChangesOnly49UndoAndAsManyRedo) {
    CVemoDoc doc;
    for (int32_t i = 1; i <= 60; ++i) AddPinThread(doc, i);
    int undone = 0;
    while (doc.Undo()) ++undone;
    EXPECT_EQ(undone, 49);
    EXPECT_EQ(doc.ActiveLayer().Threads().size(), 11u);
    int redone = 0;
    while (doc.Redo()) ++redone;
    EXPECT_EQ(redone, 49);
    EXPECT_EQ(doc.ActiveLayer().Threads().size(), 60u);
}

TEST(Undo, UndoAndRedoLeaveTheOtherLayersAlone) {
    CVemoDoc doc;
    AddLayer(doc, std::make_unique<CLayer>(2100, 2970));
    doc.SetActiveLayerIndex(1);
    AddPinThread(doc, 10);
    doc.SetActiveLayerIndex(0);
    AddPinThread(doc, 20);
    AddPinThread(doc, 30);
    doc.Undo();
    EXPECT_EQ(PinsOf(doc.Layer(0)), (std::vector<Point>{{20, -20}}));
    EXPECT_EQ(PinsOf(doc.Layer(1)), (std::vector<Point>{{10, -10}}));
    EXPECT_FALSE(doc.Layer(1).CanRedo());
    doc.SetActiveLayerIndex(1);
    EXPECT_FALSE(doc.Redo());  // the undone step belongs to layer 0
}

// Moving the design moves every layer: each layer's history holds the move, so a later change
// and its undo on another layer do not move that layer back.
TEST(Undo, AChangeOfEveryLayerIsInEveryHistory) {
    CVemoDoc doc;
    AddLayer(doc, std::make_unique<CLayer>(2100, 2970));
    doc.SetActiveLayerIndex(1);
    AddPinThread(doc, 10);
    doc.SetActiveLayerIndex(0);
    for (auto& layer : doc.Layers()) TranslateLayer(*layer, {0, 0}, {100, 0});
    doc.DocumentChanged(CVemoDoc::ChangedLayers::kEvery);
    doc.SetActiveLayerIndex(1);
    AddPinThread(doc, 500);
    doc.Undo();
    EXPECT_EQ(PinsOf(doc.Layer(1)), (std::vector<Point>{{110, -10}}));
}

TEST(Undo, AMergedLayerKeepsTheMergeInItsHistory) {
    CVemoDoc doc;
    AddPinThread(doc, 10);
    AddLayer(doc, std::make_unique<CLayer>(2100, 2970));
    doc.SetActiveLayerIndex(1);
    AddPinThread(doc, 20);
    ASSERT_TRUE(MergeActiveLayer(doc));
    ASSERT_EQ(doc.ActiveLayerIndex(), 0);
    AddPinThread(doc, 30);
    doc.Undo();
    EXPECT_EQ(PinsOf(doc.Layer(0)), (std::vector<Point>{{10, -10}, {20, -20}}));
}

// The placement of a background image goes back only onto the image it was taken of: never
// through an image deleted since, never onto a new image of another size.
TEST(Undo, TheImagePlacementReturnsOnlyToItsOwnImage) {
    CVemoDoc doc;
    CLayer& layer = doc.ActiveLayer();
    layer.SetImage(std::make_unique<CImage>());
    layer.Image()->SetPlacement({0, 0, 100, -100});
    doc.DocumentChanged();
    layer.Image()->SetPlacement({50, -50, 150, -150});  // moved in the image mode
    doc.DocumentChanged();
    doc.Undo();
    EXPECT_EQ(layer.Image()->Placement(), (Rect{0, 0, 100, -100}));
    doc.Redo();
    EXPECT_EQ(layer.Image()->Placement(), (Rect{50, -50, 150, -150}));

    layer.SetImage(std::make_unique<CImage>());  // replaced
    layer.Image()->SetPlacement({0, 0, 700, -300});
    doc.DocumentChanged();
    doc.Undo();
    EXPECT_EQ(layer.Image()->Placement(), (Rect{0, 0, 700, -300}));

    layer.SetImage(nullptr);  // deleted
    doc.DocumentChanged();
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(layer.Image(), nullptr);
}

}  // namespace
}  // namespace vemo
