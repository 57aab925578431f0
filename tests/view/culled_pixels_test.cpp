// What the drawing code skips outside the repainted part must not change a pixel inside it: each
// card is drawn once over the whole picture and once with the painter clipped (so the context's
// clip box is the clip and the elements cull against it), and the pixels inside must be equal.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editing/card_painter.h"
#include "model/document.h"
#include "model/layer.h"
#include "model/pin.h"
#include "model/thread.h"
#include "render/qt/qpainter_dc.h"

namespace vemo {
namespace {

constexpr DeviceCaps kScreen{1920, 1080, 508, 286, 96, 96};
constexpr Size kPage{2100, 2970};

struct Pin {
    int32_t x, y;
    uint32_t type = kPinDirect;
    int32_t distance = 0;
};

struct ThreadSpec {
    int bobbins;
    std::vector<Pin> pins;
};

struct CullCase {
    std::string name;
    std::vector<ThreadSpec> threads;
    bool canvas = false;  // the canvas lattice drawn too
};

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<CVemoDoc> MakeCard(const CullCase& c) {
    auto doc = std::make_unique<CVemoDoc>();
    doc->SetPageSize(kPage);
    doc->DeleteContents();
    auto layer = std::make_unique<CLayer>(kPage.cx, kPage.cy);
    for (const ThreadSpec& t : c.threads) {
        std::vector<CPin> pins;
        for (const Pin& p : t.pins) pins.push_back(CPin(p.x, p.y, p.type, p.distance, false));
        layer->AddThread(std::make_unique<CVemoThread>(t.bobbins, std::move(pins)));
    }
    EXPECT_NE(doc->AppendLayer(std::move(layer)), nullptr);
    doc->OnDocumentLoaded();
    return doc;
}

// The card at 200 %, antialiased as in the view; `clip` empty draws the whole picture.
QImage Render(const CVemoDoc& doc, const QRect& clip, bool canvas) {
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!clip.isEmpty()) painter.setClipRect(clip);
    {
        QPainterDC dc(&painter, kScreen, false);
        CardViewState view;
        view.zoomIndex = 6;  // kZoomSteps[6]: checked below
        PrepareCardDC(dc, doc, view);
        DisplayOptions options;
        options.showCanvas = canvas;
        DrawCard(dc, doc, view, ColorSet{}, options, PrintOptions{});
    }
    painter.end();
    return image;
}

// Device rectangle (200, 100)-(400, 300) at 200 % and 96 dpi: one pixel is about 1.32 units,
// so the clip covers x 265..529 and y -132..-397 in document units.
const QRect kClip(200, 100, 200, 200);
constexpr int32_t kLeft = 265, kRight = 529, kTop = -132, kBottom = -397;

class CulledPixels : public testing::TestWithParam<CullCase> {};

TEST_P(CulledPixels, SamePixelsInsideTheClip) {
    ASSERT_EQ(kZoomSteps[6], 200);
    const auto doc = MakeCard(GetParam());
    const QImage whole = Render(*doc, {}, GetParam().canvas);
    const QImage clipped = Render(*doc, kClip, GetParam().canvas);
    int inked = 0, differing = 0;
    for (int y = kClip.top(); y <= kClip.bottom(); ++y) {
        for (int x = kClip.left(); x <= kClip.right(); ++x) {
            if (whole.pixel(x, y) != 0xFFFFFFFF) ++inked;
            if (whole.pixel(x, y) != clipped.pixel(x, y)) ++differing;
        }
    }
    EXPECT_GT(inked, 0) << "the case draws nothing inside the clip";
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CulledPixels,
    testing::Values(
        // The canvas lattice alone: its lines start far outside the clip.
        CullCase{"canvas", {}, true},
        // Segments crossing the clip with both ends far outside it, each pen width.
        CullCase{"crossing segments",
                 {{2, {{100, -150}, {700, -380}}},
                  {4, {{100, -390}, {700, -140}}},
                  {2, {{400, -40}, {410, -700}}}}},
        // A ladder whose rails and rungs cross the clip, both pins outside.
        CullCase{"crossing ladder", {{3, {{60, -260}, {140, -262}, {760, -270}}}}},
        // Wide lines just outside the clip's edges: only their ink reaches in.
        CullCase{
            "lines along the edges",
            {{4, {{100, kTop + 2}, {700, kTop + 2}}}, {4, {{kLeft - 2, -60}, {kLeft - 2, -500}}}}},
        // Arcs around pins just outside the clip, their path passing through it.
        CullCase{"arcs outside",
                 {{2,
                   {{200, -200},
                    {kLeft - 6, -260, kPinPassRight, 2},
                    {200, -320},
                    {kRight + 6, -330, kPinPassLeft, 2},
                    {700, -300}}}}},
        // Pin marks centred just outside the clip whose discs reach in; a picot's ring is wider.
        CullCase{"marks outside",
                 {{2,
                   {{kLeft - 4, -200},
                    {kLeft - 4, -300, kPinPicotLeft, 3},
                    {kRight + 5, -250},
                    {400, kTop + 4},
                    {400, kBottom - 5, kPinClosed, 1},
                    {kRight + 20, kBottom - 20}}}}},
        // A point d'esprit between two pins outside, its lens across the clip.
        CullCase{"point d'esprit",
                 {{2, {{200, -250}, {600, -260, kPinEspritLink, 2}, {700, -500}}}}}),
    [](const testing::TestParamInfo<CullCase>& info) {
        std::string n;
        for (char ch : info.param.name)
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace
}  // namespace vemo
