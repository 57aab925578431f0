/*
 * Builds the canvas-settings dialog: a density field, four thread-number radio buttons that fill
 * in the density, two canvas-type buttons, a rescale checkbox, and a CanvasPreview redrawn
 * whenever the density or type changes. The density, type and rescale choice are copied to the
 * members only in accept, after the density validates between 1 and the preview's maximum.
 * Cancelling leaves the constructor's values in place.
 */
#include "dialogs/canvas_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/canvas_preview.h"
#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/spin_edit.h"
#include "model/canvas.h"

namespace vemo {

CCanvasDialog::CCanvasDialog(int density, int type, const QColor& canvasColour, QWidget* parent)
    : QDialog(parent), density_(density), type_(type) {
    setWindowTitle(QStringLiteral("Paramètres du canevas"));

    auto* densityLabel = new QLabel(QStringLiteral("Densité :"), this);
    densityField_ = new SpinEdit(density, 1, 0, this);  // any integer, no arrows
    densityLabel->setBuddy(densityField_);
    auto* densityRow = new QHBoxLayout;
    densityRow->addWidget(densityLabel);
    densityRow->addWidget(densityField_);
    densityRow->addStretch();

    auto* threadBox = new QGroupBox(QStringLiteral("Fil N°"), this);
    auto* threadRow = new QHBoxLayout(threadBox);
    threadGroup_ = new QButtonGroup(this);
    // Each button's id is its thread number (18, 20, 24 or 28), not its index. So checkedId gives
    // the number directly, and idClicked passes it to DensityForThreadNumber.
    for (size_t i = 0; i < kThreadNumbers.size(); ++i) {
        auto* button = new QRadioButton(QString::number(kThreadNumbers[i]), threadBox);
        threadGroup_->addButton(button, kThreadNumbers[i]);
        threadButtons_[i] = button;
        threadRow->addWidget(button);
    }

    auto* typeBox = new QGroupBox(QStringLiteral("Type de canevas : "), this);
    auto* typeColumn = new QVBoxLayout(typeBox);
    typeGroup_ = new QButtonGroup(this);
    typeButtons_[0] = new QRadioButton(QStringLiteral("Fond Torchon"), typeBox);
    typeButtons_[1] = new QRadioButton(QStringLiteral("Fond de Trennes"), typeBox);
    for (int t = 0; t < 2; ++t) {
        typeGroup_->addButton(typeButtons_[t], t);
        typeColumn->addWidget(typeButtons_[t]);
    }
    // A type other than 0 or 1 leaves both buttons unchecked; UpdatePreview and accept then fall
    // back to type_.
    if (type == kCanvasTorchon || type == kCanvasTrennes) typeButtons_[type]->setChecked(true);

    rescaleBox_ = new QCheckBox(QStringLiteral("Cocher cette case si la dentelle \n"
                                               "doit être mise à l'échelle lors du\n"
                                               "changement de densité du canevas."),
                                this);
    // Starts checked, matching the rescale_ default of true.
    rescaleBox_->setChecked(true);

    preview_ = new CanvasPreview(this);
    preview_->SetColour(canvasColour);

    auto* fields = new QVBoxLayout;
    fields->addLayout(densityRow);
    fields->addWidget(threadBox);
    fields->addWidget(typeBox);
    fields->addWidget(rescaleBox_);
    fields->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(preview_, 1);

    okButton_ = LayOutWithOkCancel(this, top);

    // setValue emits valueChanged, so a thread number also redraws the preview through the
    // connection below.
    connect(threadGroup_, &QButtonGroup::idClicked, this,
            [this](int number) { densityField_->setValue(DensityForThreadNumber(number)); });
    // Only the user's typing clears the thread number, not the value a thread number sets.
    connect(densityField_->Edit(), &QLineEdit::textEdited, this, [this] { ClearThreadNumber(); });
    connect(densityField_, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
    // idToggled fires for the button turned off as well as the one turned on; filtering on `on`
    // redraws once per switch.
    connect(typeGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) UpdatePreview();
    });
    // The connections have not fired yet, so the initial values are drawn here.
    UpdatePreview();
}

// checkedId is -1 when no button is checked; max turns that into the documented 0.
int CCanvasDialog::ThreadNumber() const {
    return std::max(0, threadGroup_->checkedId());
}

// An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity is lifted
// for the uncheck and then restored.
void CCanvasDialog::ClearThreadNumber() {
    QAbstractButton* checked = threadGroup_->checkedButton();
    if (!checked) return;
    threadGroup_->setExclusive(false);
    checked->setChecked(false);
    threadGroup_->setExclusive(true);
}

void CCanvasDialog::UpdatePreview() {
    const int type = typeGroup_->checkedId() >= 0 ? typeGroup_->checkedId() : type_;
    // Unacceptable text passes density 0, which the preview draws as a blank card with no lines.
    preview_->SetCanvas(type, densityField_->hasAcceptableInput() ? densityField_->value() : 0);
}

void CCanvasDialog::accept() {
    // The canvas and the rescale divide by the density.
    if (!densityField_->Validate(1, CanvasPreview::kMaxDensity)) return;
    density_ = densityField_->value();
    // With no type checked, the constructor's type is kept.
    if (typeGroup_->checkedId() >= 0) type_ = typeGroup_->checkedId();
    rescale_ = rescaleBox_->isChecked();
    QDialog::accept();
}

}  // namespace vemo
