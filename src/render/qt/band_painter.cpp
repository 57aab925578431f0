#include "render/qt/band_painter.h"

#include <QPainter>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace vemo {

namespace {

// A smaller paint is not worth the other thread: both bands walk the whole document (each
// skipping what lies outside its rows), so the pixels must outweigh the walk.
constexpr int kMinBandRows = 128;
constexpr qint64 kMinPixels = 800 * 800;

// Asked once: the C library reads it from a file at every call.
unsigned Processors() {
    static const unsigned count = std::thread::hardware_concurrency();
    return count;
}

bool Splittable(const QImage& image, const QRect& box) {
    const QImage::Format f = image.format();
    return (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied) &&
           image.devicePixelRatio() == 1 && box.height() >= 2 * kMinBandRows &&
           qint64{box.width()} * box.height() >= kMinPixels && Processors() > 1;
}

// Rows `top` to `bottom` (excluded) of `image`, painted through an image object of its own over
// the same pixels (a device takes one painter at a time), clipped to them. It keeps the whole
// image's size: a band drawn through a moved origin would map points with other rounding.
void PaintRows(QImage& image, int top, int bottom, const QRegion& region,
               const BandPainter::PaintFunction& paint) {
    const QRegion part = region & QRect(0, top, image.width(), bottom - top);
    if (part.isEmpty()) return;
    QImage same(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    same.setDotsPerMeterX(image.dotsPerMeterX());  // the resolution fonts are sized by
    same.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&same);
    painter.setClipRegion(part);
    paint(painter);
}

}  // namespace

// One job at a time, handed over by the painting thread, which waits for it.
class BandPainter::Worker {
public:
    Worker() : thread_([this] { Loop(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Runs `job` on the worker while `own` runs here; rethrows what either threw.
    void RunBeside(const std::function<void()>& job, const std::function<void()>& own) {
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            failure_ = nullptr;
        }
        wake_.notify_all();
        std::exception_ptr ownFailure;
        try {
            own();
        } catch (...) {
            ownFailure = std::current_exception();
        }
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return job_ == nullptr; });
        if (ownFailure) std::rethrow_exception(ownFailure);
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || job_ != nullptr; });
            if (quit_) return;
            const std::function<void()>* job = job_;
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*job)();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            failure_ = failure;
            job_ = nullptr;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void()>* job_ = nullptr;
    std::exception_ptr failure_;
    bool quit_ = false;
    std::thread thread_;  // last: it starts on members already made
};

BandPainter::BandPainter() = default;
BandPainter::~BandPainter() = default;

void BandPainter::Paint(QImage& image, const QRegion& region, const PaintFunction& paint,
                        bool shared) {
    const QRect box = region.boundingRect() & image.rect();
    if (box.isEmpty()) return;
    if (!shared || !Splittable(image, box)) {
        QPainter painter(&image);
        painter.setClipRegion(region);
        paint(painter);
        return;
    }
    if (!worker_) worker_ = std::make_unique<Worker>();
    image.bits();  // detached here, before two threads write into it
    const int split = box.top() + box.height() / 2;
    const std::function<void()> lower = [&] {
        PaintRows(image, split, image.height(), region, paint);
    };
    worker_->RunBeside(lower, [&] { PaintRows(image, 0, split, region, paint); });
}

}  // namespace vemo
