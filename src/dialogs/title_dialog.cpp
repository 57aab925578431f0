/*
 * Builds "Titre de la carte": a line edit capped at kMaxTitleLength and four radio buttons whose
 * icons, drawn by OrientationPicture, show where the title lands for each orientation. The button
 * ids in the QButtonGroup are the orientation numbers, so accept() reads the choice straight from
 * checkedId(). The title and orientation live in members that only accept() overwrites.
 */
#include "dialogs/title_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_buttons.h"

namespace vemo {

namespace {

// A portrait card with a few pins and the title where the orientation puts it: 0 above the
// lace reading left to right, 1 on its right reading upwards, 2 below it upside down, 3 on its
// left reading downwards.
QPixmap OrientationPicture(int orientation) {
    // The card has the same 36 x 48 size that the radio buttons use as their icon size.
    constexpr int kW = 36, kH = 48;
    QPixmap pixmap(kW, kH);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 0.5, kW - 1, kH - 1));
    p.setPen(QPen(QColor(30, 70, 170), 1.2));
    // A closed outline that stands for the lace, drawn the same in all four pictures.
    p.drawPolyline(QPolygonF({QPointF(12, 14), QPointF(18, 20), QPointF(24, 14), QPointF(24, 34),
                              QPointF(18, 28), QPointF(12, 34), QPointF(12, 14)}));
    QFont font = p.font();
    font.setPixelSize(7);
    p.setFont(font);
    p.setPen(Qt::black);
    const QPointF centre(kW / 2.0, kH / 2.0);
    // Both tables are indexed by orientation, which must be 0..3. For example, orientation 1 moves
    // the text 11 pixels right of centre and turns it by -90, so it reads upwards.
    const int angles[4] = {0, -90, 180, 90};  // on screen, clockwise positive
    const QPointF offsets[4] = {{0, -17}, {11, 0}, {0, 17}, {-11, 0}};
    p.translate(centre + offsets[orientation]);
    p.rotate(angles[orientation]);
    // The text box is centred on the translated origin, so the rotation turns it about its own
    // centre.
    p.drawText(QRectF(-14, -5, 28, 10), Qt::AlignCenter, QStringLiteral("Titre"));
    return pixmap;
}

}  // namespace

CTitleDialog::CTitleDialog(const QString& title, int orientation, QWidget* parent)
    : QDialog(parent), title_(title.left(kMaxTitleLength)), orientation_(orientation) {
    setWindowTitle(QStringLiteral("Titre de la carte"));

    titleField_ = new QLineEdit(title_, this);
    titleField_->setMaxLength(kMaxTitleLength);
    titleField_->setMinimumWidth(300);

    auto* text = new QLabel(QStringLiteral("On peut insérer le nombre de fuseaux\n"
                                           "et le nom du fichier dans le titre\n"
                                           "en ajoutant des  caractères spéciaux :\n"
                                           "#F est remplacé par le nom de fichier.\n"
                                           "#B est remplacé par le nombre de fuseaux."),
                            this);
    text->setTextFormat(Qt::PlainText);

    orientationGroup_ = new QButtonGroup(this);
    auto* orientations = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(this);
        button->setIcon(QIcon(OrientationPicture(i)));
        button->setIconSize(QSize(36, 48));
        // The buttons carry no text, so their accessible name gives the orientation number.
        button->setAccessibleName(QString::number(i));
        orientationGroup_->addButton(button, i);
        orientationButtons_[i] = button;
        orientations->addWidget(button);
    }
    orientations->addStretch();
    // An orientation outside 0..3 leaves all four buttons unchecked.
    if (orientation >= 0 && orientation < 4) orientationButtons_[orientation]->setChecked(true);

    auto* buttons = MakeOkCancelButtons(this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleField_);
    layout->addWidget(text);
    layout->addLayout(orientations);
    layout->addWidget(buttons);
}

void CTitleDialog::accept() {
    // The text is taken as typed, with no check; "#F" and "#B" stay literal here.
    title_ = titleField_->text();
    // A stored orientation outside 0..3 shows no button; it is kept unless one is chosen.
    if (orientationGroup_->checkedId() >= 0) orientation_ = orientationGroup_->checkedId();
    QDialog::accept();
}

}  // namespace vemo
