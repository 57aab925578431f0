/*
 * Builds the card picture offered to other programs: the item drawing is exported by ExportCard as
 * SVG and then as PNG, and the bytes of both are copied into one QMimeData.
 */
#include "view/card_picture.h"

#include <QByteArray>
#include <QMimeData>

#include "view/card_export.h"

namespace vemo {

namespace {

QByteArray ToByteArray(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::unique_ptr<QMimeData> CardPictureMimeData(const CVemoDoc& doc, std::string* error) {
    CardExportOptions options;
    options.drawing = CardDrawing::Item;
    const CardFile svg = ExportCard(doc, CardOutput::Svg, options);
    // A failed SVG export is reused as the PNG result, so the single check below reports the first
    // failure and skips the PNG export.
    const CardFile png = svg.ok() ? ExportCard(doc, CardOutput::Png, options) : svg;
    if (!png.ok()) {
        if (error) *error = png.error;
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/svg+xml"), ToByteArray(svg.bytes));
    data->setData(QStringLiteral("image/png"), ToByteArray(png.bytes));
    return data;
}

}  // namespace vemo
