#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

#include "render/device_context.h"
#include "view/sheet_printer.h"

class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QRectF;
class QSettings;

namespace vemo {

class CMainFrame;

// A printer's corrections live in the settings (group "Calibration"), by printer name: they
// belong to the printer, not to a card.
inline constexpr double kMinCorrection = 0.9;
inline constexpr double kMaxCorrection = 1.1;
// The calibration rulers' length.
inline constexpr double kCalibrationRulerMm = 150.0;

// The name a printer's corrections are kept under: its own, or "Fichier PDF" for a PDF file.
QString PrinterKey(const QPrinter& printer);
PrintCorrection StoredCorrection(QSettings& settings, const QString& printer);
void StoreCorrection(QSettings& settings, const QString& printer, const PrintCorrection& c);
void ForgetCorrection(QSettings& settings, const QString& printer);

// The factor that brings a ruler of `nominalMm` printed `measuredMm` long back to its length;
// empty outside kMinCorrection..kMaxCorrection (a mistyped length rather than a printer).
std::optional<double> CorrectionFromMeasure(double nominalMm, double measuredMm);
// A length as the user types it, with a comma or a point; empty when it is not a number.
std::optional<double> ParseMillimetres(const QString& text);

// The calibration sheet, never corrected: two 150 mm rulers at right angles with a tick every
// millimetre, a 100 mm square, the printer's name and the date.
void PaintCalibrationSheet(QPainter& painter, const QRectF& printable, const DeviceCaps& caps,
                           const QString& printer, const QDate& date);

// "Calibrer l'imprimante": prints, previews or exports the sheet, takes the two measured
// lengths and keeps the corrections of the frame's printer.
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    CalibrationDialog(CMainFrame& frame, QWidget* parent);

    void accept() override;

private:
    void ShowCorrection();
    void PrintSheet(bool preview);
    void ExportSheet();

    CMainFrame& frame_;
    QString printer_;
    QLabel* printerLabel_;
    QLabel* correctionLabel_;
    QLineEdit* horizontal_;
    QLineEdit* vertical_;
};

void CalibratePrinter(CMainFrame& frame);

}  // namespace vemo
