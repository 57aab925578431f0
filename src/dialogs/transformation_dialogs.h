#pragma once

#include <QDialog>
#include <memory>

#include "model/transformation.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

namespace vemo {

class SpinEdit;

// "Ajouter une transformation": the kind (-1 until a radio button is chosen; 0 circular,
// 1 Bezier, 2 angular) and "Rogner dans le rectangle". A picture shows the chosen kind's
// bending (the straight strip until one is chosen).
class CAddTransformationDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddTransformationDlg(QWidget* parent = nullptr);
    int Kind() const { return kind_; }
    bool Clip() const;
    QRadioButton* KindButton(int kind) const { return kinds_[kind]; }
    QCheckBox* ClipBox() const { return clip_; }
    QAbstractButton* OkButton() const { return ok_; }
    // The picture of a kind, -1 for the one shown before any is chosen.
    QLabel* Picture(int kind) const { return pictures_[kind + 1]; }

private:
    void ShowPicture(int kind);

    int kind_ = -1;
    QRadioButton* kinds_[3];
    QLabel* pictures_[4];
    QCheckBox* clip_;
    QAbstractButton* ok_;
};

// The property dialog of a transformation of any kind, on a copy: the rectangle, the clip flag,
// the centre, angles and radii of a circular or angular map; the control points of a Bezier map
// are shown read-only. Result() is the edited copy, after OK.
class CTransformationPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    // The largest length, coordinate or angle the fields take.
    static constexpr int kLimit = 10'000'000;

    explicit CTransformationPropertiesDlg(const CTransformation& t, QWidget* parent = nullptr);
    ~CTransformationPropertiesDlg() override;

    std::unique_ptr<CTransformation> TakeResult() { return std::move(copy_); }
    // Rectangle left, top, right, bottom; centre x, y; angle 1 (or angle), angle 2; radius 1, 2.
    // Fields a kind lacks are null.
    SpinEdit* Field(int i) const { return fields_[i]; }
    QCheckBox* ClipBox() const { return clip_; }
    QTreeWidget* PointList(int polygon) const { return lists_[polygon]; }
    QAbstractButton* OkButton() const { return ok_; }

    void accept() override;

private:
    std::unique_ptr<CTransformation> copy_;
    SpinEdit* fields_[10] = {};
    QCheckBox* clip_;
    QTreeWidget* lists_[2] = {};
    QAbstractButton* ok_;
};

}  // namespace vemo
