#include "render/qt/painter_pixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <cmath>

namespace vemo {

namespace {

// A clip of more rectangles than this is left to the painter: a clip that fragmented is rare,
// and whoever writes the pixels meets each rectangle in turn.
constexpr int kMaxClipRects = 64;

}  // namespace

std::optional<PainterPixels> PixelsOf(QPainter& painter) {
    QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster ||
        device->devType() != QInternal::Image || painter.opacity() != 1.0)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // The painter's clip is kept in its logical coordinates: they must be the image's pixels
    // moved by whole pixels.
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::round(toDevice.dx()) ||
        toDevice.dy() != std::round(toDevice.dy()))
        return std::nullopt;
    PainterPixels pixels{image, {}};
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        if (region.rectCount() > kMaxClipRects) return std::nullopt;
        const QPoint shift(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
        for (const QRect& r : region) pixels.clip.push_back(r.translated(shift));
    } else {
        pixels.clip.push_back(image->rect());
    }
    return pixels;
}

}  // namespace vemo
