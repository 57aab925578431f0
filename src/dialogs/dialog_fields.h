#pragma once

#include <QString>
#include <vector>

#include "base/geometry.h"

class QHBoxLayout;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace vemo {

class SpinEdit;

// A label and its field on one row, the field being the label's buddy.
QHBoxLayout* LabelledField(QWidget* parent, const QString& label, SpinEdit* field);

// A read-only list of points: index "%3d", x and y as stored (y up), right-aligned.
QTreeWidget* PointListView(QWidget* parent, const std::vector<Point>& points);

// A title above a widget, the widget being the title's buddy.
QVBoxLayout* Titled(QWidget* parent, const QString& title, QWidget* w);

}  // namespace vemo
