#include "view/png_encoding.h"

#include <png.h>

#include <QImage>
#include <QSysInfo>
#include <memory>

namespace vemo {

namespace {

// libpng reports errors by longjmp: everything its calls touch lives here, outside the stack
// frame that setjmp saves, and owns nothing that needs a destructor on the way out.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray bytes;
    ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

void Append(png_structp png, png_bytep data, size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

bool Write(PngWrite& w, const QImage& image) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w.bytes, Append, nullptr);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(w.png, w.info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    // The adaptive choice of filter per row costs more than all the compressing, and on a
    // white picture with lines on it unfiltered rows compress as small (smaller than with the
    // left or upper neighbour).
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(w.png, 1);
    png_write_info(w.png, w.info);
    // RGB32 rows are B, G, R, 0xff in memory on a little-endian machine, 0xff, R, G, B on a
    // big-endian one: libpng takes them as they are and drops the filler byte.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(w.png);
        png_set_filler(w.png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(w.png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(w.png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

std::optional<QByteArray> EncodePng(const QImage& source) {
    if (source.isNull()) return std::nullopt;
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    auto w = std::make_unique<PngWrite>();
    w->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!w->png) return std::nullopt;
    w->info = png_create_info_struct(w->png);
    if (!w->info || !Write(*w, image)) return std::nullopt;
    return std::move(w->bytes);
}

}  // namespace vemo
