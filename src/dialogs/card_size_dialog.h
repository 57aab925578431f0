#pragma once

#include <QDialog>

#include "base/geometry.h"

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace vemo {

// "Taille du carton": the page size, shown in centimetres with a format list ("A4", "A3",
// "Personalisé") and the "Portrait"/"Paysage" buttons that swap width and height.
class CCardSizeDialog : public QDialog {
    Q_OBJECT
public:
    enum Format { kA4 = 0, kA3 = 1, kCustom = 2 };

    // page: width and height in document units (0.1 mm).
    explicit CCardSizeDialog(Size page, QWidget* parent = nullptr);

    // Result, valid after OK: width and height in document units, fraction of a unit dropped.
    Size PageSize() const { return page_; }

    // What choosing a format or an orientation button does.
    void ChooseFormat(int format);
    void ChoosePortrait();
    void ChooseLandscape();

    QComboBox* FormatList() const { return formatList_; }
    QDoubleSpinBox* WidthField() const { return widthField_; }
    QDoubleSpinBox* HeightField() const { return heightField_; }
    QRadioButton* PortraitButton() const { return portraitButton_; }
    QRadioButton* LandscapeButton() const { return landscapeButton_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    void Swap();

    Size page_;
    QComboBox* formatList_;
    QDoubleSpinBox* widthField_;
    QDoubleSpinBox* heightField_;
    QRadioButton* portraitButton_;
    QRadioButton* landscapeButton_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
