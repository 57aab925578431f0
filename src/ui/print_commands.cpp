/*
 * Provides the print commands of the file menu: print through a dialog, preview, page setup,
 * printer calibration and PDF export, plus a direct print of the active card with no dialog. The
 * dialog-driven commands share one QPrinter per frame, kept in a named child object, so page setup
 * choices carry over to print and preview. Dialogs run and the PDF file name is asked for through
 * PrintPrompts::Current(), which another implementation can replace through Install. Each print
 * takes the correction stored in the frame's settings for the printer in use.
 */
#include "ui/print_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "model/document.h"
#include "persistence/atomic_file.h"
#include "ui/card_printer.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/print_dialog.h"
#include "ui/printer_calibration.h"
#include "view/card_export.h"
#include "view/vemo_view.h"

namespace vemo {

namespace {

constexpr char kPrintFailed[] = "L'impression a échoué.";

// Null means Current() uses the built-in prompts.
PrintPrompts* installedPrompts = nullptr;

// Owned by the frame, so the printer lives exactly as long as it.
class PrinterHolder : public QObject {
public:
    static constexpr const char* kName = "vemoPrinter";
    explicit PrinterHolder(QObject* parent) : QObject(parent) { setObjectName(kName); }
    QPrinter printer{QPrinter::HighResolution};
};

QString CannotWrite(const QString& path) {
    return QString::fromUtf8("Impossible d'écrire le fichier « %1 ».").arg(path);
}

// The print drawing at true size on a page of the card's size, written safely.
bool WritePdf(CMainFrame& frame, CVemoView& view, const QString& path, QString* error) {
    // Exports the print drawing with the view's print options and the frame's colours. On failure,
    // *error gets the exporter's message or a could-not-write message; it is left untouched on
    // success.
    CardExportOptions options;
    options.drawing = CardDrawing::Print;
    options.print = view.Print();
    options.colors = frame.Colors();
    const CVemoDoc& doc = *view.Document();
    const CardFile pdf = ExportCard(doc, CardOutput::Pdf, options);
    if (!pdf.ok()) {
        *error = QString::fromStdString(pdf.error);
        return false;
    }
    // QFile::encodeName gives the path in the local file system encoding. A nonzero result from
    // WriteFileAtomically counts as a failure.
    if (WriteFileAtomically(QFile::encodeName(path).toStdString(), pdf.bytes) != 0) {
        *error = CannotWrite(path);
        return false;
    }
    return true;
}

CommandRow Row(int id, const char* text, const char* status, const char* icon,
               QList<QKeySequence> keys, void (*run)(CMainFrame&), bool (*enabled)(CMainFrame&)) {
    // A null enabling function gives the row no enabling rule.
    return MakeCommandRow(id, text, status, icon, std::move(keys), run,
                          enabled ? std::function<bool(CMainFrame&)>(enabled) : nullptr);
}

}  // namespace

int PrintPrompts::Run(QDialog& dialog) {
    return dialog.exec();
}

// Returns an empty string when the user cancels.
QString PrintPrompts::PdfFileName(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Exporter en PDF"), suggested,
                                        QStringLiteral("Document PDF (*.pdf)"));
}

PrintPrompts& PrintPrompts::Current() {
    static PrintPrompts defaults;
    // The function-local defaults are built on first use and serve whenever nothing is installed.
    return installedPrompts ? *installedPrompts : defaults;
}

void PrintPrompts::Install(PrintPrompts* prompts) {
    installedPrompts = prompts;
}

QPrinter& FramePrinter(CMainFrame& frame) {
    // Looks for a direct child of that name and creates it on first use, so every later call
    // returns the same printer. The dynamic_cast ignores a child of another type that has the same
    // name.
    auto* holder = dynamic_cast<PrinterHolder*>(
        frame.findChild<QObject*>(PrinterHolder::kName, Qt::FindDirectChildrenOnly));
    if (!holder) holder = new PrinterHolder(&frame);
    return holder->printer;
}

QString PdfNameFor(const QString& cardPath, const QString& displayName) {
    // An unsaved card gives a bare "name.pdf". Otherwise the PDF goes beside the card:
    // "/cartes/a.b.vemo" gives "/cartes/a.b.pdf", since only the last suffix is replaced.
    if (cardPath.isEmpty()) return displayName + QStringLiteral(".pdf");
    const QFileInfo info(cardPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

namespace {

PrintCorrection CorrectionOf(CMainFrame& frame, const QPrinter& printer) {
    return StoredCorrection(frame.Settings(), PrinterKey(printer));
}

// A card too large for the paper goes on as many sheets as it needs, whatever the view's
// option: nobody is there to choose.
bool PrintDirect(CMainFrame& frame, CVemoView& view, QPrinter& printer, QString* error) {
    const PrintCorrection correction = CorrectionOf(frame, printer);
    const PrintOptions chosen = view.Print();
    // Turning full page off makes width() and height() the printable area used in the fit test.
    printer.setFullPage(false);
    if (!CardFitsOneSheet(*view.Document(), QRectF(0, 0, printer.width(), printer.height()),
                          PrinterCaps(printer), correction))
        view.Print().tileSheets = true;
    std::string reason;
    const bool printed = PrintView(view, printer, correction, &reason);
    // The view's own options are restored whether or not printing succeeded, so the forced tiling
    // does not persist.
    view.Print() = chosen;
    if (!printed)
        *error = reason.empty() ? QString::fromUtf8(kPrintFailed) : QString::fromStdString(reason);
    return printed;
}

// The file a print to file goes to: the card's name with .pdf beside the card; an unsaved card
// in the home folder.
QString OfferedPdfName(CMainFrame& frame, const CVemoDoc& doc) {
    const QString path = frame.PathOf(&doc);
    const QString name = PdfNameFor(path, QString::fromStdString(doc.DisplayName()));
    // The bare name of an unsaved card is placed in the home folder.
    return path.isEmpty() ? QDir::home().filePath(name) : name;
}

}  // namespace

void FilePrint(CMainFrame& frame) {
    CVemoView* view = frame.ActiveView();
    if (!view) return;
    QPrinter& printer = FramePrinter(frame);
    const CVemoDoc& doc = *view->Document();
    // The document name is set and the orientation applied before the dialog reads the printer.
    printer.setDocName(QString::fromStdString(doc.DisplayName()));
    ApplyJobOrientation(*view, printer);
    CPrintVemoDlg dialog(&printer, view->Print(), &frame);
    dialog.OfferFileName(OfferedPdfName(frame, doc));
    // A cancelled dialog leaves the view's options as they were; a preview uses those.
    if (PrintPrompts::Current().Run(dialog) != QDialog::Accepted) return;
    // Only an accepted dialog's options are written back to the view before printing.
    view->Print() = dialog.Options();
    std::string error;
    if (!PrintView(*view, printer, CorrectionOf(frame, printer), &error))
        MessageSink::Current().Warn(
            &frame, error.empty() ? QString::fromUtf8(kPrintFailed) : QString::fromStdString(error));
}

void FilePrintPreview(CMainFrame& frame) {
    CVemoView* view = frame.ActiveView();
    if (!view) return;
    // Orientation is applied before the preview dialog lays out its pages.
    ApplyJobOrientation(*view, FramePrinter(frame));
    QPrintPreviewDialog dialog(&FramePrinter(frame), &frame);
    dialog.setWindowTitle(QString::fromUtf8("Aperçu avant impression"));
    std::string error;
    // The preview may ask for pages several times. Each render writes its failure reason into the
    // same string, which is shown once after the dialog closes. Using the view as context
    // disconnects the lambda if the view is destroyed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, view,
                     [&frame, view, &error](QPrinter* printer) {
                         PrintView(*view, *printer, CorrectionOf(frame, *printer), &error);
                     });
    PrintPrompts::Current().Run(dialog);
    if (!error.empty()) MessageSink::Current().Warn(&frame, QString::fromStdString(error));
}

// Works without a view; orientation is applied and kept only when a view exists.
void FilePrintSetup(CMainFrame& frame) {
    CVemoView* view = frame.ActiveView();
    QPrinter& printer = FramePrinter(frame);
    if (view) ApplyJobOrientation(*view, printer);
    QPageSetupDialog dialog(&printer, &frame);
    if (PrintPrompts::Current().Run(dialog) == QDialog::Accepted && view)
        KeepChosenOrientation(*view, printer);
}

void ExportPdf(CMainFrame& frame) {
    CVemoView* view = frame.ActiveView();
    if (!view) return;
    const CVemoDoc& doc = *view->Document();
    const QString suggested =
        PdfNameFor(frame.PathOf(&doc), QString::fromStdString(doc.DisplayName()));
    QString path = PrintPrompts::Current().PdfFileName(&frame, suggested);
    if (path.isEmpty()) return;
    // A name with no suffix gets ".pdf": "carte" becomes "carte.pdf". "carte.v1" is kept as is,
    // because its suffix is "v1".
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString error;
    if (!WritePdf(frame, *view, path, &error)) MessageSink::Current().Warn(&frame, error);
}

bool PrintActiveCardDirect(CMainFrame& frame, QString* notice, QString* error) {
    CVemoView* view = frame.ActiveView();
    if (!view) {
        *error = QString::fromUtf8(kPrintFailed);
        return false;
    }
    const CVemoDoc& doc = *view->Document();
    // Uses the default printer, otherwise the first available one.
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        target = QPrinterInfo::availablePrinters().front();
    if (target.isNull()) {
        // With no printer, the print drawing is saved as a PDF. For an unsaved card the bare name
        // is relative to the working directory, and *notice reports the path.
        const QString path =
            PdfNameFor(frame.PathOf(&doc), QString::fromStdString(doc.DisplayName()));
        if (!WritePdf(frame, *view, path, error)) return false;
        *notice = QString::fromUtf8(
                      "aucune imprimante n'est installée ; la carte est enregistrée "
                      "dans « %1 ».")
                      .arg(path);
        return true;
    }
    // A printer local to this call, so the frame's shared printer and its setup are not touched.
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(doc.DisplayName()));
    ApplyJobOrientation(*view, printer);
    return PrintDirect(frame, *view, printer, error);
}

void AddPrintCommands(std::vector<CommandRow>& rows) {
    rows.push_back(Row(IdFilePrint, "&Imprimer...\tCtrl+P", "Imprime le document actif\nImprimer",
                       "print", {QKeySequence("Ctrl+P")}, FilePrint, HasView));
    rows.push_back(Row(IdFilePrintPreview, "Aperçu a&vant impression",
                       "Affiche la carte telle qu'elle sera imprimée\nAperçu avant impression", "",
                       {}, FilePrintPreview, HasView));
    rows.push_back(Row(IdFilePrintSetup, "C&onfiguration de l'impression...",
                       "Change les options de l'imprimante et de l'impression\nConfiguration de "
                       "l'impression",
                       "", {}, FilePrintSetup, nullptr));
    rows.push_back(Row(IdCalibratePrinter, "Ca&librer l'imprimante...",
                       "Imprime une feuille de calibrage et corrige l'échelle de l'imprimante "
                       "d'après les longueurs mesurées\nCalibrer l'imprimante",
                       "", {}, CalibratePrinter, nullptr));
    rows.push_back(Row(IdExportPdf, "Exporter en P&DF...",
                       "Enregistre la carte telle qu'elle s'imprime, à sa taille réelle, dans un "
                       "document PDF\nExporter en PDF",
                       "", {}, ExportPdf, HasView));
}

}  // namespace vemo
