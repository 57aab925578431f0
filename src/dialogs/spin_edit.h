#pragma once

#include <QSpinBox>

namespace vemo {

// An integer field with an optional up-down control. Typing takes any integer, so that a value
// outside the allowed range reaches Validate() on OK and is refused with a message; the arrows
// only move within the spin range.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    // Without arrows when spinMin > spinMax (a plain integer field).
    SpinEdit(int value, int spinMin, int spinMax, QWidget* parent = nullptr);

    // False, with a French message and the text selected, when the field holds no integer or
    // one outside [lo, hi].
    bool Validate(int lo, int hi);
    // The text line, for user edits (textEdited) that programmatic changes do not raise.
    QLineEdit* Edit() const { return lineEdit(); }
    bool HasSpin() const { return spinMin_ <= spinMax_; }

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int Narrowing() const;  // pixels the full int range widens the hint by

    int spinMin_;
    int spinMax_;
};

}  // namespace vemo
