#pragma once

#include <QDialog>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;

namespace vemo {

class SpinEdit;

// "Faire pivoter": one of the six point operations of a layer (0 quarter turn left, 1 quarter
// turn right, 2 vertical mirror, 3 horizontal mirror, 4 half turn, 5 rotation by an angle),
// with the angle in whole degrees and its direction (0 counter-clockwise, 1 clockwise) for
// choice 5. Before-and-after pictures show what the chosen operation does.
class CRotateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kChoiceCount = 6;
    static constexpr int kAngleChoice = 5;

    explicit CRotateDialog(int choice = 0, int angle = 0, int direction = 0,
                           QWidget* parent = nullptr);

    // Results, valid after OK.
    int Choice() const { return choice_; }
    int Angle() const { return angle_; }
    int Direction() const { return direction_; }

    QRadioButton* ChoiceButton(int choice) const { return choiceButtons_.at(choice); }
    SpinEdit* AngleField() const { return angleField_; }
    QToolButton* DirectionButton(int direction) const { return directionButtons_.at(direction); }
    QLabel* AfterPicture() const { return after_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    void Refresh();  // enabling and the "Après" picture

    int choice_;
    int angle_;
    int direction_;
    QButtonGroup* choiceGroup_;
    QButtonGroup* directionGroup_;
    std::array<QRadioButton*, kChoiceCount> choiceButtons_{};
    std::array<QToolButton*, 2> directionButtons_{};
    SpinEdit* angleField_;
    QLabel* before_;
    QLabel* after_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
