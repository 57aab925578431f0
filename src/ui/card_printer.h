#pragma once

#include "render/device_context.h"

class QPrinter;

namespace vemo {

class CVemoView;

// The caps a printed page is mapped with: the printer's resolution as an exact ratio of pixels
// to millimetres. The printable area in whole millimetres, as a printer reports it, would make
// the card up to half a percent too large or too small.
DeviceCaps PrinterCaps(const QPrinter& printer);

// One print job of `view` on `printer` (a printer, a PDF file, or the preview's printer):
// OnBeginPrinting, page 1 with the view's print options, OnEndPrinting. The card is drawn at true
// size from the top-left corner of the printable area and cut at its edges; nothing is scaled
// and nothing is tiled. Prints the copies itself when the printer cannot. False when the
// printer cannot be started.
bool PrintView(CVemoView& view, QPrinter& printer);

}  // namespace vemo
