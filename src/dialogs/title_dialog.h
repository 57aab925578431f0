#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace vemo {

// "Titre de la carte": the title printed on the card (at most 255 characters, "#F" and "#B"
// substituted when printed) and which of the four orientations it takes (0 to 3).
class CTitleDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTitleLength = 255;

    CTitleDialog(const QString& title, int orientation, QWidget* parent = nullptr);

    // Results, valid after OK.
    QString Title() const { return title_; }
    int Orientation() const { return orientation_; }

    QLineEdit* TitleField() const { return titleField_; }
    QRadioButton* OrientationButton(int i) const { return orientationButtons_.at(i); }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    QString title_;
    int orientation_;
    QLineEdit* titleField_;
    QButtonGroup* orientationGroup_;
    std::array<QRadioButton*, 4> orientationButtons_{};
    QAbstractButton* okButton_;
};

}  // namespace vemo
