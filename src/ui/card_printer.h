#pragma once

#include <QPageLayout>

#include <string>

#include "render/device_context.h"
#include "view/sheet_printer.h"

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
// OnBeginPrinting, the sheets with the view's print options, OnEndPrinting. Without
// "Assembler sur plusieurs feuilles" the card is drawn from the top-left corner of the printable
// area and cut at its edges; with it, on as many sheets as it needs. `correction` stretches the
// drawing so that the printer prints it at true size. Prints the copies itself when the printer
// cannot. False, with `error` set when the card cannot be laid out (nothing is printed then) or
// empty when the printer cannot be started.
bool PrintView(CVemoView& view, QPrinter& printer, const PrintCorrection& correction = {},
               std::string* error = nullptr);

}  // namespace vemo
