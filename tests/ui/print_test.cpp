// Printing, print preview and PDF export, driven through the editor's commands offscreen. Jobs
// go to QPrinter's PDF output, which pdftoppm turns back into pixels at 254 dpi: one pixel per
// document unit, so a card position (x, y) is the pixel (x, -y) plus the printer's margin.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>

#include "app/vemo_app.h"
#include "io/document_file.h"
#include "model/document.h"
#include "model/thread.h"
#include "ui/card_printer.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/print_commands.h"
#include "ui/print_dialog.h"
#include "ui/printer_calibration.h"
#include "ui_test_support.h"
#include "view/vemo_view.h"

using namespace vemo;

namespace {

// Works each dialog with `run` instead of showing it; answers the PDF name with `pdfName`.
class ScriptedPrompts : public PrintPrompts {
public:
    int Run(QDialog& dialog) override {
        ++runs;
        return run ? run(dialog) : QDialog::Rejected;
    }
    QString PdfFileName(QWidget*, const QString& offered) override {
        suggested = offered;
        return pdfName;
    }
    std::function<int(QDialog&)> run;
    QString pdfName;
    QString suggested;
    int runs = 0;
};

template <typename Button>
void Click(QWidget& dialog, const QString& text) {
    for (Button* b : dialog.findChildren<Button*>())
        if (b->text() == text) return b->click();
    QFAIL(qPrintable("no button " + text));
}

void ToPdf(QPrinter& printer, const QString& path, QPageSize::PageSizeId size = QPageSize::A4) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(size));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// The printable area's top-left corner in pixels at 254 dpi. The PDF engine puts it at whole
// points: 28 pt for a margin of 10 mm.
QPointF PrintOrigin(const QPrinter& printer) {
    return QPointF(printer.pageLayout().paintRectPoints().topLeft()) * 254.0 / 72.0;
}

// The pixel holding the card point (x, y) printed from `origin`.
QPoint At(QPointF origin, int x, int y) {
    return QPoint(int(std::floor(origin.x() + x)), int(std::floor(origin.y() - y)));
}

bool HavePoppler() {
    return !QStandardPaths::findExecutable("pdftoppm").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

QImage Rasterise(const QString& pdf) {
    const QString out = pdf + "-page";
    QProcess::execute("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, out});
    return QImage(out + ".png").convertToFormat(QImage::Format_RGB32);
}

QString PdfInfo(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool IsDark(QRgb c) {
    return qGray(c) < 80;
}

// The centre of the dark pixels within `radius` of `around`; (-1, -1) when there are none.
QPointF DarkCentre(const QImage& page, QPoint around, int radius) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = around.y() - radius; y <= around.y() + radius; ++y)
        for (int x = around.x() - radius; x <= around.x() + radius; ++x)
            if (page.valid(x, y) && IsDark(page.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// Any pixel of the canvas colour (128, 255, 255), blended with the paper, in `area`.
bool HasCanvasTint(const QImage& page, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = page.pixel(x, y);
            if (qRed(c) < 235 && qGreen(c) > 240 && qBlue(c) > 240) return true;
        }
    return false;
}

// Two layers on an A4 card. Layer 1, active once opened: a thread at y = -1500 from x = 300 to
// 1300 (10 cm), a Torchon canvas of density 50. Layer 2: a thread at x = 1000 from y = -400 to
// -2600.
void WriteTwoLayerCard(const QString& path) {
    CVemoDoc doc;
    doc.SetTitle("");
    auto a = std::make_unique<CVemoThread>(2);
    a->AddPins({CPin(300, -1500, 0, 0, false), CPin(1300, -1500, 0, 0, false)});
    doc.Layer(0).AddThread(std::move(a));
    QVERIFY(doc.AppendLayer(std::make_unique<CLayer>(2100, 2970)));
    auto b = std::make_unique<CVemoThread>(2);
    b->AddPins({CPin(1000, -400, 0, 0, false), CPin(1000, -2600, 0, 0, false)});
    doc.Layer(1).AddThread(std::move(b));
    doc.RebuildDerivedMarks();
    QVERIFY(SaveDocument(doc, path.toStdString()).ok());
}

}  // namespace

class PrintTest : public QObject, EditorSession {
    Q_OBJECT

private:
    ScriptedPrompts prompts_;

    // The editor with `card` open, its window not waited for.
    CMainFrame* StartWith(const QString& card) {
        app_ = std::make_unique<CVemoApp>(SettingsFile());
        if (!app_->InitInstance({"vemo", "--no-splash", card})) return nullptr;
        return app_->MainFrame();
    }

private slots:
    void init() {
        QVERIFY(OpenSession());
        prompts_ = ScriptedPrompts();
        PrintPrompts::Install(&prompts_);
    }
    void cleanup() {
        CloseSession();
        PrintPrompts::Install(nullptr);
    }

    void dialogButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("all");
        QTest::newRow("Imprimer tout") << "Imprimer tout" << true;
        QTest::newRow("par défaut")
            << QString::fromUtf8("Options d'impression par défaut") << false;
    }
    // Each button sets its whole set, whatever the boxes showed before.
    void dialogButtons() {
        QFETCH(QString, button);
        QFETCH(bool, all);
        QPrinter printer;
        PrintOptions start;
        start.activeLayerOnly = 1;
        start.printFillers = start.printTallies = start.printThreads = false;
        start.printCanvas = !all;
        start.printPatterns = !all;
        CPrintVemoDlg dialog(&printer, start, nullptr);
        QCOMPARE(dialog.Options(), start);
        bool hasTab = false;
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                hasTab |= tabs->tabText(i) == QString::fromUtf8("Eléments à imprimer");
        QVERIFY(hasTab);
        QVERIFY(dialog.ElementsTab()->isVisibleTo(&dialog));  // open, not behind "Options >>"
        Click<QPushButton>(dialog, button);
        PrintOptions expected;  // all layers; fillers, tallies, threads; canvas, patterns below
        expected.printCanvas = expected.printPatterns = all;
        QCOMPARE(dialog.Options(), expected);
        for (const char* box :
             {"Cor&des", "&Remplissages", "Points d'&esprit", "&Motifs", "Cane&vas"}) {
            bool found = false;
            for (QCheckBox* b : dialog.findChildren<QCheckBox*>()) found |= b->text() == box;
            QVERIFY2(found, box);
        }
    }

    // Print with "Imprimer tout" at zoom 800 %; a cancelled dialog changes nothing; the preview
    // then draws with the options of that print, and the next dialog opens with them.
    void printCancelThenPreview() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        const QString card = Path("two.vemo");
        WriteTwoLayerCard(card);
        CMainFrame* f = StartWith(card);
        QVERIFY(f);
        CVemoView* view = f->ActiveView();
        view->SetZoomIndex(8);
        QApplication::processEvents();
        const int paints = view->CardPaintCount();

        ToPdf(FramePrinter(*f), Path("printed.pdf"));
        const QPointF o = PrintOrigin(FramePrinter(*f));
        prompts_.run = [](QDialog& d) {
            auto* dialog = qobject_cast<CPrintVemoDlg*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            Click<QPushButton>(d, "Imprimer tout");
            return int(QDialog::Accepted);
        };
        TriggerEnabled(IdFilePrint);
        QCOMPARE(view->Print(), CPrintVemoDlg::PrintAllOptions());
        QCOMPARE(view->ZoomIndex(), 8);
        QVERIFY(!view->IsPrinting());
        QVERIFY(view->PendingCardRegion().isEmpty());  // the screen is not redrawn for a job
        QApplication::processEvents();
        QCOMPARE(view->CardPaintCount(), paints);

        const QImage printed = Rasterise(Path("printed.pdf"));
        QVERIFY(!printed.isNull());
        QVERIFY(qAbs(printed.width() - 2100) <= 1 && qAbs(printed.height() - 2970) <= 1);
        // Both layers, at true size from the printable area's corner, whatever the zoom.
        QVERIFY(IsDark(printed.pixel(At(o, 1000, -2000))));
        for (const int x : {300, 1300}) {  // the pins 10 cm apart, 1000 pixels apart
            QVERIFY(IsDark(printed.pixel(At(o, x, -1500))));
            QCOMPARE(printed.pixel(At(o, x, -1500) + QPoint(0, 4)), qRgb(255, 255, 255));
        }
        QVERIFY(IsDark(printed.pixel(At(o, 700, -1500))));
        QVERIFY(HasCanvasTint(printed, QRect(At(o, 200, -700), QSize(40, 40))));

        // Cancelled after choosing other options: nothing printed, the options stay.
        ToPdf(FramePrinter(*f), Path("cancelled.pdf"));
        PrintOptions shownAtOpen;
        prompts_.run = [&shownAtOpen](QDialog& d) {
            if (auto* dialog = qobject_cast<CPrintVemoDlg*>(&d)) shownAtOpen = dialog->Options();
            Click<QPushButton>(d, QString::fromUtf8("Options d'impression par défaut"));
            Click<QRadioButton>(d, "Calque &actif");
            return int(QDialog::Rejected);
        };
        TriggerEnabled(IdFilePrint);
        QCOMPARE(shownAtOpen, CPrintVemoDlg::PrintAllOptions());
        QCOMPARE(view->Print(), CPrintVemoDlg::PrintAllOptions());
        QVERIFY(!QFile::exists(Path("cancelled.pdf")));

        // The preview's job, on a printer of our own: the options of the print above.
        QPrinter target(QPrinter::HighResolution);
        ToPdf(target, Path("preview.pdf"));
        int previewPages = 0;
        prompts_.run = [&target, &previewPages](QDialog& d) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            if (!preview) return int(QDialog::Rejected);
            emit preview->paintRequested(&target);
            // Shown, the dialog draws its own page through the same job.
            preview->show();
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            (void)QTest::qWaitFor([widget] { return widget && widget->pageCount() > 0; });
            previewPages = widget ? widget->pageCount() : -1;
            preview->close();
            return int(QDialog::Accepted);
        };
        TriggerEnabled(IdFilePrintPreview);
        QCOMPARE(previewPages, 1);
        const QImage previewed = Rasterise(Path("preview.pdf"));
        QVERIFY(!previewed.isNull());
        QVERIFY(IsDark(previewed.pixel(At(o, 700, -1500))));
        QVERIFY(HasCanvasTint(previewed, QRect(At(o, 200, -700), QSize(40, 40))));
        QCOMPARE(view->ZoomIndex(), 8);
        QVERIFY(sink_.messages.isEmpty());
    }

    // A new view's options: threads of every layer, no canvas; "Calque actif" drops layer 2.
    void activeLayerOnlyDropsTheOtherLayers() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        WriteTwoLayerCard(Path("two.vemo"));
        CMainFrame* f = StartWith(Path("two.vemo"));
        QVERIFY(f);
        CVemoView* view = f->ActiveView();
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, Path("default.pdf"));
        const QPointF o = PrintOrigin(printer);
        QVERIFY(PrintView(*view, printer));
        const QImage byDefault = Rasterise(Path("default.pdf"));
        QVERIFY(IsDark(byDefault.pixel(At(o, 700, -1500))));
        QVERIFY(IsDark(byDefault.pixel(At(o, 1000, -2000))));
        QVERIFY(!HasCanvasTint(byDefault, QRect(At(o, 200, -700), QSize(40, 40))));

        view->Print().activeLayerOnly = 1;
        ToPdf(printer, Path("active.pdf"));
        QVERIFY(PrintView(*view, printer));
        const QImage active = Rasterise(Path("active.pdf"));
        QVERIFY(IsDark(active.pixel(At(o, 700, -1500))));
        QCOMPARE(active.pixel(At(o, 1000, -2000)), qRgb(255, 255, 255));
    }

    // An A3 card on an A4 printer with 10 mm margins: cut at the printable area, not scaled.
    void a3CardOnA4PrinterIsCut() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        {
            CVemoDoc doc;
            doc.SetTitle("");
            doc.SetPageSize({2970, 4200});
            auto t = std::make_unique<CVemoThread>(2);
            // (1800, -2600) prints inside the printable area (about 2000 x 2870 pixels from the
            // corner of the paper); the thread runs on past its right edge; (1950, -1000) would
            // print in the margin.
            t->AddPins({CPin(1800, -2600, 0, 0, false), CPin(2500, -2600, 0, 0, false),
                        CPin(1950, -1000, 0, 0, false)});
            doc.Layer(0).AddThread(std::move(t));
            doc.RebuildDerivedMarks();
            QVERIFY(SaveDocument(doc, Path("a3.vemo").toStdString()).ok());
        }
        CMainFrame* f = StartWith(Path("a3.vemo"));
        QVERIFY(f);
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, Path("a3.pdf"));
        QVERIFY(PrintView(*f->ActiveView(), printer));
        QVERIFY(PdfInfo(Path("a3.pdf")).contains(QRegularExpression("Pages: +1\\n")));
        const QImage page = Rasterise(Path("a3.pdf"));
        QVERIFY(qAbs(page.width() - 2100) <= 1 && qAbs(page.height() - 2970) <= 1);
        const QPointF o = PrintOrigin(printer);
        const int edge =
            int(std::ceil(o.x() + printer.pageLayout().paintRectPoints().width() * 254.0 / 72.0));
        const QPoint pin = At(o, 1800, -2600);
        QVERIFY(IsDark(page.pixel(pin)));                               // the pin's dot
        QCOMPARE(page.pixel(pin + QPoint(4, 0)), qRgb(255, 255, 255));  // inside its white disc
        QVERIFY(IsDark(page.pixel(edge - 10, pin.y())));                // the thread, to the edge
        for (int x = edge + 1; x < page.width(); x += 4)
            QCOMPARE(page.pixel(x, pin.y()), qRgb(255, 255, 255));
        const QPoint cut = At(o, 1950, -1000);  // in the margin
        QVERIFY(cut.x() > edge + 10);
        for (int x = cut.x() - 10; x <= cut.x() + 10; ++x)
            QCOMPARE(page.pixel(x, cut.y()), qRgb(255, 255, 255));
    }

    // A landscape card prints and previews on a landscape page, as its PDF export does, unless
    // the page setup chose portrait for it; printing to a file offers the card's name beside it.
    void landscapeCardPrintsLandscape() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        {
            CVemoDoc doc;
            doc.SetTitle("");
            doc.SetPageSize({2970, 2100});
            auto t = std::make_unique<CVemoThread>(2);
            // (2700, -1000) lies beyond a portrait A4's printable width.
            t->AddPins({CPin(300, -1000, 0, 0, false), CPin(2700, -1000, 0, 0, false)});
            doc.Layer(0).AddThread(std::move(t));
            doc.RebuildDerivedMarks();
            QVERIFY(SaveDocument(doc, Path("land.vemo").toStdString()).ok());
        }
        CMainFrame* f = StartWith(Path("land.vemo"));
        QVERIFY(f);
        QPrinter& printer = FramePrinter(*f);
        ToPdf(printer, Path("land-printed.pdf"));  // portrait
        QString offered;
        QPageLayout::Orientation inDialog = QPageLayout::Portrait;
        prompts_.run = [&](QDialog& d) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&d))
                inDialog = preview->printer()->pageLayout().orientation();
            if (auto* setup = qobject_cast<QPageSetupDialog*>(&d)) {
                setup->printer()->setPageOrientation(QPageLayout::Portrait);
                return int(QDialog::Accepted);
            }
            auto* dialog = qobject_cast<CPrintVemoDlg*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            inDialog = dialog->printer()->pageLayout().orientation();
            if (auto* file = d.findChild<QLineEdit*>("filename")) offered = file->text();
            return int(QDialog::Accepted);
        };
        TriggerEnabled(IdFilePrint);
        QCOMPARE(offered, Path("land.pdf"));
        QCOMPARE(inDialog, QPageLayout::Landscape);
        const QImage page = Rasterise(Path("land-printed.pdf"));
        QVERIFY(qAbs(page.width() - 2970) <= 1 && qAbs(page.height() - 2100) <= 1);
        const QPointF o = PrintOrigin(printer);
        QVERIFY(IsDark(page.pixel(At(o, 2700, -1000))));
        QCOMPARE(page.pixel(At(o, 2700, -1000) + QPoint(4, 0)), qRgb(255, 255, 255));

        inDialog = QPageLayout::Portrait;
        TriggerEnabled(IdFilePrintPreview);
        QCOMPARE(inDialog, QPageLayout::Landscape);

        // Portrait chosen in the page setup stays for this card's jobs.
        TriggerEnabled(IdFilePrintSetup);
        QCOMPARE(f->ActiveView()->Print().orientation, PrintOrientation::Portrait);
        TriggerEnabled(IdFilePrint);
        QCOMPARE(inDialog, QPageLayout::Portrait);
        QVERIFY(sink_.messages.isEmpty());
    }

    // A printer that stretches is corrected: with 0.992 across and 1.006 down, pins 100 mm
    // apart print 99.2 mm and 100.6 mm apart.
    void printerCorrectionScalesTheJob() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        {
            CVemoDoc doc;
            doc.SetTitle("");
            for (const Point p : {Point{300, -300}, Point{1300, -300}, Point{300, -1300}})
                doc.Layer(0)
                    .AddThread(std::make_unique<CVemoThread>(2))
                    ->AddPin(CPin(p.x, p.y, 0, 0, false));
            doc.RebuildDerivedMarks();
            QVERIFY(SaveDocument(doc, Path("dots.vemo").toStdString()).ok());
        }
        CMainFrame* f = StartWith(Path("dots.vemo"));
        QVERIFY(f);
        QPrinter& printer = FramePrinter(*f);
        ToPdf(printer, Path("corrected.pdf"));
        StoreCorrection(f->Settings(), PrinterKey(printer), {0.992, 1.006});
        QCOMPARE(StoredCorrection(f->Settings(), PrinterKey(printer)),
                 (PrintCorrection{0.992, 1.006}));
        prompts_.run = [](QDialog&) { return int(QDialog::Accepted); };
        TriggerEnabled(IdFilePrint);
        QVERIFY(sink_.messages.isEmpty());
        const QImage page = Rasterise(Path("corrected.pdf"));
        const QPointF o = PrintOrigin(printer);
        const auto dot = [&](double x, double y) {
            return DarkCentre(page, At(o, int(x), int(y)), 20);
        };
        const QPointF a = dot(300 * 0.992, -300 * 1.006), b = dot(1300 * 0.992, -300 * 1.006),
                      c = dot(300 * 0.992, -1300 * 1.006);
        for (const QPointF& p : {a, b, c}) QVERIFY(p.x() >= 0);
        QVERIFY2(qAbs(b.x() - a.x() - 992) <= 1.0, qPrintable(QString::number(b.x() - a.x())));
        QVERIFY2(qAbs(c.y() - a.y() - 1006) <= 1.0, qPrintable(QString::number(c.y() - a.y())));
    }

    // The calibration dialog keeps the factors from two measured lengths; a length that gives
    // a factor outside 0.9..1.1 is refused with a message and nothing is kept.
    void calibrationKeepsTheMeasuredCorrections() {
        WriteTwoLayerCard(Path("two.vemo"));
        CMainFrame* f = StartWith(Path("two.vemo"));
        QVERIFY(f);
        ToPdf(FramePrinter(*f), Path("unused.pdf"));
        const QString printer = PrinterKey(FramePrinter(*f));
        int accepted = -1;
        prompts_.run = [&accepted](QDialog& d) {
            auto* dialog = qobject_cast<CalibrationDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            auto* h = d.findChild<QLineEdit*>("measuredHorizontal");
            auto* v = d.findChild<QLineEdit*>("measuredVertical");
            h->setText("151,2");
            v->setText("120");  // 1.25: a mistyped length
            dialog->accept();
            accepted = dialog->result();
            if (accepted == QDialog::Accepted) return accepted;
            v->setText("149.1 mm");
            dialog->accept();
            return dialog->result();
        };
        TriggerEnabled(IdCalibratePrinter);
        QCOMPARE(accepted, int(QDialog::Rejected));
        QCOMPARE(sink_.messages.size(), 1);
        QVERIFY(sink_.messages[0].contains("120"));
        const PrintCorrection kept = StoredCorrection(f->Settings(), printer);
        QVERIFY(qAbs(kept.horizontal - 150 / 151.2) < 1e-6);
        QVERIFY(qAbs(kept.vertical - 150 / 149.1) < 1e-6);

        // "Réinitialiser" forgets them.
        prompts_.run = [](QDialog& d) {
            if (!qobject_cast<CalibrationDialog*>(&d)) return int(QDialog::Rejected);
            Click<QPushButton>(d, QString::fromUtf8("&Réinitialiser"));
            return int(QDialog::Rejected);
        };
        TriggerEnabled(IdCalibratePrinter);
        QCOMPARE(StoredCorrection(f->Settings(), printer), PrintCorrection{});

        const struct {
            double measured;
            bool kept;
        } cases[] = {{150, true},    {136.4, true}, {136.3, false}, {166.6, true},
                     {166.7, false}, {0, false},    {-150, false}};
        for (const auto& c : cases)
            QCOMPARE(CorrectionFromMeasure(150, c.measured).has_value(), c.kept);
        QCOMPARE(ParseMillimetres("149,5 mm").value_or(0), 149.5);
        QVERIFY(!ParseMillimetres("cent").has_value());
    }

    // The calibration sheet as a PDF: its square measures 100 mm across.
    void calibrationSheetSquareIsTrueSize() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        WriteTwoLayerCard(Path("two.vemo"));
        CMainFrame* f = StartWith(Path("two.vemo"));
        QVERIFY(f);
        prompts_.pdfName = Path("calibrage.pdf");
        prompts_.run = [](QDialog& d) {
            if (!qobject_cast<CalibrationDialog*>(&d)) return int(QDialog::Rejected);
            Click<QPushButton>(d, "Exporter en P&DF...");
            return int(QDialog::Rejected);
        };
        TriggerEnabled(IdCalibratePrinter);
        const QImage page = Rasterise(Path("calibrage.pdf"));
        QVERIFY(!page.isNull());
        // 10 mm of margin (28 pt), 15 mm and 25 mm to the rulers' corner, 25 mm more to the
        // square: its middle row is near y = 99 + 250 + 250 + 500.
        const int row = 99 + 250 + 250 + 500;
        QList<int> edges;
        for (int x = 330; x < 1700; ++x)
            if (IsDark(page.pixel(x, row)) && !IsDark(page.pixel(x - 1, row))) edges << x;
        QCOMPARE(edges.size(), 2);
        QVERIFY2(qAbs(edges[1] - edges[0] - 1000) <= 1,
                 qPrintable(QString::number(edges[1] - edges[0])));
    }

    // "Assembler sur plusieurs feuilles": an A3 card on A4 prints and previews four sheets; an
    // overlap beyond half a sheet is refused before anything is printed.
    void tiledJobPrintsEverySheet() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        {
            CVemoDoc doc;
            doc.SetPageSize({2970, 4200});
            doc.Layer(0)
                .AddThread(std::make_unique<CVemoThread>(2))
                ->AddPin(CPin(1500, -2000, 0, 0, false));
            doc.RebuildDerivedMarks();
            QVERIFY(SaveDocument(doc, Path("a3.vemo").toStdString()).ok());
        }
        CMainFrame* f = StartWith(Path("a3.vemo"));
        QVERIFY(f);
        ToPdf(FramePrinter(*f), Path("tiled.pdf"));
        int overlapShown = -1;
        prompts_.run = [&overlapShown](QDialog& d) {
            if (!qobject_cast<CPrintVemoDlg*>(&d)) return int(QDialog::Rejected);
            auto* spin = d.findChild<QSpinBox*>("overlapMm");
            overlapShown = spin ? spin->value() : -1;
            Click<QCheckBox>(d, "Assembler sur &plusieurs feuilles");
            Click<QCheckBox>(d, QString::fromUtf8("Règle de &contrôle"));
            return int(QDialog::Accepted);
        };
        TriggerEnabled(IdFilePrint);
        QCOMPARE(overlapShown, 10);
        QVERIFY(f->ActiveView()->Print().tileSheets);
        QVERIFY(f->ActiveView()->Print().controlRuler);
        QVERIFY2(PdfInfo(Path("tiled.pdf")).contains(QRegularExpression("Pages: +4\\n")),
                 qPrintable(PdfInfo(Path("tiled.pdf"))));

        int previewPages = 0;
        prompts_.run = [&previewPages](QDialog& d) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            if (!preview) return int(QDialog::Rejected);
            preview->show();
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            (void)QTest::qWaitFor([widget] { return widget && widget->pageCount() > 0; });
            previewPages = widget ? widget->pageCount() : -1;
            preview->close();
            return int(QDialog::Accepted);
        };
        TriggerEnabled(IdFilePrintPreview);
        QCOMPARE(previewPages, 4);

        QFile::remove(Path("tiled.pdf"));
        f->ActiveView()->Print().overlapMm = 50;  // the dialog's limit
        QPrinter small(QPrinter::HighResolution);
        ToPdf(small, Path("small.pdf"), QPageSize::A6);  // 105 mm less margins: under 100 mm
        std::string error;
        QVERIFY(!PrintView(*f->ActiveView(), small, {}, &error));
        QVERIFY(QString::fromStdString(error).contains("recouvrement", Qt::CaseInsensitive));
        QVERIFY(!QFile::exists(Path("small.pdf")));
    }

    // The PDF of an A4 card is one page of 210 x 297 mm; its pin marks are where the card puts
    // them, so the 10 cm between the first thread's pins measure 10 cm.
    void exportPdfOfAnA4Card() {
        if (!HavePoppler()) QSKIP("pdftoppm and pdfinfo (poppler-utils) are not installed");
        WriteTwoLayerCard(Path("a4.vemo"));
        CMainFrame* f = StartWith(Path("a4.vemo"));
        QVERIFY(f);
        f->ActiveView()->SetZoomIndex(2);
        prompts_.pdfName = Path("exported");  // no suffix: .pdf is added
        TriggerEnabled(IdExportPdf);
        QCOMPARE(prompts_.suggested, Path("a4.pdf"));
        QVERIFY(sink_.messages.isEmpty());
        const QString info = PdfInfo(Path("exported.pdf"));
        QVERIFY2(info.contains(QRegularExpression("Pages: +1\\n")), qPrintable(info));
        const auto size = QRegularExpression("Page size: +([0-9.]+) x ([0-9.]+) pts").match(info);
        QVERIFY(size.hasMatch());
        QVERIFY(qAbs(size.captured(1).toDouble() * 25.4 / 72 - 210) < 0.2);
        QVERIFY(qAbs(size.captured(2).toDouble() * 25.4 / 72 - 297) < 0.2);

        const QImage page = Rasterise(Path("exported.pdf"));
        for (const QPoint pin :
             {QPoint(300, 1500), QPoint(1300, 1500), QPoint(1000, 400), QPoint(1000, 2600)}) {
            QVERIFY2(IsDark(page.pixel(pin)),
                     qPrintable(QString("%1,%2").arg(pin.x()).arg(pin.y())));
            QCOMPARE(page.pixel(pin + QPoint(4, 0)), qRgb(255, 255, 255));
            QCOMPARE(page.pixel(pin - QPoint(0, 4)), qRgb(255, 255, 255));
        }
        // With the window's print options: no canvas by default, the canvas once chosen.
        const QRect canvasArea(200, 700, 40, 40);
        QVERIFY(!HasCanvasTint(page, canvasArea));
        f->ActiveView()->Print().printCanvas = true;
        prompts_.pdfName = Path("canvas.pdf");
        TriggerEnabled(IdExportPdf);
        QVERIFY(HasCanvasTint(Rasterise(Path("canvas.pdf")), canvasArea));
    }

    void exportPdfThatCannotBeWrittenSaysSo() {
        WriteTwoLayerCard(Path("a4.vemo"));
        CMainFrame* f = StartWith(Path("a4.vemo"));
        QVERIFY(f);
        prompts_.pdfName = Path("missing-folder/card.pdf");
        TriggerEnabled(IdExportPdf);
        QCOMPARE(
            sink_.messages,
            QStringList(
                QString::fromUtf8("Impossible d'écrire le fichier « %1 ».").arg(prompts_.pdfName)));
        QVERIFY(!QFile::exists(prompts_.pdfName));
    }

    void printFromTheCommandLine_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("card") << "cmd.vemo" << 0 << true;
        QTest::newRow("not a card") << "garbage.vemo" << 2 << false;
        QTest::newRow("missing") << "none.vemo" << 2 << false;
    }
    // No printer on this machine: the card becomes a PDF beside its file, and stderr says so.
    void printFromTheCommandLine() {
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
        QFETCH(QString, card);
        QFETCH(int, status);
        QFETCH(bool, pdf);
        WriteTwoLayerCard(Path("cmd.vemo"));
        QFile garbage(Path("garbage.vemo"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a card");
        garbage.close();
        const QString pdfPath = Path(QString(card).replace(".vemo", ".pdf"));
        QFile::remove(pdfPath);

        QProcess vemo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", Path("config"));
        vemo.setProcessEnvironment(env);
        vemo.start(VEMO_EDITOR, {"--print", Path(card)});
        QVERIFY(vemo.waitForFinished(60000));
        const QString err = QString::fromUtf8(vemo.readAllStandardError());
        QCOMPARE(vemo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vemo.exitCode(), status);
        QCOMPARE(QFile::exists(pdfPath), pdf);
        if (pdf) {
            QVERIFY2(err.contains(pdfPath), qPrintable(err));
            QFile out(pdfPath);
            QVERIFY(out.open(QIODevice::ReadOnly));
            QVERIFY(out.read(5) == "%PDF-");
        } else {
            QVERIFY(!err.trimmed().isEmpty());
        }
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
