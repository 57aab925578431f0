#pragma once

#include <QDialog>

class QAbstractButton;

namespace vemo {

class SpinEdit;

// The move dialog: a translation in document units, "Déplacement horizontal (X) :" and
// "Déplacement vertical (Y) :", both 0 at opening. The same dialog moves the whole design
// (kPageTitle) or the active layer (kLayerTitle).
class CMoveDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kPageTitle;   // "Déplacer la dentelle sur la page"
    static const QString kLayerTitle;  // "Déplacer la dentelle sur le calque"
    // A move stays within this many units each way (10 m), far beyond any card and far from
    // the 32-bit limit of the coordinates it is added to.
    static constexpr int kLimit = 100000;

    explicit CMoveDialog(const QString& title, QWidget* parent = nullptr);

    // Results, valid after OK.
    int X() const { return x_; }
    int Y() const { return y_; }

    SpinEdit* XField() const { return xField_; }
    SpinEdit* YField() const { return yField_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    int x_ = 0;
    int y_ = 0;
    SpinEdit* xField_;
    SpinEdit* yField_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
