// A turned text checked by pixels: the glyphs must lie inside the box its hit test and bounds
// use, or the text cannot be selected where it is seen and leaves trails when it moves.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "model/document.h"
#include "model/text_element.h"
#include "view/card_export.h"

namespace vemo {
namespace {

TEST(TextPixels, EachQuarterTurnDrawsInsideItsOwnBox) {
    for (int orientation : {0, 90, 180, 270}) {
        SCOPED_TRACE(orientation);
        CVemoDoc doc;
        auto owned = std::make_unique<CText>();
        owned->SetText("HHHH");
        owned->SetThickness(5);  // 100 units high
        owned->SetOrientation(orientation);
        owned->AddPoint(CPin(1000, -1000, 0, 0, false));
        const CText* text =
            static_cast<const CText*>(doc.ActiveLayer().AddFiller(std::move(owned)));

        CardExportOptions options;
        options.dpi = 254;  // one pixel per unit; pixel (x, -y)
        std::string error;
        const QImage image = RenderCardImage(doc, options, &error);
        ASSERT_FALSE(image.isNull()) << error;

        // The box as the drawing measured it.
        int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MIN, bottom = INT32_MAX;
        for (Point p : text->Box()) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
        ASSERT_GT(right - left, 20);
        ASSERT_GT(top - bottom, 20);
        int inside = 0, outside = 0;
        constexpr int kSlack = 4;  // antialiasing and the font's rounding
        for (int y = 1000 - 700; y < 1000 + 700; ++y) {
            for (int x = 1000 - 700; x < 1000 + 700; ++x) {
                if (qGray(image.pixel(x, y)) > 128) continue;
                const int ux = x, uy = -y;
                if (ux >= left - kSlack && ux <= right + kSlack && uy <= top + kSlack &&
                    uy >= bottom - kSlack)
                    ++inside;
                else
                    ++outside;
            }
        }
        EXPECT_GT(inside, 200);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace vemo
