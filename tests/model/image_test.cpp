#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/image.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// An uncompressed 24-bit bitmap file of w x h pixels.
Bytes Bmp(int32_t w, int32_t h, bool writeSizeImage = true) {
    const uint32_t stride = (w * 24 + 31) / 32 * 4;
    const uint32_t pixels = stride * static_cast<uint32_t>(h < 0 ? -h : h);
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
    Put32(b, 34, writeSizeImage ? pixels : 0);
    return b;
}

TEST(ImageTest, LoadPlacesOnePixelPerUnitFromTheTopLeft) {
    CImage image;
    ASSERT_TRUE(image.LoadBmpBytes(Bmp(300, 200)));
    EXPECT_EQ(image.Source(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(image.Placement(), (Rect{0, 0, 300, -200}));
    EXPECT_EQ(image.InfoBlock().size(), 40u);
    EXPECT_EQ(image.PixelBlock().size(), 900u * 200u);
    EXPECT_TRUE(image.HasPicture());
}

TEST(ImageTest, MissingSizeImageIsComputedAndWrittenBack) {
    CImage image;
    ASSERT_TRUE(image.LoadBmpBytes(Bmp(5, 3, false)));
    EXPECT_EQ(image.PixelBlock().size(), 16u * 3u);
    EXPECT_EQ(image.InfoBlock()[20], 48);  // biSizeImage now tells the truth
}

TEST(ImageTest, LyingHeadersLoadNothing) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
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
    b.resize(30);
    cases.push_back({"truncated", b});

    for (const Case& c : cases) {
        CImage image;
        image.SetPlacement({1, 2, 3, 4});
        EXPECT_FALSE(image.LoadBmpBytes(c.bytes)) << c.what;
        EXPECT_FALSE(image.HasPicture()) << c.what;
        EXPECT_EQ(image.Placement(), (Rect{1, 2, 3, 4})) << c.what;
    }
    CImage image;
    EXPECT_FALSE(image.LoadBmp("/nonexistent/picture.bmp"));
}

}  // namespace
}  // namespace vemo
