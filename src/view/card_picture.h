#pragma once

#include <memory>
#include <string>

class QMimeData;

namespace vemo {

class CVemoDoc;

// The card as a picture for other programs, what an embedding container would show: the item
// drawing (threads, fillers and tallies of the visible layers, marks, title) at true size, as
// "image/svg+xml" (width and height in millimetres) and "image/png" (with its resolution, so a
// word processor places it at its real size). Null with `error` set when it cannot be drawn.
std::unique_ptr<QMimeData> CardPictureMimeData(const CVemoDoc& doc, std::string* error);

}  // namespace vemo
