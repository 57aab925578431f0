#pragma once

#include <QDialog>
#include <array>

class QButtonGroup;
class QRadioButton;

namespace vemo {

// "Collage spécial": the quarter turns (0 to 3, counter-clockwise) a pasted thread is turned by
// about the joint with the current thread.
class CPasteSpecialDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPasteSpecialDialog(QWidget* parent = nullptr);

    // The result, valid after OK: 0 for "0°" up to 3 for "270°".
    int QuarterTurns() const { return quarterTurns_; }
    QRadioButton* TurnButton(int quarterTurns) const { return buttons_.at(quarterTurns); }

    void accept() override;

private:
    int quarterTurns_ = 0;
    QButtonGroup* group_;
    std::array<QRadioButton*, 4> buttons_{};
};

}  // namespace vemo
