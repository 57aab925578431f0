/*
 * Builds the card-size dialog: a format list (A4, A3, custom), the width and height in
 * centimetres, and portrait/landscape buttons, all starting from a page size in 0.1 mm units.
 * Choosing a format or an orientation rewrites the two fields, swapping them so the orientation
 * holds. The page size is turned back into units only in accept, after both fields hold acceptable
 * input.
 */
#include "dialogs/card_size_dialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialog_messages.h"
#include "dialogs/ok_cancel_buttons.h"

namespace vemo {

namespace {

// Bounds of both fields, 500 to 20000 document units; the message in accept quotes the same
// numbers.
constexpr double kMinCm = 5;
constexpr double kMaxCm = 200;

QDoubleSpinBox* MakeCentimetreField(double value, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setDecimals(2);  // one document unit is 0.01 cm
    // The range is set before the value: the spin box's default maximum of 99.99 would otherwise
    // clamp a page such as 120 cm.
    field->setRange(kMinCm, kMaxCm);
    field->setSingleStep(1);
    field->setValue(value);
    return field;
}

// Centimetres to document units, fraction dropped. The field holds at most two decimals, but
// 29.7 x 100 is 2969.99... in binary: the small bias keeps an exact decimal exact.
int32_t ToUnits(double centimetres) {
    return static_cast<int32_t>(std::floor(centimetres * 100.0 + 1e-6));
}

}  // namespace

CCardSizeDialog::CCardSizeDialog(Size page, QWidget* parent) : QDialog(parent), page_(page) {
    setWindowTitle(QStringLiteral("Taille du carton"));

    formatList_ = new QComboBox(this);
    formatList_->addItems(
        {QStringLiteral("A4"), QStringLiteral("A3"), QString::fromUtf8("Personalisé")});
    // Each standard size is recognised either way round, e.g. 2970 x 2100 is A4 landscape.
    const bool a4 = (page.cx == 2100 && page.cy == 2970) || (page.cx == 2970 && page.cy == 2100);
    const bool a3 = (page.cx == 2970 && page.cy == 4200) || (page.cx == 4200 && page.cy == 2970);
    // Any other size starts as the custom entry, with its own values in the fields.
    formatList_->setCurrentIndex(a4 ? kA4 : a3 ? kA3 : kCustom);
    auto* formatLabel = new QLabel(QStringLiteral("Format du carton :"), this);
    formatLabel->setBuddy(formatList_);

    widthField_ = MakeCentimetreField(page.cx * 0.01, this);
    heightField_ = MakeCentimetreField(page.cy * 0.01, this);
    auto* widthLabel = new QLabel(QStringLiteral("Largeur :"), this);
    widthLabel->setBuddy(widthField_);
    auto* heightLabel = new QLabel(QStringLiteral("Hauteur :"), this);
    heightLabel->setBuddy(heightField_);

    portraitButton_ = new QRadioButton(QStringLiteral("Portrait"), this);
    landscapeButton_ = new QRadioButton(QStringLiteral("Paysage"), this);
    (page.cx >= page.cy ? landscapeButton_ : portraitButton_)->setChecked(true);

    // activated fires only on a user's choice, so setting the initial index above does not
    // overwrite the fields.
    connect(formatList_, &QComboBox::activated, this, &CCardSizeDialog::ChooseFormat);
    connect(portraitButton_, &QRadioButton::clicked, this, &CCardSizeDialog::ChoosePortrait);
    connect(landscapeButton_, &QRadioButton::clicked, this, &CCardSizeDialog::ChooseLandscape);

    auto* grid = new QGridLayout;
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(formatList_, 0, 1);
    grid->addWidget(widthLabel, 1, 0);
    grid->addWidget(widthField_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), this), 1, 2);
    grid->addWidget(heightLabel, 2, 0);
    grid->addWidget(heightField_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), this), 2, 2);
    auto* orientation = new QVBoxLayout;
    orientation->addWidget(portraitButton_);
    orientation->addWidget(landscapeButton_);
    orientation->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(16);
    top->addLayout(orientation);

    okButton_ = LayOutWithOkCancel(this, top);
}

// Exchanges the two fields through a temporary, since setting the width first would lose it.
void CCardSizeDialog::Swap() {
    const double w = widthField_->value();
    widthField_->setValue(heightField_->value());
    heightField_->setValue(w);
}

// The custom entry leaves the fields as they are. A4 and A3 first get portrait values, then swap
// if landscape is checked: A3 landscape gives 29.7 x 42, then 42 x 29.7.
void CCardSizeDialog::ChooseFormat(int format) {
    formatList_->setCurrentIndex(format);
    if (format == kA4) {
        widthField_->setValue(21.0);
        heightField_->setValue(29.7);
    } else if (format == kA3) {
        widthField_->setValue(29.7);
        heightField_->setValue(42.0);
    }
    if (landscapeButton_->isChecked() && widthField_->value() < heightField_->value()) Swap();
}

void CCardSizeDialog::ChoosePortrait() {
    portraitButton_->setChecked(true);
    // A square page is left as it is by either orientation.
    if (widthField_->value() > heightField_->value()) Swap();
}

void CCardSizeDialog::ChooseLandscape() {
    landscapeButton_->setChecked(true);
    if (widthField_->value() < heightField_->value()) Swap();
}

void CCardSizeDialog::accept() {
    // Width is checked before height. The first bad field gets the focus with its text selected,
    // and the dialog stays open.
    for (QDoubleSpinBox* field : {widthField_, heightField_}) {
        if (field->hasAcceptableInput()) continue;
        DialogMessages::Show(this, QStringLiteral("Entrez un nombre compris entre 5 et 200."));
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    // page_ keeps the constructor's size unless OK gets this far; e.g. 29.7 cm becomes 2970 units.
    page_ = {ToUnits(widthField_->value()), ToUnits(heightField_->value())};
    QDialog::accept();
}

}  // namespace vemo
