#pragma once

#include <QDialog>

class QAbstractButton;

namespace vemo {

class SpinEdit;

// "Cohérence des cordes": how many pins must match before "Prolonger toutes les cordes"
// repeats a thread (2 to 100).
class CCoherenceDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDefaultCount = 10;

    explicit CCoherenceDialog(int count = kDefaultCount, QWidget* parent = nullptr);

    // Result, valid after OK.
    int Count() const { return count_; }

    SpinEdit* CountField() const { return countField_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    int count_;
    SpinEdit* countField_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
