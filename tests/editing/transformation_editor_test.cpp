#include "editing/transformation_editor.h"

#include <gtest/gtest.h>

#include "editing/edit_mode.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/document.h"
#include "model/transformation.h"

namespace vemo {
namespace {

// A strip of ground (100, -100) .. (700, -500) on the active layer of a document.
class TransformationEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t y = -100; y >= -500; y -= 100) {
            auto t = std::make_unique<CVemoThread>(2);
            for (int32_t x = 100; x <= 700; x += 200) t->AddPin(CPin(x, y, 0, 0, false));
            doc.ActiveLayer().AddThread(std::move(t));
        }
        doc.DocumentChanged();
    }
    // What the view does with the effects that matter here.
    void Apply(const EditEffects& fx) {
        if (fx.documentChanged) doc.DocumentChanged();
    }
    Point FirstPin() const { return doc.ActiveLayer().Threads()[0]->Pins()[0].Position(); }

    CVemoDoc doc;
    EditMode mode = EditMode::ThreadSelect;
    TransformationEditor editor{doc, mode};
};

TEST_F(TransformationEditorTest, AddThenDragAControlPointIsOneUndoStep) {
    EXPECT_FALSE(editor.CanEnterMode());
    EXPECT_TRUE(editor.CanAdd());
    Apply(editor.Add(-1, false));  // the dialog's OK without a kind
    EXPECT_EQ(editor.Transformation(), nullptr);
    Apply(editor.Add(kBezierKind, false));
    ASSERT_NE(editor.Transformation(), nullptr);
    EXPECT_EQ(mode, EditMode::Transformation);
    EXPECT_FALSE(editor.CanAdd());
    EXPECT_TRUE(editor.CanDelete());
    const size_t snapshots = doc.ActiveLayer().SnapshotCount();

    // Pn[1] at (100, -300) lies under the left handle, which is found first (10 units); the
    // control point answers a little farther out (20 units). Each step rebuilds the layer.
    ASSERT_TRUE(editor.ButtonDown({115, -295}));
    EXPECT_EQ(mode, EditMode::TransformationControlPoint);
    EXPECT_EQ(editor.ControlPoint(), 1);
    editor.Drag({50, -300});
    const Point bentOnce = doc.ActiveLayer().Threads()[2]->Pins()[0].Position();
    EXPECT_LT(bentOnce.x, 100);
    editor.Drag({-100, -300});
    EXPECT_EQ(doc.ActiveLayer().SnapshotCount(), snapshots);  // nothing recorded mid-drag
    Apply(editor.ButtonUp({-100, -300}));
    EXPECT_EQ(mode, EditMode::Transformation);
    EXPECT_EQ(doc.ActiveLayer().SnapshotCount(), snapshots + 1);
    EXPECT_NEAR(doc.ActiveLayer().Threads()[2]->Pins()[0].x, 0, 1);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(static_cast<CBezierTrans*>(editor.Transformation())->Pn()[1], (Point{100, -300}));
    EXPECT_EQ(doc.ActiveLayer().Threads()[2]->Pins()[0].Position(), (Point{100, -300}));
}

TEST_F(TransformationEditorTest, HandleDragsMoveTheRectangleOnly) {
    Apply(editor.Add(kAngularKind, false));
    ASSERT_TRUE(editor.ButtonDown({700, -300}));  // right middle handle
    EXPECT_EQ(mode, EditMode::TransformationHandle);
    EXPECT_EQ(editor.Handle(), 2);
    editor.Drag({900, -300});
    Apply(editor.ButtonUp({1300, -300}));
    EXPECT_EQ(editor.Transformation()->InitialRect(), (Rect{100, -100, 1300, -500}));
    EXPECT_EQ(FirstPin(), (Point{100, -100}));  // not rebuilt by the rectangle alone

    // A handle dragged across its opposite side stops one unit short of it.
    ASSERT_TRUE(editor.ButtonDown({100, -300}));
    Apply(editor.ButtonUp({5000, -300}));
    EXPECT_EQ(editor.Transformation()->InitialRect().left, 1299);

    EXPECT_FALSE(editor.ButtonDown({400, -300}));  // neither handle nor control point
    EXPECT_EQ(mode, EditMode::Transformation);
}

TEST_F(TransformationEditorTest, ControlPointCommands) {
    Apply(editor.Add(kCircularKind, false));
    // Control points are only a Bezier transformation's to add or delete.
    const Point arc = static_cast<CCircularTrans*>(editor.Transformation())->ControlPoint(1);
    EXPECT_FALSE(editor.CanAddControlPoint(arc));
    Apply(editor.Delete());
    EXPECT_EQ(mode, EditMode::ThreadSelect);
    EXPECT_EQ(editor.Transformation(), nullptr);
    EXPECT_EQ(FirstPin(), (Point{100, -100}));

    Apply(editor.Add(kBezierKind, false));
    EXPECT_TRUE(editor.CanAddControlPoint({700, -300}));
    EXPECT_FALSE(editor.CanAddControlPoint({400, -300}));
    EXPECT_FALSE(editor.CanDeleteControlPoint({700, -100}));  // first of Qn
    bool refused = false;
    Apply(editor.DeleteControlPoint({700, -100}, &refused));
    EXPECT_TRUE(refused);
    Apply(editor.DeleteControlPoint({400, -300}, &refused));  // nothing there
    EXPECT_TRUE(refused);
    Apply(editor.AddControlPoint({700, -300}));
    EXPECT_EQ(static_cast<CBezierTrans*>(editor.Transformation())->Qn().size(), 4u);
    EXPECT_TRUE(editor.CanDeleteControlPoint({700, -300}));
    Apply(editor.DeleteControlPoint({700, -300}, &refused));
    EXPECT_FALSE(refused);
    EXPECT_EQ(static_cast<CBezierTrans*>(editor.Transformation())->Qn().size(), 3u);
}

TEST_F(TransformationEditorTest, AddingToALayerWithoutPinsBeeps) {
    while (!doc.ActiveLayer().Threads().empty())
        doc.ActiveLayer().RemoveThread(doc.ActiveLayer().Threads().front().get());
    const EditEffects fx = editor.Add(kAngularKind, false);
    EXPECT_TRUE(fx.beep);
    EXPECT_FALSE(fx.documentChanged);
    EXPECT_EQ(mode, EditMode::ThreadSelect);
}

}  // namespace
}  // namespace vemo
