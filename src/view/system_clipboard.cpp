/*
 * Moves raw byte records between the program and the system clipboard through QMimeData, using the
 * format name as the MIME type, and lists the formats the clipboard offers.
 */
#include "view/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vemo {

void PutRecordOnClipboard(const char* format, const std::vector<uint8_t>& bytes) {
    auto* data = new QMimeData;  // the clipboard takes it
    // Format names are read as Latin-1.
    data->setData(QString::fromLatin1(format),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::vector<uint8_t> RecordOnClipboard(const char* format) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return {};
    // QMimeData gives an empty byte array for a format it does not hold, which turns into an empty
    // vector.
    const QByteArray bytes = data->data(QString::fromLatin1(format));
    return {reinterpret_cast<const uint8_t*>(bytes.constData()),
            reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size()};
}

std::vector<std::string> ClipboardFormats() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::vector<std::string> formats;
    if (!data) return formats;
    for (const QString& f : data->formats()) formats.push_back(f.toStdString());
    return formats;
}

}  // namespace vemo
