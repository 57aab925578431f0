#include "view/card_export.h"

#include "view/card_picture.h"
#include "view/png_encoding.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "io/document_file.h"
#include "model/document.h"
#include "model/thread.h"

namespace vemo {
namespace {

constexpr ColorRef kRed = Rgb(200, 0, 0);

// An A4 card of two layers: on the first a red horizontal thread at y = -1500 from x = 500 to
// 1500, on the second (active) a vertical one at x = 1000 from y = -200 to -2800.
std::unique_ptr<CVemoDoc> TwoLayerCard() {
    auto doc = std::make_unique<CVemoDoc>();
    auto a = std::make_unique<CVemoThread>(2);
    a->SetColour(kRed);
    a->AddPins({CPin(500, -1500, 0, 0, false), CPin(1500, -1500, 0, 0, false)});
    doc->Layer(0).AddThread(std::move(a));
    EXPECT_TRUE(doc->AppendLayer(std::make_unique<CLayer>(2100, 2970)));
    auto b = std::make_unique<CVemoThread>(2);
    b->AddPins({CPin(1000, -200, 0, 0, false), CPin(1000, -2800, 0, 0, false)});
    doc->Layer(1).AddThread(std::move(b));
    doc->SetActiveLayerIndex(1);
    doc->SetTitle("");
    doc->RebuildDerivedMarks();
    return doc;
}

QImage Decode(const CardFile& file) {
    return QImage::fromData(file.bytes.data(), static_cast<int>(file.bytes.size()));
}

bool IsDark(QRgb c) {
    return qGray(c) < 64;
}

TEST(CardExport, PngAtTheAskedResolutionIsTrueSize) {
    const auto doc = TwoLayerCard();
    CardExportOptions options;  // print, 300 dpi
    const CardFile png = ExportCard(*doc, CardOutput::Png, options);
    ASSERT_TRUE(png.ok()) << png.error;
    const QImage image = Decode(png);
    // 2100 x 300 / 254 = 2480.3, 2970 x 300 / 254 = 3507.9 pixels, rounded.
    EXPECT_EQ(image.size(), QSize(2480, 3508));
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300.0, 0.01);
    // The pin mark's dot at (1000, -200) is at pixel (1181.1, 236.2); paper elsewhere.
    EXPECT_TRUE(IsDark(image.pixel(1181, 236)));
    EXPECT_EQ(image.pixel(1181 + 40, 236), qRgb(255, 255, 255));
    // The vertical thread at x = 1000 half-way down.
    EXPECT_TRUE(IsDark(image.pixel(1181, 1754)));
}

// Every colour comes back from the file as it was drawn (no channel swapped, none lost), with
// the resolution, from an opaque picture and from one with an alpha channel over white.
TEST(CardExport, PngKeepsEveryPixelAndTheResolution) {
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage picture(37, 23, format);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(7 * x, 11 * y, (x * y) % 256));
        picture.setDotsPerMeterX(11811);  // 300 dpi
        picture.setDotsPerMeterY(11811);
        const std::optional<QByteArray> png = EncodePng(picture);
        ASSERT_TRUE(png);
        const QImage back = QImage::fromData(*png, "PNG");
        ASSERT_EQ(back.size(), picture.size());
        EXPECT_EQ(back.dotsPerMeterX(), 11811);
        EXPECT_EQ(back.dotsPerMeterY(), 11811);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_EQ(back.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
    }
    EXPECT_FALSE(EncodePng(QImage()));
}

TEST(CardExport, InactiveLayerInTheDisabledColourOnScreenOnlyAtItsOwnOnPaper) {
    const auto doc = TwoLayerCard();
    // The red thread at y = -1500 covers pixel row 1771 (1771.65 +- 1.18) fully.
    const QPoint onThread(700 * 300 / 254, 1771);
    CardExportOptions options;
    options.drawing = CardDrawing::Screen;
    options.display.showCanvas = false;
    std::string error;
    const QImage screen = RenderCardImage(*doc, options, &error);
    ASSERT_FALSE(screen.isNull()) << error;
    EXPECT_EQ(screen.pixel(onThread), qRgb(191, 191, 191));
    options.drawing = CardDrawing::Print;
    const QImage paper = RenderCardImage(*doc, options, &error);
    EXPECT_EQ(paper.pixel(onThread), qRgb(200, 0, 0));
}

TEST(CardExport, SvgPageIsTheCardsSizeInMillimetres) {
    const auto doc = TwoLayerCard();
    const CardFile svg = ExportCard(*doc, CardOutput::Svg, CardExportOptions{});
    ASSERT_TRUE(svg.ok());
    const std::string text(svg.bytes.begin(), svg.bytes.end());
    EXPECT_NE(text.find("width=\"210mm\" height=\"297mm\""), std::string::npos);
    EXPECT_NE(text.find("viewBox=\"0 0 2100 2970\""), std::string::npos);
}

TEST(CardExport, PdfPageIsTrueSizeOnceRasterised) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const auto doc = TwoLayerCard();
    const CardFile pdf = ExportCard(*doc, CardOutput::Pdf, CardExportOptions{});
    ASSERT_TRUE(pdf.ok());
    QTemporaryDir dir;
    const std::string in = dir.filePath("card.pdf").toStdString();
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.bytes.data()),
               static_cast<std::streamsize>(pdf.bytes.size()));
    // At 254 dpi one pixel is 0.1 mm: the page must be 2100 x 2970 pixels (the PDF page box is
    // in whole points: one pixel more or less), the vertical thread in column 1000.
    const std::string out = dir.filePath("page").toStdString();
    ASSERT_EQ(std::system(("pdftoppm -r 254 -png -singlefile '" + in + "' '" + out + "'").c_str()),
              0);
    const QImage page(QString::fromStdString(out + ".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 2100, 1);
    EXPECT_NEAR(page.height(), 2970, 1);
    EXPECT_TRUE(IsDark(page.pixel(1000, 1400)));
    EXPECT_EQ(page.pixel(1010, 1400), qRgb(255, 255, 255));
    const QRgb red = page.pixel(700, 1499);  // the red thread, 1498.96 .. 1500.96
    EXPECT_NEAR(qRed(red), 200, 3);
    EXPECT_LT(qGreen(red), 10);
}

TEST(CardExport, ThumbnailFitsTheLongerSide) {
    const auto doc = TwoLayerCard();
    const CardFile png = ExportThumbnail(*doc, 256);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(Decode(png).size(), QSize(181, 256));  // 2100 x 256 / 2970
}

TEST(CardExport, RefusesAPictureTooLargeToAllocate) {
    auto doc = std::make_unique<CVemoDoc>();
    doc->SetPageSize({20000, 20000});  // 2 m square
    CardExportOptions options;
    options.dpi = 2400;
    const CardFile png = ExportCard(*doc, CardOutput::Png, options);
    EXPECT_FALSE(png.ok());
    EXPECT_TRUE(png.bytes.empty());
    EXPECT_EQ(png.error, "L'image demandée est trop grande (188976 x 188976 pixels).");
    // Beyond 32 bits of pixels the message still gives the real size.
    doc->SetPageSize({0x7FFFFFFF, 2970});
    options.dpi = 300;
    EXPECT_EQ(ExportCard(*doc, CardOutput::Png, options).error,
              "L'image demandée est trop grande (2536398008 x 3508 pixels).");
}

// vemo-cli render and thumbnail: every failure is a message and status 2, and the output is
// neither created nor changed.
// The centre of the dark pixels within `radius` of `around`; (-1, -1) when there are none.
QPointF DarkCentre(const QImage& page, QPoint around, int radius) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = around.y() - radius; y <= around.y() + radius; ++y)
        for (int x = around.x() - radius; x <= around.x() + radius; ++x)
            if (page.valid(x, y) && IsDark(page.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

int RunCli(const std::string& args) {
    return std::system((std::string(VEMO_CLI) + " " + args + " 2>/dev/null").c_str());
}

// Rasterises every page of a PDF at 254 dpi (a pixel per 0.1 mm).
std::vector<QImage> Pages(const QString& pdf) {
    const QString prefix = pdf + "-page";
    EXPECT_EQ(
        std::system(("pdftoppm -r 254 -png '" + pdf + "' '" + prefix + "'").toStdString().c_str()),
        0);
    std::vector<QImage> pages;
    for (int i = 1;; ++i) {
        const QImage page(QString("%1-%2.png").arg(prefix).arg(i));
        if (page.isNull()) break;
        pages.push_back(page.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

// An A3 card on A4 sheets with 10 mm shared: 2 x 2 sheets. A pin in the overlap of the first
// row lies on sheets 1 and 2, at the same place from the cross beside it on each.
TEST(CliSheets, A3CardOnA4SheetsLinesUpAtTheCrosses) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QTemporaryDir dir;
    const std::string card = dir.filePath("a3.vemo").toStdString();
    {
        CVemoDoc doc;
        doc.SetTitle("");
        doc.SetPageSize({2970, 4200});
        // One-pin threads: their marks alone, a dark dot in a white disc.
        doc.Layer(0)
            .AddThread(std::make_unique<CVemoThread>(2))
            ->AddPin(CPin(1700, -1300, 0, 0, false));
        doc.RebuildDerivedMarks();
        ASSERT_TRUE(SaveDocument(doc, card).ok());
    }
    const QString pdf = dir.filePath("sheets.pdf");
    ASSERT_EQ(RunCli("render '" + card + "' '" + pdf.toStdString() + "' --paper A4 --overlap 10"),
              0);
    const std::vector<QImage> pages = Pages(pdf);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NEAR(pages[0].width(), 2100, 1);
    // A sheet holds 178 x 265 mm (A4 less 10 mm of paper margin and 6 mm of sheet margin on
    // each side), so the second column starts at x = 1680 and the crosses of its overlap stand
    // at x = 1730. The content starts about 16 mm in: card (x, y) of sheet 1 is near pixel
    // (159 + x, 159 - y), of sheet 2 near (159 + x - 1680, 159 - y).
    const int origin = 159;
    const QPoint cross1(origin + 1730, origin + 668), pin1(origin + 1700, origin + 1300);
    const QPoint cross2 = cross1 - QPoint(1680, 0), pin2 = pin1 - QPoint(1680, 0);
    const QPointF c1 = DarkCentre(pages[0], cross1, 40), c2 = DarkCentre(pages[1], cross2, 40);
    const QPointF p1 = DarkCentre(pages[0], pin1, 20), p2 = DarkCentre(pages[1], pin2, 20);
    for (const QPointF& found : {c1, c2, p1, p2}) ASSERT_GE(found.x(), 0);
    const QPointF d1 = p1 - c1, d2 = p2 - c2;
    EXPECT_NEAR(d1.x(), d2.x(), 1.0);  // one pixel: 0.1 mm
    EXPECT_NEAR(d1.y(), d2.y(), 1.0);
    // And where the layout puts them: the crosses at a quarter of the row's 265 mm, y = -663.
    EXPECT_NEAR(d1.x(), -30, 2.0);
    EXPECT_NEAR(d1.y(), 637, 2.0);
}

// The control ruler of render output: 50 mm from its first tick to its last.
TEST(CliSheets, ControlRulerMeasuresFiftyMillimetres) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QTemporaryDir dir;
    const std::string card = dir.filePath("card.vemo").toStdString();
    auto doc = TwoLayerCard();
    ASSERT_TRUE(SaveDocument(*doc, card).ok());
    const QString pdf = dir.filePath("ruler.pdf");
    ASSERT_EQ(RunCli("render '" + card + "' '" + pdf.toStdString() + "' --ruler"), 0);
    const std::vector<QImage> pages = Pages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // Free bottom-right corner: the baseline at y = -2920 from x = 1425; 1.5 mm above it every
    // tick crosses the row.
    std::vector<double> ticks;
    const int row = 2920 - 15;
    for (int x = 1380; x < 1940; ++x) {
        if (!IsDark(pages[0].pixel(x, row))) continue;
        int end = x;
        while (end + 1 < 1940 && IsDark(pages[0].pixel(end + 1, row))) ++end;
        ticks.push_back((x + end) / 2.0);
        x = end;
    }
    ASSERT_EQ(ticks.size(), 51u);
    EXPECT_NEAR(ticks.back() - ticks.front(), 500, 1.0);
}

struct CliCase {
    const char* name;
    std::string arguments;  // IN and OUT stand for the card and the output path
    std::string output;
};

void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

class CliFailure : public testing::TestWithParam<CliCase> {};

TEST_P(CliFailure, WritesNothing) {
    QTemporaryDir dir;
    const std::string card = dir.filePath("card.vemo").toStdString();
    {
        auto doc = TwoLayerCard();
        ASSERT_TRUE(SaveDocument(*doc, card).ok());
    }
    const std::string garbage = dir.filePath("garbage.vemo").toStdString();
    std::ofstream(garbage) << "not a card";
    const std::string out = dir.filePath(QString::fromStdString(GetParam().output)).toStdString();
    std::ofstream(out) << "old";

    std::string args = GetParam().arguments;
    auto replace = [&](const std::string& key, const std::string& value) {
        if (const size_t at = args.find(key); at != std::string::npos)
            args.replace(at, key.size(), "'" + value + "'");
    };
    replace("GARBAGE", garbage);
    replace("IN", card);
    replace("OUT", out);
    const std::string err = dir.filePath("stderr").toStdString();
    const int status =
        std::system((std::string(VEMO_CLI) + " " + args + " 2>'" + err + "'").c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string old;
    std::ifstream(out) >> old;
    EXPECT_EQ(old, "old");
    EXPECT_GT(std::filesystem::file_size(err), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailure,
    testing::Values(CliCase{"NotACard", "render GARBAGE OUT", "out.png"},
                    CliCase{"MissingCard", "render /nonexistent/card.vemo OUT", "out.pdf"},
                    CliCase{"UnknownFormat", "render IN OUT", "out.jpg"},
                    CliCase{"BadDpi", "render IN OUT --dpi 0", "out.png"},
                    CliCase{"DpiForVector", "render IN OUT --dpi 300", "out.svg"},
                    CliCase{"BadZoom", "render IN OUT --zoom x", "out.png"},
                    CliCase{"ScreenAndItem", "render IN OUT --screen --item", "out.png"},
                    CliCase{"PrintSwitchOnScreen", "render IN OUT --screen --canvas", "out.png"},
                    CliCase{"UnknownOption", "render IN OUT --colour", "out.png"},
                    CliCase{"TooLarge", "render IN OUT --dpi 2400 --zoom 1000", "out.png"},
                    CliCase{"PaperForPng", "render IN OUT --paper A4", "out.png"},
                    CliCase{"UnknownPaper", "render IN OUT --paper A5", "out.pdf"},
                    CliCase{"OverlapWithoutPaper", "render IN OUT --overlap 10", "out.pdf"},
                    CliCase{"OverlapTooLarge", "render IN OUT --paper A4 --overlap 51", "out.pdf"},
                    CliCase{"PaperOnScreen", "render IN OUT --paper A4 --screen", "out.pdf"},
                    CliCase{"ThumbnailSize", "thumbnail IN OUT 0", "out.png"},
                    CliCase{"ThumbnailOfGarbage", "thumbnail GARBAGE OUT 128", "out.png"}),
    [](const auto& info) { return info.param.name; });

TEST(Cli, RendersEveryFormat) {
    QTemporaryDir dir;
    const std::string card = dir.filePath("card.vemo").toStdString();
    auto doc = TwoLayerCard();
    ASSERT_TRUE(SaveDocument(*doc, card).ok());
    for (const char* out : {"a.png", "a.svg", "a.pdf"}) {
        const std::string path = dir.filePath(out).toStdString();
        for (const char* mode : {"", " --screen", " --item"}) {
            const std::string command =
                std::string(VEMO_CLI) + " render '" + card + "' '" + path + "'" + mode;
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
            EXPECT_GT(std::filesystem::file_size(path), 100u);
        }
    }
    const std::string thumb = dir.filePath("thumb").toStdString();  // no extension: still PNG
    ASSERT_EQ(
        std::system(
            (std::string(VEMO_CLI) + " thumbnail '" + card + "' '" + thumb + "' 128").c_str()),
        0);
    EXPECT_EQ(QImage(QString::fromStdString(thumb), "PNG").size(), QSize(90, 128));
}

TEST(CardPicture, SvgAndPngOfTheItemDrawingAtTrueSize) {
    const auto doc = TwoLayerCard();
    std::string error;
    const std::unique_ptr<QMimeData> data = CardPictureMimeData(*doc, &error);
    ASSERT_TRUE(data) << error;
    const QByteArray svg = data->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("width=\"210mm\" height=\"297mm\""));
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    // 300 dpi, recorded in the file: a word processor places it 210 x 297 mm wide.
    EXPECT_EQ(png.size(), QSize(2480, 3508));
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 300.0, 0.01);
    EXPECT_NEAR(png.dotsPerMeterY() * 0.0254, 300.0, 0.01);
    // The item drawing: the inactive layer's thread in its own colour, at (700, -1500).
    EXPECT_EQ(png.pixel(827, 1771), qRgb(200, 0, 0));
}

}  // namespace
}  // namespace vemo

int main(int argc, char** argv) {
    // Test discovery runs this at build time, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
