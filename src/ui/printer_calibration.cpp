/*
 * Keeps one scale correction per printer and lets the user measure it. PaintCalibrationSheet draws
 * an uncorrected sheet with two 150 mm rulers. CalibrationDialog prints, previews or exports that
 * sheet, parses the two lengths the user measured on paper with ParseMillimetres, turns each into
 * a factor with CorrectionFromMeasure and stores the pair with StoreCorrection under the key
 * PrinterKey gives. StoredCorrection reads the pair back and discards malformed or out-of-range
 * text, so callers get either a pair within kMinCorrection..kMaxCorrection or PrintCorrection{}.
 * The dialog's printer_ key follows the printer last chosen for the sheet, and every read and
 * write of the correction goes through it.
 */
#include "ui/printer_calibration.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/ok_cancel_buttons.h"
#include "persistence/atomic_file.h"
#include "ui/card_printer.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/print_commands.h"

namespace vemo {

namespace {

constexpr char kGroup[] = "Calibration";
// Every PDF output shares this one key, so all PDF files get the same correction.
constexpr char kPdfPrinter[] = "Fichier PDF";

// Percent-encoding keeps the name as one key under the group, e.g. "Bureau/2" becomes
// "Calibration/Bureau%2F2"; spaces are encoded too.
QString SettingsKey(const QString& printer) {
    // A printer's name may hold '/' or '\', which QSettings reads as groups.
    return QString(kGroup) + "/" + QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

// Four decimals with a French decimal comma, e.g. 1.0101 shows as "1,0101".
QString Factor(double f) {
    return QLocale(QLocale::French).toString(f, 'f', 4);
}

// Draws a 150 mm line from origin along `along`, with a tick each millimetre (151 ticks, 0 to 150)
// pointing along `across`: 5 mm every 10, 3.5 mm every 5, 2 mm otherwise. Every tenth tick after
// the first is labelled in centimetres, so i = 30 prints "3". `mm` is device pixels per
// millimetre, so lengths stay true to the device.
void Ruler(QPainter& p, QPointF origin, QPointF along, QPointF across, double mm) {
    p.drawLine(origin, origin + along * kCalibrationRulerMm * mm);
    for (int i = 0; i <= int(kCalibrationRulerMm); ++i) {
        const double length = i % 10 == 0 ? 5 : i % 5 == 0 ? 3.5 : 2;
        const QPointF at = origin + along * i * mm;
        p.drawLine(at, at + across * length * mm);
        if (i % 10 == 0 && i > 0)
            p.drawText(at + across * 8 * mm - QPointF(2 * mm, -1 * mm), QString::number(i / 10));
    }
}

}  // namespace

QString PrinterKey(const QPrinter& printer) {
    // A printer set to PDF output, or one with no name, counts as the PDF file.
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return QString::fromUtf8(kPdfPrinter);
    return printer.printerName();
}

PrintCorrection StoredCorrection(QSettings& settings, const QString& printer) {
    // The value is "horizontal vertical" separated by one space, as StoreCorrection writes it;
    // anything that does not split into exactly two parts gives PrintCorrection{}.
    const QStringList v = settings.value(SettingsKey(printer)).toString().split(' ');
    PrintCorrection c;
    if (v.size() != 2) return c;
    bool okH = false, okV = false;
    const double h = v[0].toDouble(&okH), vert = v[1].toDouble(&okV);
    // A hand-edited value out of range is ignored rather than trusted.
    if (okH && okV && h >= kMinCorrection && h <= kMaxCorrection && vert >= kMinCorrection &&
        vert <= kMaxCorrection)
        c = {h, vert};
    return c;
}

void StoreCorrection(QSettings& settings, const QString& printer, const PrintCorrection& c) {
    // Six decimals, e.g. "1.010101 0.995000".
    settings.setValue(SettingsKey(printer), QString("%1 %2")
                                                .arg(c.horizontal, 0, 'f', 6)
                                                .arg(c.vertical, 0, 'f', 6));
    // sync writes the change to permanent storage at once instead of whenever QSettings next
    // flushes.
    settings.sync();
}

void ForgetCorrection(QSettings& settings, const QString& printer) {
    settings.remove(SettingsKey(printer));
    settings.sync();
}

std::optional<double> CorrectionFromMeasure(double nominalMm, double measuredMm) {
    // The negated comparison also rejects NaN, which `measuredMm <= 0` would let through.
    if (!(measuredMm > 0) || !std::isfinite(measuredMm)) return std::nullopt;
    // A ruler printed too short gives a factor above 1: 150 measured as 148.5 gives 150 / 148.5 ≈
    // 1.0101. The bounds 0.9..1.1 accept measurements between about 136.4 and 166.7 mm; 130 gives
    // 1.154 and is refused.
    const double f = nominalMm / measuredMm;
    if (f < kMinCorrection || f > kMaxCorrection) return std::nullopt;
    return f;
}

std::optional<double> ParseMillimetres(const QString& text) {
    QString t = text.trimmed();
    // Accepts either decimal separator and an optional "mm": " 148,5 mm " becomes "148.5 " and
    // then 148.5. Negative or zero values pass here and are refused by CorrectionFromMeasure.
    t.replace(',', '.');
    if (t.endsWith("mm")) t.chop(2);
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

void PaintCalibrationSheet(QPainter& p, const QRectF& printable, const DeviceCaps& caps,
                           const QString& printer, const QDate& date) {
    // Pixels per millimetre from the device's width; max(…, 1) keeps a zero size from dividing by
    // zero. At 600 dpi this is about 23.6.
    const double mm = double(caps.horizontalPixels) / std::max(caps.horizontalSizeMm, 1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 0.15 * mm));
    QFont font(QStringLiteral("Liberation Sans"));
    // Text 3 mm high, never below one pixel.
    font.setPixelSize(std::max(1, int(std::lround(3 * mm))));
    p.setFont(font);
    // The rulers' common corner, 15 mm right and 25 mm down from the printable corner; the title
    // sits above it at 10 mm.
    const QPointF o = printable.topLeft() + QPointF(15 * mm, 25 * mm);
    p.drawText(printable.topLeft() + QPointF(15 * mm, 10 * mm),
               QString::fromUtf8("Feuille de calibrage — %1 — %2")
                   .arg(printer, QLocale(QLocale::French).toString(date, "dd/MM/yyyy")));
    Ruler(p, o, {1, 0}, {0, 1}, mm);  // horizontal, ticks downwards
    Ruler(p, o, {0, 1}, {1, 0}, mm);  // vertical, ticks to the right
    // The 100 mm square lies inside the rulers' angle, 25 mm from each.
    p.drawRect(QRectF(o + QPointF(25 * mm, 25 * mm), QSizeF(100 * mm, 100 * mm)));
    p.drawText(o + QPointF(50 * mm, 78 * mm), QString::fromUtf8("carré de 100 mm"));
    // At 162 mm the instructions fall below the 150 mm vertical ruler and its last label.
    p.drawText(o + QPointF(0, 162 * mm),
               QString::fromUtf8("Mesurez les deux règles de 150 mm et reportez leurs longueurs "
                                 "dans « Calibrer l'imprimante »."));
    p.restore();
}

CalibrationDialog::CalibrationDialog(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), printer_(PrinterKey(FramePrinter(frame))) {
    setWindowTitle(QStringLiteral("Calibrer l'imprimante"));
    printerLabel_ = new QLabel(this);
    correctionLabel_ = new QLabel(this);
    auto* print = new QPushButton(QStringLiteral("&Imprimer la feuille de calibrage..."), this);
    auto* preview = new QPushButton(QString::fromUtf8("A&perçu..."), this);
    auto* pdf = new QPushButton(QStringLiteral("Exporter en P&DF..."), this);
    auto* reset = new QPushButton(QString::fromUtf8("&Réinitialiser"), this);
    // No push button may auto-default, so Enter in a length field does not print or reset.
    for (QPushButton* b : {print, preview, pdf, reset}) b->setAutoDefault(false);
    horizontal_ = new QLineEdit(this);
    horizontal_->setObjectName("measuredHorizontal");
    vertical_ = new QLineEdit(this);
    vertical_->setObjectName("measuredVertical");

    auto* sheet = new QHBoxLayout;
    sheet->addWidget(print);
    sheet->addWidget(preview);
    sheet->addWidget(pdf);
    auto* measured = new QGroupBox(QString::fromUtf8("Longueurs mesurées des règles de 150 mm"));
    auto* form = new QFormLayout(measured);
    form->addRow(QString::fromUtf8("Règle &horizontale (mm) :"), horizontal_);
    form->addRow(QString::fromUtf8("Règle &verticale (mm) :"), vertical_);
    auto* current = new QHBoxLayout;
    current->addWidget(correctionLabel_, 1);
    current->addWidget(reset);
    auto* body = new QVBoxLayout;
    body->addWidget(printerLabel_);
    body->addLayout(sheet);
    body->addWidget(measured);
    body->addLayout(current);
    LayOutWithOkCancel(this, body);

    connect(print, &QPushButton::clicked, this, [this] { PrintSheet(false); });
    connect(preview, &QPushButton::clicked, this, [this] { PrintSheet(true); });
    connect(pdf, &QPushButton::clicked, this, [this] { ExportSheet(); });
    connect(reset, &QPushButton::clicked, this, [this] {
        // Removes the stored pair; the label then shows "Aucune correction." because
        // StoredCorrection falls back to PrintCorrection{}.
        ForgetCorrection(frame_.Settings(), printer_);
        ShowCorrection();
    });
    ShowCorrection();
}

void CalibrationDialog::ShowCorrection() {
    printerLabel_->setText(QString::fromUtf8("Imprimante : %1").arg(printer_));
    const PrintCorrection c = StoredCorrection(frame_.Settings(), printer_);
    // A stored pair equal to PrintCorrection{} is shown as no correction at all.
    correctionLabel_->setText(c == PrintCorrection{}
                                  ? QStringLiteral("Aucune correction.")
                                  : QString::fromUtf8("Correction : horizontale %1, verticale %2.")
                                        .arg(Factor(c.horizontal), Factor(c.vertical)));
}

void CalibrationDialog::PrintSheet(bool preview) {
    QPrinter& printer = FramePrinter(frame_);
    const auto paint = [this](QPrinter* target) {
        // Not full page: the painter's origin is the printable area's corner and width()/height()
        // are that area, which PaintCalibrationSheet takes as `printable`.
        target->setFullPage(false);
        QPainter painter;
        // If the printer cannot be opened nothing is drawn; the painter ends the page when it goes
        // out of scope.
        if (!painter.begin(target)) return;
        PaintCalibrationSheet(painter, QRectF(0, 0, target->width(), target->height()),
                              PrinterCaps(*target), PrinterKey(*target), QDate::currentDate());
    };
    if (preview) {
        QPrintPreviewDialog dialog(&printer, this);
        dialog.setWindowTitle(QString::fromUtf8("Aperçu de la feuille de calibrage"));
        // The preview calls `paint` with its own preview printer whenever it redraws; Run's result
        // is ignored because printing from the preview happens inside it.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, paint);
        PrintPrompts::Current().Run(dialog);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Impression de la feuille de calibrage"));
        // Cancelling the print dialog leaves printer_ as it was.
        if (PrintPrompts::Current().Run(dialog) != QDialog::Accepted) return;
        paint(&printer);
    }
    // The sheet went to the printer chosen there: the lengths measured are that printer's.
    printer_ = PrinterKey(printer);
    ShowCorrection();
}

void CalibrationDialog::ExportSheet() {
    QString path = PrintPrompts::Current().PdfFileName(this, QStringLiteral("calibrage.pdf"));
    if (path.isEmpty()) return;
    // A name with no suffix gets ".pdf", e.g. "feuille" becomes "feuille.pdf"; "a.txt" is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        constexpr int kDpi = 600;
        pdf.setResolution(kDpi);
        pdf.setCreator(QStringLiteral("Vemo"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter(&pdf);
        PaintCalibrationSheet(painter, QRectF(0, 0, pdf.width(), pdf.height()),
                              {kDpi * 100, kDpi * 100, 2540, 2540, kDpi, kDpi}, printer_,
                              QDate::currentDate());
    }
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    // A nonzero result is treated as failure and reported; the dialog stays open either way.
    if (WriteFileAtomically(QFile::encodeName(path).toStdString(), data) != 0)
        MessageSink::Current().Warn(
            this, QString::fromUtf8("Impossible d'écrire le fichier « %1 ».").arg(path));
}

void CalibrationDialog::accept() {
    // Starting from the stored pair lets an empty field keep that direction's factor, e.g. "148,5"
    // and an empty vertical field changes only the horizontal factor to about 1.0101.
    PrintCorrection c = StoredCorrection(frame_.Settings(), printer_);
    bool changed = false;
    const std::pair<QLineEdit*, double*> fields[2] = {{horizontal_, &c.horizontal},
                                                      {vertical_, &c.vertical}};
    for (const auto& [edit, factor] : fields) {
        if (edit->text().trimmed().isEmpty()) continue;  // that direction stays as it was
        const auto measured = ParseMillimetres(edit->text());
        const auto f = measured ? CorrectionFromMeasure(kCalibrationRulerMm, *measured)
                                : std::nullopt;
        // One bad field stops the whole accept: nothing is stored, not even a valid field already
        // read, and the dialog stays open with the bad text selected. The message gives the
        // accepted range, 136,4 to 166,7 mm.
        if (!f) {
            MessageSink::Current().Warn(
                this, QString::fromUtf8("La longueur « %1 » ne convient pas : une règle de 150 mm "
                                        "imprimée mesure entre %2 et %3 mm. Vérifiez la mesure.")
                          .arg(edit->text().trimmed(),
                               QLocale(QLocale::French).toString(
                                   kCalibrationRulerMm / kMaxCorrection, 'f', 1),
                               QLocale(QLocale::French).toString(
                                   kCalibrationRulerMm / kMinCorrection, 'f', 1)));
            edit->setFocus();
            edit->selectAll();
            return;
        }
        *factor = *f;
        changed = true;
    }
    // Nothing is written when both fields are empty.
    if (changed) StoreCorrection(frame_.Settings(), printer_, c);
    QDialog::accept();
}

void CalibratePrinter(CMainFrame& frame) {
    CalibrationDialog dialog(frame, &frame);
    // Runs through PrintPrompts so tests can work the dialog; the result is not needed because
    // accept() has already stored any change.
    PrintPrompts::Current().Run(dialog);
}

}  // namespace vemo
