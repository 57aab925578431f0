#pragma once

#include <QPageLayout>

#include "render/device_context.h"

class QPrinter;

namespace vemo {

class CVemoView;

// The caps a printed page is mapped with: the printer's resolution as an exact ratio of pixels
// to millimetres. The printable area in whole millimetres, as a printer reports it, would make
// the card up to half a percent too large or too small.
DeviceCaps PrinterCaps(const QPrinter& printer);

// The orientation the view's print jobs take: the one chosen in the page setup, else the card's
// (landscape when it is wider than high), as "Exporter en PDF..." lays out its page.
QPageLayout::Orientation JobOrientation(CVemoView& view);
// Turns `printer` to that orientation; the print dialog and the preview then start from it.
void ApplyJobOrientation(CVemoView& view, QPrinter& printer);
// After the page setup: the orientation chosen there is kept for the view's jobs when it is not
// the card's own; the card's own orientation follows the card again.
void KeepChosenOrientation(CVemoView& view, const QPrinter& printer);

// One print job of `view` on `printer` (a printer, a PDF file, or the preview's printer):
// OnBeginPrinting, page 1 with the view's print options, OnEndPrinting. The card is drawn at true
// size from the top-left corner of the printable area and cut at its edges; nothing is scaled
// and nothing is tiled. Prints the copies itself when the printer cannot. False when the
// printer cannot be started.
bool PrintView(CVemoView& view, QPrinter& printer);

}  // namespace vemo
