#pragma once

#include <QString>
#include <vector>

class QDialog;
class QPrinter;
class QWidget;

namespace vemo {

class CMainFrame;
struct CommandRow;

// "Imprimer...", "Aperçu avant impression", "Configuration de l'impression..." and
// "Exporter en PDF...".
void AddPrintCommands(std::vector<CommandRow>& rows);

// How the print commands ask the user. The default runs the dialogs modally and asks for the
// PDF's name with a file dialog; tests install their own to work the real dialogs without
// blocking.
class PrintPrompts {
public:
    virtual ~PrintPrompts() = default;
    // The dialog's result (QDialog::Accepted or Rejected).
    virtual int Run(QDialog& dialog);
    // Empty when the user cancels.
    virtual QString PdfFileName(QWidget* parent, const QString& suggested);

    static PrintPrompts& Current();
    // Not owned; null restores the default.
    static void Install(PrintPrompts* prompts);
};

// The frame's printer: the printer chosen and set up by the print dialogs, kept between jobs.
QPrinter& FramePrinter(CMainFrame& frame);

// The commands, on the active view.
void FilePrint(CMainFrame& frame);
void FilePrintPreview(CMainFrame& frame);
void FilePrintSetup(CMainFrame& frame);
void ExportPdf(CMainFrame& frame);

// `vemo --print`: the active card on the default printer, without a dialog; on a machine with
// no printer, a PDF beside the card's file (its name with .pdf), and `notice` says so. False
// with `error` set when nothing could be printed or written.
bool PrintActiveCardDirect(CMainFrame& frame, QString* notice, QString* error);

// The PDF's name offered for a card: its file's name with .pdf beside it, or the card's name.
QString PdfNameFor(const QString& cardPath, const QString& displayName);

}  // namespace vemo
