/*
 * Holds two dialogs. The add dialog offers three kinds as radio buttons; turning one on sets kind_
 * and shows the matching one of four pictures stacked in one grid cell. The properties dialog
 * works on a clone: it creates SpinEdit fields, indexed by Fields, only for what the kind has. The
 * rectangle is always shown, centre, angles and radii appear for circular and angular maps, and a
 * Bezier map's control points appear in read-only lists. Its accept() validates each field
 * present, then writes the rectangle, clip flag and kind-specific values into the clone, staying
 * open on any failure; TakeResult() hands the clone out.
 */
#include "dialogs/transformation_dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_messages.h"
#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/spin_edit.h"
#include "dialogs/transformation_pictures.h"
#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"

namespace vemo {

namespace {

// Indices into fields_: kAngle1 also serves as the single angle of an angular map, whose kAngle2
// stays null.
enum Fields {
    kLeft,
    kTop,
    kRight,
    kBottom,
    kCentreX,
    kCentreY,
    kAngle1,
    kAngle2,
    kRadius1,
    kRadius2
};

SpinEdit* AddField(QFormLayout* form, const char* label, int value) {
    // Min 1 over max 0 gives a SpinEdit without arrows that takes any int until Validate().
    auto* field = new SpinEdit(value, 1, 0, form->parentWidget());  // no arrows
    form->addRow(QString::fromUtf8(label), field);
    return field;
}

// Created without a parent; the caller's layout reparents it when it is added.
QTreeWidget* MakePointList(const std::vector<Point>& points) {
    auto* list = new QTreeWidget;
    list->setHeaderLabels({QStringLiteral("N°"), QStringLiteral("X"), QStringLiteral("Y")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setColumnWidth(0, 30);
    for (size_t i = 0; i < points.size(); ++i) {
        auto* row =
            new QTreeWidgetItem(list, {QString::asprintf("%3d", int(i)),
                                       QString::number(points[i].x), QString::number(points[i].y)});
        for (int c = 0; c < 3; ++c) row->setTextAlignment(c, Qt::AlignRight);
    }
    return list;
}

}  // namespace

CAddTransformationDlg::CAddTransformationDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ajouter une transformation"));
    auto* group = new QGroupBox(QStringLiteral("Transformation"), this);
    auto* column = new QVBoxLayout(group);
    const char* labels[3] = {"Transformation &circulaire", "Transformation de &Bezier",
                             "Transformation &angulaire"};
    for (int k = 0; k < 3; ++k) {
        kinds_[k] = new QRadioButton(QString::fromUtf8(labels[k]), group);
        column->addWidget(kinds_[k]);
        // toggled fires for the button turned off as well as the one turned on; only the latter
        // changes kind_ and the picture.
        connect(kinds_[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (!on) return;
            kind_ = k;
            ShowPicture(k);
        });
    }
    clip_ = new QCheckBox(QStringLiteral("Rogner dans le rectangle"), this);
    auto* choices = new QVBoxLayout;
    choices->addWidget(group);
    choices->addWidget(clip_);
    choices->addStretch();
    // The four pictures share one place; only one is shown at a time.
    auto* pictures = new QGridLayout;
    // k starts at -1: the picture for no kind sits at index 0 and kind k at k + 1.
    for (int k = -1; k < 3; ++k) {
        pictures_[k + 1] = new QLabel(this);
        pictures_[k + 1]->setPixmap(TransformationPicture(k, 200, 150));
        pictures->addWidget(pictures_[k + 1], 0, 0);
    }
    // No kind is chosen at first, so the straight strip shows.
    ShowPicture(-1);
    auto* body = new QHBoxLayout;
    body->addLayout(choices);
    body->addLayout(pictures);
    ok_ = LayOutWithOkCancel(this, body);
}

void CAddTransformationDlg::ShowPicture(int kind) {
    for (int k = -1; k < 3; ++k) pictures_[k + 1]->setVisible(k == kind);
}

bool CAddTransformationDlg::Clip() const {
    return clip_->isChecked();
}

CTransformationPropertiesDlg::CTransformationPropertiesDlg(const CTransformation& t,
                                                           QWidget* parent)
    : QDialog(parent), copy_(t.Clone()) {
    auto* body = new QVBoxLayout;
    auto* rectGroup = new QGroupBox(QStringLiteral("Rectangle initial :"), this);
    auto* rectForm = new QFormLayout(rectGroup);
    const Rect r = t.InitialRect();
    fields_[kLeft] = AddField(rectForm, "Gauche :", r.left);
    fields_[kTop] = AddField(rectForm, "Haut :", r.top);
    fields_[kRight] = AddField(rectForm, "Droite :", r.right);
    fields_[kBottom] = AddField(rectForm, "Bas :", r.bottom);
    body->addWidget(rectGroup);

    const auto* circular = dynamic_cast<const CCircularTrans*>(&t);
    const auto* angular = dynamic_cast<const CAngularTrans*>(&t);
    const auto* bezier = dynamic_cast<const CBezierTrans*>(&t);
    // Any kind that is neither circular nor angular takes the Bezier layout; if it is not a Bezier
    // map either, its two lists are empty.
    if (circular || angular) {
        setWindowTitle(circular ? QStringLiteral("Propriétés de la transformation circulaire")
                                : QStringLiteral("Propriétés de la transformation angulaire"));
        auto* centreGroup = new QGroupBox(QStringLiteral("Centre :"), this);
        auto* centreForm = new QFormLayout(centreGroup);
        const Point c = circular ? circular->Centre() : angular->Centre();
        fields_[kCentreX] = AddField(centreForm, "X= ", c.x);
        fields_[kCentreY] = AddField(centreForm, "Y= ", c.y);
        body->addWidget(centreGroup);
        auto* form = new QFormLayout;
        body->addLayout(form);
        if (circular) {
            fields_[kAngle1] = AddField(form, "Angle 1 = ", circular->Angle1());
            fields_[kAngle2] = AddField(form, "Angle 2 = ", circular->Angle2());
            fields_[kRadius1] = AddField(form, "Rayon1 = ", circular->Radius1());
            fields_[kRadius2] = AddField(form, "Rayon 2 = ", circular->Radius2());
        } else {
            fields_[kAngle1] = AddField(form, "Angle = ", angular->Angle());
            fields_[kRadius1] = AddField(form, "Rayon1 = ", angular->Radius1());
            fields_[kRadius2] = AddField(form, "Rayon 2 = ", angular->Radius2());
        }
    } else {
        setWindowTitle(QStringLiteral("Propriétés de la transformation de Bezier"));
        auto* lists = new QHBoxLayout;
        const char* titles[2] = {"Points de contrôle Pn", "Points de contrôle Qn"};
        for (int i = 0; i < 2; ++i) {
            auto* group = new QGroupBox(QString::fromUtf8(titles[i]), this);
            auto* column = new QVBoxLayout(group);
            lists_[i] = MakePointList(bezier ? (i == 0 ? bezier->Pn() : bezier->Qn())
                                             : std::vector<Point>{});
            column->addWidget(lists_[i]);
            lists->addWidget(group);
        }
        body->addLayout(lists);
    }
    clip_ = new QCheckBox(QStringLiteral("Rogner dans le rectangle"), this);
    clip_->setChecked(t.Clip());
    body->addWidget(clip_);
    ok_ = LayOutWithOkCancel(this, body);
}

CTransformationPropertiesDlg::~CTransformationPropertiesDlg() = default;

void CTransformationPropertiesDlg::accept() {
    // 10 is the number of Fields entries; fields this kind lacks are null and skipped.
    for (int i = 0; i < 10; ++i) {
        if (fields_[i] == nullptr) continue;
        // Radii are lengths: not negative.
        const int lo = (i == kRadius1 || i == kRadius2) ? 0 : -kLimit;
        const int hi = (i == kAngle1 || i == kAngle2) ? kMaxTransformationAngle : kLimit;
        if (!fields_[i]->Validate(i == kAngle1 || i == kAngle2 ? -hi : lo, hi)) return;
    }
    // A missing field reads as 0, which matters only for values the kind does not use.
    auto value = [this](int i) { return fields_[i] ? fields_[i]->value() : 0; };
    // A flat rectangle has no map.
    if (!copy_->SetInitialRect({value(kLeft), value(kTop), value(kRight), value(kBottom)})) {
        DialogMessages::Show(
            this, QStringLiteral("Le rectangle initial doit avoir une largeur et une hauteur."));
        // Focus goes to Right when left equals right, otherwise to Bottom; e.g. left 10 and right
        // 10 focuses Right.
        fields_[value(kLeft) == value(kRight) ? kRight : kBottom]->setFocus();
        return;
    }
    // The clip flag and the kind's values are written only once the rectangle has been accepted.
    copy_->SetClip(clip_->isChecked());
    const Point centre{value(kCentreX), value(kCentreY)};
    if (auto* c = dynamic_cast<CCircularTrans*>(copy_.get())) {
        c->SetCentre(centre);
        c->SetAngles(value(kAngle1), value(kAngle2));
        c->SetRadii(value(kRadius1), value(kRadius2));
    } else if (auto* a = dynamic_cast<CAngularTrans*>(copy_.get())) {
        a->SetCentre(centre);
        a->SetAngle(value(kAngle1));
        a->SetRadii(value(kRadius1), value(kRadius2));
    }
    QDialog::accept();
}

}  // namespace vemo
