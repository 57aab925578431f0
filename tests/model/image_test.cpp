/*
 * Checks CImage against bitmaps that Bmp builds in memory. A plain 24-bit file loads into an info
 * block, a pixel block and a placement of one unit per pixel whose y runs negative downward. Files
 * whose header fields disagree with their bytes are refused and leave the placement as it was. The
 * remaining cases drive handle hit-testing, resizing and cropping on placements set directly, with
 * no picture loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/image.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes v little-endian, low byte first, so 0x01020304 lands as 04 03 02 01; b must already hold
// at least at + 4 bytes.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// An uncompressed 24-bit bitmap file of w x h pixels.
Bytes Bmp(int32_t w, int32_t h, bool writeSizeImage = true) {
    // Rows are padded to a multiple of four bytes: w = 5 gives (120 + 31) / 32 * 4 = 16 bytes for
    // 15 bytes of pixels, and w = 300 gives 900.
    const uint32_t stride = (w * 24 + 31) / 32 * 4;
    // A negative height still counts its magnitude in rows.
    const uint32_t pixels = stride * static_cast<uint32_t>(h < 0 ? -h : h);
    // A 14-byte file header, then a 40-byte info header, then zeroed pixel rows, so the pixel data
    // starts at 54.
    Bytes b(14 + 40 + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(w));
    Put32(b, 22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    // When writeSizeImage is false, the size field at 34 stays zero and the loader has to work the
    // size out from width, depth and height.
    Put32(b, 34, writeSizeImage ? pixels : 0);
    return b;
}

TEST(ImageTest, LoadPlacesOnePixelPerUnitFromTheTopLeft) {
    CImage image;
    ASSERT_TRUE(image.LoadBmpBytes(Bmp(300, 200)));
    EXPECT_EQ(image.Source(), (Rect{0, 0, 300, 200}));
    // The source keeps rows counted downward as positive, while the placement puts the 200 rows at
    // y 0 down to -200.
    EXPECT_EQ(image.Placement(), (Rect{0, 0, 300, -200}));
    EXPECT_EQ(image.InfoBlock().size(), 40u);
    // 900 padded bytes per row for a width of 300, times 200 rows.
    EXPECT_EQ(image.PixelBlock().size(), 900u * 200u);
    EXPECT_TRUE(image.HasPicture());
}

TEST(ImageTest, MissingSizeImageIsComputedAndWrittenBack) {
    CImage image;
    ASSERT_TRUE(image.LoadBmpBytes(Bmp(5, 3, false)));
    EXPECT_EQ(image.PixelBlock().size(), 16u * 3u);
    // Offset 20 in the info block is file offset 34, the size field, whose low byte now holds 16 *
    // 3 = 48.
    EXPECT_EQ(image.InfoBlock()[20], 48);  // biSizeImage now tells the truth
}

TEST(ImageTest, LyingHeadersLoadNothing) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each case is a fresh 4 x 4 bitmap with exactly one header field made inconsistent.
    std::vector<Case> cases;
    Bytes b = Bmp(4, 4);
    b[0] = 'X';
    cases.push_back({"not BM", b});
    b = Bmp(4, 4);
    Put32(b, 2, 9999);
    cases.push_back({"size field", b});
    b = Bmp(4, 4);
    Put32(b, 10, 5000);
    cases.push_back({"pixel offset beyond the file", b});
    b = Bmp(4, 4);
    Put32(b, 34, 5000);
    cases.push_back({"biSizeImage beyond the file", b});
    b = Bmp(4, 4);
    Put32(b, 18, 0x7FFFFFFF);
    cases.push_back({"absurd width", b});
    b = Bmp(4, 4);
    Put32(b, 30, 7);
    cases.push_back({"unknown compression", b});
    b = Bmp(4, 4);
    b[28] = 13;
    cases.push_back({"bit depth", b});
    b = Bmp(4, 4);
    Put32(b, 14, 400);
    cases.push_back({"header longer than its block", b});
    b = Bmp(4, 4);
    // Cut at 30 bytes, the file ends inside the info header.
    b.resize(30);
    cases.push_back({"truncated", b});

    for (const Case& c : cases) {
        CImage image;
        // A placement is set first so that a failed load can be seen to leave it alone.
        image.SetPlacement({1, 2, 3, 4});
        EXPECT_FALSE(image.LoadBmpBytes(c.bytes)) << c.what;
        EXPECT_FALSE(image.HasPicture()) << c.what;
        EXPECT_EQ(image.Placement(), (Rect{1, 2, 3, 4})) << c.what;
    }
    CImage image;
    EXPECT_FALSE(image.LoadBmp("/nonexistent/picture.bmp"));
}

TEST(ImageTest, HandlesAndHitTests) {
    CImage image;
    image.SetPlacement({0, 0, 300, -200});
    struct Case {
        Point p;
        int handle;
    };
    // Handles 1 to 4 are the left, right, top and bottom middles and 5 to 8 the corners; {11, 0}
    // is too far from corner 5, and the centre is on no handle.
    const Case cases[] = {
        {{-10, -100}, 1}, {{310, -90}, 2}, {{150, 10}, 3},   {{140, -210}, 4}, {{0, 0}, 5},
        {{0, -200}, 6},   {{300, 0}, 7},   {{300, -200}, 8}, {{11, 0}, 0},     {{150, -100}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.HitTestHandle(c.p), c.handle) << c.p.x << "," << c.p.y;
    // Overlapping handles of a tiny image: the side middles win, and 7 is tried before 6.
    image.SetPlacement({0, 0, 8, -8});
    // In an 8 x 8 image the centre is near every handle, and the left middle, 1, is returned.
    EXPECT_EQ(image.HitTestHandle({4, -4}), 1);
    image.SetPlacement({0, 0, 40, -60});
    EXPECT_EQ(image.HitTestHandle({20, -30}), 0);
    EXPECT_EQ(image.HitTestHandle({20, -8}), 3);
    // {5, -3} is close to the top-left corner and far from the middles of a 40 x 60 image, so
    // handle 5 is found.
    EXPECT_EQ(image.HitTestHandle({5, -3}), 5);
    // The bottom-right edge counts as inside: x 40 is in, 41 is out.
    EXPECT_TRUE(image.PtInImage({40, -60}));
    EXPECT_FALSE(image.PtInImage({41, -60}));
}

TEST(ImageTest, ResizeAndCrop) {
    const Rect start{0, 0, 300, -200};
    CImage image;
    image.SetPlacement(start);
    image.ResizeByHandle(2, {450, -50}, true, start);  // Ctrl: proportions kept
    // Width goes from 300 to 450, a factor of 1.5, so the height follows from 200 to 300.
    EXPECT_EQ(image.Placement(), (Rect{0, 0, 450, -300}));

    image.SetPlacement(start);
    // Without proportions, the bottom-right corner simply goes to the pointer.
    image.ResizeByHandle(8, {360, -260}, false, start);
    EXPECT_EQ(image.Placement(), (Rect{0, 0, 360, -260}));

    image.SetPlacement(start);
    image.SetSource({0, 0, 300, 200});
    image.CropByHandle(1, {100, -70}, start, {0, 0, 300, 200});  // Shift: a third cut away
    EXPECT_EQ(image.Placement(), (Rect{100, 0, 300, -200}));
    // The source is cut by the same 100 as the placement, one pixel per unit.
    EXPECT_EQ(image.Source(), (Rect{100, 0, 300, 200}));

    // A placement without width or height has no proportions to keep: no division by zero.
    const Rect flat{0, 0, 0, -200};
    image.SetPlacement(flat);
    image.ResizeByHandle(2, {50, 0}, true, flat);
    image.CropByHandle(2, {50, 0}, flat, {0, 0, 300, 200});
    // Both calls return without dividing by the zero width, and the crop leaves the right edge at
    // the pointer's x.
    EXPECT_EQ(image.Placement().right, 50);
}

}  // namespace
}  // namespace vemo
