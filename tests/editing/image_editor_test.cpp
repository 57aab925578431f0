/*
 * Drives the image editor on a layer holding one image placed at (0,0)-(300,-200) with a 300 by
 * 200 source. ButtonDown returns whether the press hit the image and sets a resize or move mode.
 * ButtonUp commits the change and returns to EditMode::Image.
 */
#include "editing/image_editor.h"

#include <gtest/gtest.h>

#include "editing/edit_mode.h"
#include "model/document.h"

namespace vemo {
namespace {

class ImageEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto image = std::make_unique<CImage>();
        image->SetPlacement({0, 0, 300, -200});
        image->SetSource({0, 0, 300, 200});
        doc.ActiveLayer().SetImage(std::move(image));
    }
    const CImage& Image() { return *doc.ActiveLayer().Image(); }
    CVemoDoc doc;
    EditMode mode = EditMode::Image;
    ImageEditor editor{doc, mode};
};

TEST_F(ImageEditorTest, DragsStartFromTheButtonDownRectangles) {
    // Ctrl on the right edge resizes in proportion. Releasing at x 450 scales width 300 to 450
    // (factor 1.5), so height 200 becomes 300.
    ASSERT_TRUE(editor.ButtonDown({300, -100}, {.control = true}));  // right side, Ctrl
    EXPECT_EQ(mode, EditMode::ImageResize);
    editor.Drag({400, -100});
    editor.Drag({450, -100});
    EXPECT_TRUE(editor.ButtonUp({450, -100}).documentChanged);
    EXPECT_EQ(mode, EditMode::Image);
    EXPECT_EQ(Image().Placement(), (Rect{0, 0, 450, -300}));

    ASSERT_TRUE(editor.ButtonDown({100, -100}, {}));  // inside: move
    EXPECT_EQ(mode, EditMode::ImageMove);
    editor.Drag({110, -100});
    editor.ButtonUp({150, -90});
    // The move uses press (100,-100) to release (150,-90), an offset of (50,10). The Drag to 110
    // is not added on top.
    EXPECT_EQ(Image().Placement(), (Rect{50, 10, 500, -290}));

    // A press off the image returns false and leaves the mode unchanged.
    EXPECT_FALSE(editor.ButtonDown({2000, -2000}, {}));
    EXPECT_EQ(mode, EditMode::Image);
}

TEST_F(ImageEditorTest, ShiftCropsAndDeleteLeavesImageMode) {
    ASSERT_TRUE(editor.ButtonDown({0, -100}, {.shift = true}));
    editor.ButtonUp({100, -100});
    // Shift on the left edge crops: with the 1:1 scale, a 100-unit drag moves the source's left
    // edge from 0 to 100.
    EXPECT_EQ(Image().Source(), (Rect{100, 0, 300, 200}));
    EXPECT_TRUE(editor.CanDelete());
    editor.DeleteImage();
    EXPECT_EQ(doc.ActiveLayer().Image(), nullptr);
    // Deleting the image leaves image editing for ThreadSelect, and with no image CanToggle is
    // false.
    EXPECT_EQ(mode, EditMode::ThreadSelect);
    EXPECT_FALSE(editor.CanToggle());
}

}  // namespace
}  // namespace vemo
