// A card painted in two bands of rows at once, the lower one on another thread, must be the card
// painted in one: every pixel, whatever the zoom and the shape of the repainted region.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <vector>

#include "editing/card_painter.h"
#include "model/document.h"
#include "model/document_drawing.h"
#include "model/filler.h"
#include "model/layer.h"
#include "model/line_pattern.h"
#include "model/pin.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "model/thread.h"
#include "render/qt/band_painter.h"
#include "render/qt/qpainter_dc.h"

namespace vemo {
namespace {

constexpr DeviceCaps kScreen{1920, 1080, 508, 286, 96, 96};
constexpr Size kPage{2100, 2970};

// Threads of every width and pin type wandering over the page in many colours, crossing each
// other and the band boundary, with ladders, arcs, picots and points d'esprit; line patterns,
// filling zones, a tally and texts.
std::unique_ptr<CVemoDoc> BusyCard() {
    auto doc = std::make_unique<CVemoDoc>();
    doc->SetPageSize(kPage);
    doc->DeleteContents();
    auto layer = std::make_unique<CLayer>(kPage.cx, kPage.cy);
    const uint32_t types[] = {kPinDirect,     kPinPassRight, kPinPassLeft,  kPinPicotLeft,
                              kPinPicotRight, kPinClosed,    kPinEspritLink};
    uint32_t state = 7;
    auto next = [&state](uint32_t n) {
        state = state * 1103515245 + 12345;
        return (state >> 8) % n;
    };
    for (int t = 0; t < 60; ++t) {
        auto thread = std::make_unique<CVemoThread>(2 + t % 4);
        thread->SetColour(t % 5 == 0 ? 0x000000 : (next(0xffffff) & 0x7f7f7f));
        int32_t x = 100 + static_cast<int32_t>(next(1900)),
                y = -100 - static_cast<int32_t>(next(2700));
        for (int p = 0; p < 40; ++p) {
            thread->AddPin(CPin(x, y, types[next(7)], static_cast<int32_t>(next(4)), false));
            x = std::clamp<int32_t>(x + static_cast<int32_t>(next(161)) - 80, 50, 2050);
            y = std::clamp<int32_t>(y + static_cast<int32_t>(next(161)) - 80, -2920, -50);
        }
        layer->AddThread(std::move(thread));
    }
    for (int k = 0; k < 6; ++k) {
        auto line = std::make_unique<CLinePattern>(5 + k);
        line->SetOrigin({150 + 300 * k, -200});
        line->SetDestination({300 + 250 * k, -2700});
        layer->AddPattern(std::move(line));
    }
    // Filling zones of both kinds and a tally, across the middle of the page.
    for (const uint32_t kind : {kFillerMat, kFillerGrille}) {
        CVemoFiller* zone = layer->AddFiller(std::make_unique<CVemoFiller>(kind));
        const int32_t dx = kind == kFillerMat ? 0 : 900;
        for (const Point p : {Point{200, -900}, Point{800, -1000}, Point{900, -1800},
                              Point{500, -2100}, Point{250, -1500}})
            zone->AddPoint(CPin(p.x + dx, p.y, 0, 0, false));
    }
    layer->AddFiller(std::make_unique<CPointEspritBouton>())
        ->AddPoint(CPin(1000, -1450, 0, 0, false));
    // Texts across the middle, straight and turned: both bands draw and measure them.
    for (const int orientation : {0, 90}) {
        auto text = std::make_unique<CText>();
        text->SetText("Fond de neige");
        text->SetThickness(6);
        text->SetOrientation(orientation);
        text->AddPoint(CPin(orientation == 0 ? 300 : 1900, -1420, 0, 0, false));
        layer->AddFiller(std::move(text));
    }
    EXPECT_NE(doc->AppendLayer(std::move(layer)), nullptr);
    doc->OnDocumentLoaded();
    return doc;
}

QImage Paint(const CVemoDoc& doc, int zoomIndex, const QRegion& region, bool shared) {
    QImage image(1100, 900, QImage::Format_RGB32);
    image.fill(0xff808080);
    CardViewState view;
    view.zoomIndex = zoomIndex;
    // The page centred on the image, so that the seam between the bands crosses it at every
    // zoom (at 25 % the page is smaller than the image).
    const Size extent = CardViewportExtent(kPage, kScreen, kZoomSteps[zoomIndex]);
    view.scrollPosition = {extent.cx / 2 - 550, -extent.cy / 2 - 450};
    DisplayOptions options;
    options.showCanvas = true;
    options.showPatterns = true;
    const QRect box = region.boundingRect();
    BandPainter bands;
    bands.Paint(
        image, region,
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillRect(box, Qt::white);
            QPainterDC dc(&painter, kScreen, false);
            dc.SetUpdateRect(box);
            PrepareCardDC(dc, doc, view);
            DrawCard(dc, doc, view, ColorSet{}, options, PrintOptions{});
        },
        shared);
    return image;
}

TEST(BandPainter, TwoBandsPaintWhatOnePaints) {
    const auto doc = BusyCard();
    const QRegion whole(0, 0, 1100, 900);
    const QRegion twoParts = QRegion(30, 20, 600, 800) + QRegion(500, 300, 580, 590);
    struct Case {
        int zoomIndex;
        QRegion region;
    };
    // The bands meet in the middle of the region: regions of other tops move the seam over the
    // lines of the card.
    std::vector<Case> cases{{4, twoParts}};
    for (int zoomIndex : {0, 1, 2, 3, 4, 6, 8})
        for (int top : {0, 5, 11}) cases.push_back({zoomIndex, whole - QRegion(0, 0, 1100, top)});
    for (const Case& c : cases) {
        const QImage one = Paint(*doc, c.zoomIndex, c.region, false);
        const QImage two = Paint(*doc, c.zoomIndex, c.region, true);
        int differing = 0, inked = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                differing += one.pixel(x, y) != two.pixel(x, y);
                inked += one.pixel(x, y) != 0xffffffff && one.pixel(x, y) != 0xff808080;
            }
        }
        EXPECT_EQ(differing, 0) << "zoom index " << c.zoomIndex;
        EXPECT_GT(inked, 10000) << "zoom index " << c.zoomIndex;
    }
}

// A card drawn for the first time in two bands, as the view draws it after a load: the bands
// work out what the threads keep for drawing (the paths around their pins) as they meet them,
// both at once, and paint what a single band paints.
TEST(BandPainter, AFirstPaintInTwoBandsPaintsWhatOnePaints) {
    const QRegion whole(0, 0, 1100, 900);
    const QImage one = Paint(*BusyCard(), 4, whole, false);  // the text engine started here
    const auto fresh = BusyCard();
    ASSERT_TRUE(PrepareSharedDrawing(*fresh));
    EXPECT_EQ(Paint(*fresh, 4, whole, true), one);
}

}  // namespace
}  // namespace vemo
