/*
 * Builds the pattern dialogs: a pin-count prompt for a new pattern, one dialog shared by lines,
 * arcs and Bezier curves, and a tree of a group's children. EditPatternProperties chooses between
 * the group dialog and the single-pattern dialog. The group dialog calls EditPatternProperties
 * again for a double-clicked child, so nested groups recurse through the same path. A
 * single-pattern dialog keeps its results in members and writes them only through ApplyTo after
 * OK, while a child edited from the group tree is changed and recomputed at once. The optional
 * runner replaces exec(), and the group dialog passes it on to each child's dialog.
 */
#include "dialogs/pattern_dialogs.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_fields.h"
#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/spin_edit.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/group_pattern.h"

namespace vemo {

namespace {

// Our own pictures of the five pattern kinds, by type code, 20 pixels wide.
QIcon PatternTypeIcon(int type) {
    // Each icon is drawn on a transparent 20 x 20 pixmap. Any type code not listed falls to the
    // default row of four dots.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 40, 40), 1.6));
    switch (type) {
        case kPatternGroup:
            p.drawRect(QRectF(2.5, 2.5, 15, 15));
            p.drawLine(QPointF(5, 14), QPointF(15, 6));
            break;
        case kPatternLine:
            p.drawLine(QPointF(3, 17), QPointF(17, 3));
            break;
        case kPatternBezier: {
            QPainterPath path(QPointF(2, 16));
            path.cubicTo(QPointF(6, 0), QPointF(14, 20), QPointF(18, 4));
            p.drawPath(path);
            break;
        }
        case kPatternArc:
            // The circle has radius 14 and is centred at (17, 17). A start of 90 × 16 and a span
            // of 90 × 16 sixteenths of a degree draw only its upper-left quarter, from (17, 3) to
            // (3, 17), which fits inside the pixmap.
            p.drawArc(QRectF(3, 3, 28, 28), 90 * 16, 90 * 16);
            break;
        default:
            for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(4 + 4 * i, 10), 1.5, 1.5);
            break;
    }
    return QIcon(pm);
}

// Walks the group depth first. Each child goes under `parent`, or at the tree's top when `parent`
// is null, and the child's raw address goes into the item's user data, where EditSelectedChild
// reads it back.
void AddChildren(QTreeWidgetItem* parent, QTreeWidget* tree, const CGroupPattern& group) {
    for (const auto& child : group.Children()) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, QString::fromStdString(child->GetName()));
        item->setIcon(0, PatternTypeIcon(child->GetType()));
        item->setData(0, Qt::UserRole,
                      QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
        // Subgroups recurse with their own item as parent, so the nesting in the tree follows the
        // nesting in the group.
        if (child->IsGroup()) AddChildren(item, tree, static_cast<const CGroupPattern&>(*child));
    }
}

// With no runner the dialog runs modally and only Accepted counts. When a runner is set, it
// replaces exec() and its bool is the answer.
bool Run(QDialog& d, const PatternDialogRunner& run) {
    return run ? run(d) : d.exec() == QDialog::Accepted;
}

}  // namespace

CPatternCountDialog::CPatternCountDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Motif"));
    countField_ = new SpinEdit(pinCount_, kMinDialogPinCount, kMaxDialogPinCount, this);
    auto* body = new QVBoxLayout;
    body->addLayout(LabelledField(
        this, QStringLiteral("Nombre d'épingles à répartir sur le motif :"), countField_));
    okButton_ = LayOutWithOkCancel(this, body);
}

void CPatternCountDialog::accept() {
    // An out-of-range count keeps the dialog open and stores nothing.
    if (!countField_->Validate(kMinDialogPinCount, kMaxDialogPinCount)) return;
    pinCount_ = countField_->value();
    QDialog::accept();
}

CPatternDialog::CPatternDialog(const CVemoPattern& pattern, QWidget* parent)
    : QDialog(parent), type_(pattern.GetType()), pinCount_(pattern.PinCount()) {
    QString countLabel = QStringLiteral("Nombre d'épingles à répartir sur la droite :");
    QString listLabel = QStringLiteral("Points composants la droite :");
    // Any type that is neither an arc nor a Bezier curve gets the line's title and labels.
    switch (type_) {
        case kPatternArc:
            setWindowTitle(QStringLiteral("Arc d'ellipse"));
            apportion_ = static_cast<const CArcPattern&>(pattern).Apportion();
            break;
        case kPatternBezier:
            setWindowTitle(QStringLiteral("Motif Courbe de Bézier"));
            countLabel = QStringLiteral("Nombre d'épingles à répartir sur la courbe :");
            listLabel = QStringLiteral("Points composant la courbe :");
            break;
        default:
            setWindowTitle(QStringLiteral("Motif Ligne droite"));
            break;
    }
    countField_ = new SpinEdit(pinCount_, kMinDialogPinCount, kMaxDialogPinCount, this);
    pointList_ = PointListView(this, pattern.Points());

    auto* body = new QVBoxLayout;
    body->addLayout(LabelledField(this, countLabel, countField_));
    auto* lists = new QHBoxLayout;
    lists->addLayout(Titled(this, listLabel, pointList_));
    if (type_ == kPatternBezier) {
        controlList_ =
            PointListView(this, static_cast<const CBezierPattern&>(pattern).ControlPoints());
        lists->addLayout(
            Titled(this, QStringLiteral("Points de controle de la courbe :"), controlList_));
    }
    if (type_ == kPatternArc) {
        auto* box = new QGroupBox(QStringLiteral("Répartition équidistante des points :"), this);
        auto* group = new QButtonGroup(this);
        auto* column = new QVBoxLayout(box);
        const QString labels[3] = {QStringLiteral("sur la courbe"),
                                   QStringLiteral("sur l'axe horizontal"),
                                   QStringLiteral("sur l'axe vertical")};
        for (int i = 0; i < 3; ++i) {
            apportionButtons_[i] = new QRadioButton(labels[i], box);
            group->addButton(apportionButtons_[i], i);
            column->addWidget(apportionButtons_[i]);
        }
        // An apportion outside 0 to 2 leaves all three buttons clear, and accept() then keeps the
        // stored value.
        if (apportion_ >= 0 && apportion_ < 3) apportionButtons_[apportion_]->setChecked(true);
        column->addStretch();
        lists->addWidget(box);
    }
    body->addLayout(lists);
    okButton_ = LayOutWithOkCancel(this, body);
}

void CPatternDialog::accept() {
    if (!countField_->Validate(kMinDialogPinCount, kMaxDialogPinCount)) return;
    pinCount_ = countField_->value();
    // Only an arc creates these buttons. For the other kinds all three are null, and apportion_
    // stays as it was built.
    for (int i = 0; i < 3; ++i) {
        if (apportionButtons_[i] && apportionButtons_[i]->isChecked()) apportion_ = i;
    }
    QDialog::accept();
}

void CPatternDialog::ApplyTo(CVemoPattern& pattern) const {
    // The pin count is set first, then the arc's apportion, then Recalc, so the recomputed points
    // use both new values.
    pattern.SetPinCount(pinCount_);
    if (pattern.GetType() == kPatternArc)
        static_cast<CArcPattern&>(pattern).SetApportion(apportion_);
    pattern.Recalc();
}

bool EditPatternProperties(CVemoPattern& pattern, QWidget* parent, const PatternDialogRunner& run) {
    if (pattern.IsGroup()) {
        auto& group = static_cast<CGroupPattern&>(pattern);
        CGroupPatternDialog dialog(group, parent, run);
        const bool accepted = Run(dialog, run);
        // The children's edits are made already: a cancel keeps them, so they count too.
        if (!accepted && !dialog.ChildrenChanged()) return false;
        // The group is recomputed after OK and also after a cancel that follows child edits, so it
        // reflects its changed children.
        group.Recalc();
        return true;
    }
    if (pattern.GetType() == kPatternGeneric) return false;  // nothing to edit
    CPatternDialog dialog(pattern, parent);
    // A cancelled dialog leaves the pattern untouched, because values are written only by ApplyTo.
    if (!Run(dialog, run)) return false;
    dialog.ApplyTo(pattern);
    return true;
}

CGroupPatternDialog::CGroupPatternDialog(CGroupPattern& group, QWidget* parent,
                                         PatternDialogRunner run)
    : QDialog(parent), group_(group), run_(std::move(run)) {
    setWindowTitle(QStringLiteral("Motifs groupés"));
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setIconSize(QSize(20, 20));
    tree_->setMinimumHeight(180);
    // The filter goes on the viewport, which receives the tree's mouse events, not on the tree
    // widget itself.
    tree_->viewport()->installEventFilter(this);
    Fill();
    auto* body = new QVBoxLayout;
    body->addLayout(Titled(this, QStringLiteral("Motifs composant le groupe :"), tree_));
    okButton_ = LayOutWithOkCancel(this, body);
}

void CGroupPatternDialog::Fill() {
    tree_->clear();
    AddChildren(nullptr, tree_, group_);
    tree_->expandAll();
}

bool CGroupPatternDialog::eventFilter(QObject* watched, QEvent* event) {
    // After the tree's own handling, so that the double-clicked item is the current one.
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The filter is taken off while the event is resent. Otherwise sendEvent would come
        // straight back into this function and recurse. It is installed again right after.
        tree_->viewport()->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        tree_->viewport()->installEventFilter(this);
        EditSelectedChild();
        // Returning true stops the original event, since it has already been delivered once
        // through sendEvent.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CGroupPatternDialog::EditSelectedChild() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    // An item whose user data is missing reads as 0 and is skipped on the next line.
    auto* child = reinterpret_cast<CVemoPattern*>(item->data(0, Qt::UserRole).value<quintptr>());
    // A refused or cancelled child edit, or a generic child, leaves childrenChanged_ as it was.
    if (!child || !EditPatternProperties(*child, this, run_)) return;
    childrenChanged_ = true;
    // The group is recomputed after each changed child, not only when this dialog closes.
    group_.Recalc();
}

}  // namespace vemo
