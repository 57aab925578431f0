#pragma once

#include <QDialog>
#include <array>

#include "model/pin.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace vemo {

class SpinEdit;

// "Epingle": the type, distance, hidden and masked values of one pin. The dialog works on
// copies; the caller reads the results after OK and applies them (ApplyTo).
class CPinDialog : public QDialog {
    Q_OBJECT
public:
    // type -1 (or any value that is not 0..8) leaves every type button clear.
    CPinDialog(int type, int distance, bool hidden, bool masked, QWidget* parent = nullptr);
    // Filled from the pin: its type, distance, hidden and thread-masked states.
    explicit CPinDialog(const CPin& pin, QWidget* parent = nullptr);

    // Results, valid after OK. Type() is -1 when no type button is chosen.
    int Type() const { return type_; }
    int Distance() const { return distance_; }
    bool Hidden() const { return hidden_; }
    bool Masked() const { return masked_; }
    // The pin with the results applied in order: set type, set hidden, set thread masked, then
    // the distance. With no type button chosen the pin keeps its type.
    CPin ApplyTo(const CPin& pin) const;

    QRadioButton* TypeButton(int type) const { return typeButtons_.at(type); }
    SpinEdit* DistanceField() const { return distanceField_; }
    QCheckBox* HiddenBox() const { return hiddenBox_; }
    QCheckBox* MaskedBox() const { return maskedBox_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    int type_;
    int distance_;
    bool hidden_;
    bool masked_;
    QButtonGroup* typeGroup_;
    std::array<QRadioButton*, 9> typeButtons_{};
    SpinEdit* distanceField_;
    QCheckBox* hiddenBox_;
    QCheckBox* maskedBox_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
