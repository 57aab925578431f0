#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>

class QPainter;

namespace vemo {

// Paints a region of a 32-bit image in two bands of rows at once, the lower one on a thread
// kept for it: on two processors a large paint takes well under its single time (both bands
// walk the whole document, each skipping what lies outside its rows).
//
// `paint` draws through the painter it is given, on the whole image, clipped to its band's
// part of the region. It runs in both bands at the same time, so it may only read what it
// shares. What it generates for the repaint (lines cut to it) it must generate for the whole
// region, never for the painter's clip; what lies wholly outside the band it may skip
// (QPainterDC's written box). Every pixel then gets the writes a single paint gives it, in the
// same order, and the picture is the one a single paint gives.
class BandPainter {
public:
    using PaintFunction = std::function<void(QPainter&)>;

    BandPainter();
    ~BandPainter();
    BandPainter(const BandPainter&) = delete;
    BandPainter& operator=(const BandPainter&) = delete;

    // One paint of `region`; in a single band when `shared` is false (`paint` would write what
    // it reads), when the region is too small to share, when the image is not 32-bit or is
    // scaled for the screen, or when the machine has one processor.
    void Paint(QImage& image, const QRegion& region, const PaintFunction& paint,
               bool shared = true);

private:
    class Worker;
    std::unique_ptr<Worker> worker_;  // started at the first paint in two bands
};

}  // namespace vemo
