/*
 * Builds the "Faire pivoter" dialog. Six radio buttons choose the layer operation, and the last
 * one sits on a row with an angle field and two checkable direction buttons, beside
 * before-and-after pictures. Any change of choice, direction or angle calls Refresh. Refresh
 * enables the angle controls only for the angle choice and redraws the "Après" picture through
 * ApplyPointOperation. accept() copies the widget values into choice_, angle_ and direction_, and
 * checks the angle only when it applies.
 */
#include "dialogs/rotate_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/spin_edit.h"
#include "model/point_ops.h"

namespace vemo {

namespace {

constexpr int kAngleMin = 0;
constexpr int kAngleMax = 359;
// The pictures are squares of this many pixels, so the figure's centre is at (36, 36).
constexpr int kPictureSize = 72;

const char* const kChoiceTexts[CRotateDialog::kChoiceCount] = {
    "Rotation de 90° à gauche",    "Rotation de 90° à droite", "Symétrie axiale verticale",
    "Symétrie axiale horizontale", "Symétrie centrale",        "Rotation d'un angle de",
};

// A little "F" of thread and pins about the centre (units of 1/100 pixel, y upwards): it has
// no symmetry, so every operation shows.
const std::vector<std::vector<Point>> kFigure = {
    {{-1100, -2100}, {-1100, 2100}, {1400, 2100}},
    {{-1100, 300}, {800, 300}},
};

// The figure after the layer operation itself, about the picture's centre.
QPixmap FigurePicture(bool transformed, int choice, int angle, int direction) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    // The dotted cross marks the centre that the figure turns about.
    const double c = kPictureSize / 2.0;
    p.drawLine(QPointF(c, 2), QPointF(c, kPictureSize - 2));
    p.drawLine(QPointF(2, c), QPointF(kPictureSize - 2, c));
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRect(QRectF(0.5, 0.5, kPictureSize - 1, kPictureSize - 1));
    for (const auto& run : kFigure) {
        QPolygonF line;
        for (Point pt : run) {
            // The figure is turned about the origin, which the next line maps to the picture's
            // centre. The "Avant" picture skips this step.
            if (transformed) pt = ApplyPointOperation(pt, choice, {0, 0}, angle, direction);
            // Units of 1/100 pixel become pixels and y is flipped. For example, the corner (1400,
            // 2100) draws at (36 + 14, 36 - 21) = (50, 15).
            line << QPointF(c + pt.x / 100.0, c - pt.y / 100.0);
        }
        p.setPen(QPen(QColor(30, 70, 170), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(QColor(190, 30, 30));
        // Every point of a run gets a pin dot, drawn after the polyline so it covers the corners.
        for (const QPointF& q : line) p.drawEllipse(q, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
    }
    return pixmap;
}

// A three-quarter circle with an arrow head: counter-clockwise (direction 0) or clockwise.
QIcon DirectionIcon(int direction) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Clockwise is the counter-clockwise picture mirrored about the vertical middle, with x
    // becoming 24 - x.
    if (direction == 1) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(Qt::black, 2));
    const QRectF ring(5, 5, 14, 14);
    p.drawArc(ring, 0 * 16, 270 * 16);  // from 3 o'clock counter-clockwise to 6 o'clock
    QPainterPath head;
    head.moveTo(17.5, 19);  // the tip, pointing the way the arc runs
    head.lineTo(12, 14.5);
    head.lineTo(12, 23.5);
    head.closeSubpath();
    p.fillPath(head, Qt::black);
    return QIcon(pixmap);
}

}  // namespace

CRotateDialog::CRotateDialog(int choice, int angle, int direction, QWidget* parent)
    : QDialog(parent), choice_(choice), angle_(angle), direction_(direction) {
    setWindowTitle(QStringLiteral("Faire pivoter"));

    choiceGroup_ = new QButtonGroup(this);
    auto* choices = new QVBoxLayout;
    for (int i = 0; i < kChoiceCount; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kChoiceTexts[i]), this);
        choiceGroup_->addButton(button, i);
        choiceButtons_[i] = button;
        // The angle choice's button stays out of the column here and is placed on the angle row
        // below.
        if (i < kAngleChoice) choices->addWidget(button);
    }
    // A choice outside 0 to 5 leaves every choice button clear, and accept() then keeps choice_ as
    // given.
    if (choice >= 0 && choice < kChoiceCount) choiceButtons_[choice]->setChecked(true);

    angleField_ = new SpinEdit(angle, kAngleMin, kAngleMax, this);
    directionGroup_ = new QButtonGroup(this);
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(choiceButtons_[kAngleChoice]);
    angleRow->addWidget(angleField_);
    angleRow->addWidget(new QLabel(QStringLiteral("°"), this));
    for (int d = 0; d < 2; ++d) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setIcon(DirectionIcon(d));
        button->setIconSize(QSize(24, 24));
        button->setAccessibleName(d == 0 ? QStringLiteral("Sens inverse des aiguilles d'une montre")
                                         : QStringLiteral("Sens des aiguilles d'une montre"));
        directionGroup_->addButton(button, d);
        directionButtons_[d] = button;
        angleRow->addWidget(button);
    }
    // Any direction other than 1 checks counter-clockwise, so one direction button is checked from
    // the start.
    directionButtons_[direction == 1 ? 1 : 0]->setChecked(true);
    angleRow->addStretch();
    choices->addLayout(angleRow);
    choices->addStretch();

    before_ = new QLabel(this);
    // The "Avant" picture shows the figure untransformed and does not depend on the inputs, so it
    // is drawn once here.
    before_->setPixmap(FigurePicture(false, 0, 0, 0));
    after_ = new QLabel(this);
    auto* pictures = new QGridLayout;
    pictures->addWidget(new QLabel(QStringLiteral("Avant"), this), 0, 0, Qt::AlignHCenter);
    pictures->addWidget(new QLabel(QString::fromUtf8("Après"), this), 0, 1, Qt::AlignHCenter);
    pictures->addWidget(before_, 1, 0);
    pictures->addWidget(after_, 1, 1);
    pictures->setRowStretch(2, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(choices);
    top->addSpacing(12);
    top->addLayout(pictures);

    okButton_ = LayOutWithOkCancel(this, top);

    // idToggled fires both for the button turned off and for the one turned on. Only the second
    // refreshes, so each change redraws once.
    connect(choiceGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) Refresh();
    });
    connect(directionGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) Refresh();
    });
    // Each new angle redraws the picture, even while the field is disabled.
    connect(angleField_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
    // One Refresh now sets the enabled states and the "Après" picture for the starting values,
    // since no signal has fired yet.
    Refresh();
}

void CRotateDialog::Refresh() {
    const int choice = choiceGroup_->checkedId();
    const bool byAngle = choice == kAngleChoice;
    // The angle field and direction buttons apply only to choice 5, so they are greyed out for the
    // other choices.
    angleField_->setEnabled(byAngle);
    for (QToolButton* b : directionButtons_) b->setEnabled(byAngle);
    // With no choice checked, the "Après" picture is cleared.
    after_->setPixmap(choice < 0 ? QPixmap()
                                 : FigurePicture(true, choice, angleField_->value(),
                                                 directionGroup_->checkedId()));
}

void CRotateDialog::accept() {
    const int choice = choiceGroup_->checkedId();
    // The angle only matters, and can only be corrected, when its field is enabled.
    if (choice == kAngleChoice && !angleField_->Validate(kAngleMin, kAngleMax)) return;
    // With no choice checked, choice_ keeps the constructor's value. The angle and direction are
    // stored whatever the choice.
    if (choice >= 0) choice_ = choice;
    angle_ = angleField_->value();
    direction_ = directionGroup_->checkedId();
    QDialog::accept();
}

}  // namespace vemo
