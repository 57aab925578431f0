/*
 * Builds the pieces the dialogs share: a label-and-field row, a title over a widget, and a
 * three-column table of points. Each returns a layout or widget not yet placed in any layout, so
 * the caller must add it to its own layout, which then takes it over.
 */
#include "dialogs/dialog_fields.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/spin_edit.h"

namespace vemo {

QHBoxLayout* LabelledField(QWidget* parent, const QString& label, SpinEdit* field) {
    auto* l = new QLabel(label, parent);
    l->setBuddy(field);
    auto* row = new QHBoxLayout;
    row->addWidget(l);
    row->addWidget(field);
    // The stretch keeps label and field together at the left instead of spreading them across a
    // wide row.
    row->addStretch();
    return row;
}

QTreeWidget* PointListView(QWidget* parent, const std::vector<Point>& points) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("N°"), QStringLiteral("X"), QStringLiteral("Y")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With no stretching last section the three fixed widths hold when the dialog grows wider.
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, 30 + 10);
    list->setColumnWidth(1, 70);
    list->setColumnWidth(2, 70);
    list->setMinimumHeight(140);
    for (size_t i = 0; i < points.size(); ++i) {
        auto* item = new QTreeWidgetItem(list);
        // "%3d" pads the index to three characters, so indexes 0 to 999 line up on the right.
        item->setText(0, QString::asprintf("%3d", static_cast<int>(i)));
        item->setText(1, QString::number(points[i].x));
        item->setText(2, QString::number(points[i].y));
        for (int c = 0; c < 3; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    return list;
}

QVBoxLayout* Titled(QWidget* parent, const QString& title, QWidget* w) {
    auto* box = new QVBoxLayout;
    auto* label = new QLabel(title, parent);
    label->setBuddy(w);
    box->addWidget(label);
    box->addWidget(w);
    return box;
}

}  // namespace vemo
