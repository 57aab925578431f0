#pragma once

#include <QColor>
#include <QDialog>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace vemo {

class CanvasPreview;
class SpinEdit;

// "Paramètres du canevas": the density and type of a layer's canvas, and whether the lace is
// rescaled with it. The thread numbers ("Fil N°") set the density; typing a density clears
// that choice. A live preview shows the canvas at true size.
class CCanvasDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr std::array<int, 4> kThreadNumbers{18, 20, 24, 28};

    // type 0 "Fond Torchon", 1 "Fond de Trennes"; the preview draws in canvasColour.
    CCanvasDialog(int density, int type, const QColor& canvasColour = QColor(128, 255, 255),
                  QWidget* parent = nullptr);

    // Results, valid after OK.
    int Density() const { return density_; }
    int Type() const { return type_; }
    bool Rescale() const { return rescale_; }

    // The thread number chosen, or 0 when none is.
    int ThreadNumber() const;

    SpinEdit* DensityField() const { return densityField_; }
    QRadioButton* ThreadNumberButton(int i) const { return threadButtons_.at(i); }
    QRadioButton* TypeButton(int type) const { return typeButtons_.at(type); }
    QCheckBox* RescaleBox() const { return rescaleBox_; }
    CanvasPreview* Preview() const { return preview_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    void ClearThreadNumber();
    void UpdatePreview();

    int density_;
    int type_;
    bool rescale_ = true;
    SpinEdit* densityField_;
    QButtonGroup* threadGroup_;
    std::array<QRadioButton*, 4> threadButtons_{};
    QButtonGroup* typeGroup_;
    std::array<QRadioButton*, 2> typeButtons_{};
    QCheckBox* rescaleBox_;
    CanvasPreview* preview_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
