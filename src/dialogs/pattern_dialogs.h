#pragma once

#include <QDialog>
#include <functional>

class QAbstractButton;
class QRadioButton;
class QTreeWidget;

namespace vemo {

class CGroupPattern;
class CVemoPattern;
class SpinEdit;

// "Motif": the number of pins a new pattern spreads (2 to 100, 2 at first).
class CPatternCountDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPatternCountDialog(QWidget* parent = nullptr);
    int PinCount() const { return pinCount_; }  // valid after OK
    SpinEdit* CountField() const { return countField_; }
    QAbstractButton* OkButton() const { return okButton_; }
    void accept() override;

private:
    int pinCount_ = 2;
    SpinEdit* countField_;
    QAbstractButton* okButton_;
};

// The dialog of a line ("Motif Ligne droite"), an arc ("Arc d'ellipse", with its apportion) or
// a Bezier curve ("Motif Courbe de Bézier", with its control points): the pin count and the
// lists of the computed pins. Works on copies; ApplyTo stores them after OK and recomputes.
// Every kind refuses a typed count outside 2 to 100 (the arc's too: more pins than the
// others allow would only crowd the curve).
class CPatternDialog : public QDialog {
    Q_OBJECT
public:
    CPatternDialog(const CVemoPattern& pattern, QWidget* parent = nullptr);

    int PinCount() const { return pinCount_; }
    int Apportion() const { return apportion_; }
    void ApplyTo(CVemoPattern& pattern) const;

    SpinEdit* CountField() const { return countField_; }
    QRadioButton* ApportionButton(int i) const { return apportionButtons_[i]; }
    QTreeWidget* PointList() const { return pointList_; }
    QTreeWidget* ControlList() const { return controlList_; }
    QAbstractButton* OkButton() const { return okButton_; }
    void accept() override;

private:
    int type_;
    int pinCount_;
    int apportion_ = 0;
    SpinEdit* countField_;
    QRadioButton* apportionButtons_[3] = {};
    QTreeWidget* pointList_;
    QTreeWidget* controlList_ = nullptr;
    QAbstractButton* okButton_;
};

// Runs a pattern's own dialog and applies it: true when the pattern changed (OK, or a child of
// a group edited, whatever the group dialog's answer). The pattern is recomputed then.
using PatternDialogRunner = std::function<bool(QDialog&)>;
bool EditPatternProperties(CVemoPattern& pattern, QWidget* parent,
                           const PatternDialogRunner& run = {});

// "Motifs groupés": the tree of a group's children by name and kind. A double click opens the
// selected child's own dialog, whose changes apply to the child at once; ChildrenChanged()
// tells the caller that the group changed even when this dialog is cancelled.
class CGroupPatternDialog : public QDialog {
    Q_OBJECT
public:
    explicit CGroupPatternDialog(CGroupPattern& group, QWidget* parent = nullptr,
                                 PatternDialogRunner run = {});

    bool ChildrenChanged() const { return childrenChanged_; }
    // What a double click does: the selected child's dialog.
    void EditSelectedChild();
    QTreeWidget* Tree() const { return tree_; }
    QAbstractButton* OkButton() const { return okButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();

    CGroupPattern& group_;
    PatternDialogRunner run_;
    bool childrenChanged_ = false;
    QTreeWidget* tree_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
