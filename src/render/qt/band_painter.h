#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>

class QPainter;

namespace vemo {

// Paints a region of a 32-bit image in two bands of rows at once, the lower one on a thread
// kept for it: on two processors a large paint takes about two thirds of its time (both bands
// walk the whole document; each draws only its own pixels).
//
// `paint` draws through the painter it is given, on the whole image, clipped to its band's
// part of the region. It runs in both bands at the same time, so it may only read
// what it shares, and it must make the same drawing calls in both: cull against the whole
// region, never against the painter's clip. Every pixel then comes from one band, drawn in the
// order a single paint draws it, and the picture is the one a single paint gives.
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
