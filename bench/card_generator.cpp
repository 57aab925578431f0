/*
 * Builds documents for benchmarks and the sample card. GenerateCard fills each layer with threads
 * of pins on a 50-unit grid, starting each thread at a pseudo-random cell and zig-zagging from
 * there. A fixed seed makes equal arguments give the same card. GenerateSquareCard sizes a square
 * page from the pin count and calls GenerateCard. TorchonSample instead draws diagonal threads
 * that bounce between the two edges of a fixed grid.
 */
#include "card_generator.h"

#include <cmath>

namespace vemo {

std::unique_ptr<CVemoDoc> GenerateCard(int layers, int threads, int pins, Size page) {
    auto doc = std::make_unique<CVemoDoc>();
    doc->SetPageSize(page);
    doc->DeleteContents();
    const int32_t step = 50;
    // The grid leaves a 50-unit margin on each side: an A4 page of 2100 x 2970 gives 2000 / 50 =
    // 40 columns and 2870 / 50 = 57 rows, and a tiny page still gets one.
    const int columns = std::max(1, (page.cx - 2 * step) / step);
    const int rows = std::max(1, (page.cy - 2 * step) / step);
    uint32_t lcg = 12345;
    for (int l = 0; l < layers; ++l) {
        auto layer = std::make_unique<CLayer>(page.cx, page.cy);
        for (int t = 0; t < threads; ++t) {
            auto thread = std::make_unique<CVemoThread>(2 + (t % 3));
            // Shifting the unsigned value right by 8 leaves at most 24 bits, so the int is never
            // negative and the remainder is a valid column.
            int col = static_cast<int>((lcg = lcg * 1103515245 + 12345) >> 8) % columns;
            int row = static_cast<int>((lcg = lcg * 1103515245 + 12345) >> 8) % rows;
            for (int p = 0; p < pins; ++p) {
                // Pin 38 meets both tests (38 % 7 == 3, 38 % 11 == 5); the first wins, so it is a
                // right picot.
                const uint32_t type = (p % 7 == 3)    ? uint32_t{kPinPicotRight}
                                      : (p % 11 == 5) ? uint32_t{kPinPassLeft}
                                                      : 0u;
                thread->AddPin(CPin(step + col * step, -(step + row * step), type, p % 3, false));
                // Adding columns - 1 is one step left modulo columns, so pins 0 to 7 go right, 8
                // to 15 go left, and so on.
                col = (col + ((p / 8) % 2 == 0 ? 1 : columns - 1)) % columns;
                row = (row + 1) % rows;
            }
            layer->AddThread(std::move(thread));
        }
        if (!doc->AppendLayer(std::move(layer))) break;  // eight at most
    }
    doc->OnDocumentLoaded();
    return doc;
}

std::unique_ptr<CVemoDoc> GenerateSquareCard(int pins) {
    constexpr int kPinsPerThread = 50;
    // The side is rounded down; pins / 50 drops the remainder, so 120 pins make 2 threads of 50.
    const int32_t side = static_cast<int32_t>(std::sqrt(double(pins))) * 50;
    return GenerateCard(1, pins / kPinsPerThread, kPinsPerThread, {side, side});
}

std::unique_ptr<CVemoDoc> TorchonSample() {
    auto doc = std::make_unique<CVemoDoc>();
    doc->SetTitle("Fond Torchon - #B");
    CLayer& layer = doc->Layer(0);
    layer.SetCanvasDensity(50);
    // Pairs of threads crossing diagonally over a 10 x 14 grid of the canvas, with picots on
    // the two edges.
    const int32_t d = 50, left = 500, top = -500, width = 10, height = 14;
    for (int k = 0; k < width; k += 2) {
        for (int dir : {1, -1}) {
            auto t = std::make_unique<CVemoThread>(2);
            int col = dir > 0 ? k : k + 1;
            for (int row = 0; row <= height; ++row) {
                uint32_t type = 0;
                if (col == 0) type = kPinPicotLeft;
                if (col == width) type = kPinPicotRight;
                t->AddPin(CPin(left + col * d, top - row * d, type, 0, false));
                col += dir;
                // The walk reflects off an edge: at col 10 the next col, 11, becomes 9, and the
                // direction turns.
                if (col > width) {
                    col = width - 1;
                    dir = -1;
                } else if (col < 0) {
                    col = 1;
                    dir = 1;
                }
            }
            layer.AddThread(std::move(t));
        }
    }
    doc->DocumentChanged();
    doc->SetModifiedFlag(false);
    return doc;
}

}  // namespace vemo
