#pragma once

#include <QDialog>
#include <functional>

class QAbstractButton;
class QTreeWidget;

namespace vemo {

class CPinDialog;
class CVemoThread;
class SpinEdit;

// "Corde": the bobbin count of one thread and the list of its pins. The bobbin count is a copy
// the caller stores after OK; a pin edited from the list (double click) is changed in the
// thread at once and stays changed even when the dialog is cancelled, so the caller must treat
// PinsChanged() as a change of the thread whatever the dialog's result.
class CThreadDialog : public QDialog {
    Q_OBJECT
public:
    // Runs a pin dialog and says whether it was accepted; exec() unless replaced (tests).
    using PinDialogRunner = std::function<bool(CPinDialog&)>;

    explicit CThreadDialog(CVemoThread& thread, QWidget* parent = nullptr);

    // Results: the bobbin count, valid after OK; whether any pin was changed.
    int Bobbins() const { return bobbins_; }
    bool PinsChanged() const { return pinsChanged_; }

    void SetPinDialogRunner(PinDialogRunner runner) { runPinDialog_ = std::move(runner); }
    // What a double click on the list does: edits the selected pin, if a row is selected.
    void EditSelectedPin();

    SpinEdit* BobbinsField() const { return bobbinsField_; }
    QTreeWidget* PinList() const { return pinList_; }
    int SelectedIndex() const { return selected_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();

    CVemoThread& thread_;
    int bobbins_;
    bool pinsChanged_ = false;
    int selected_ = -1;
    PinDialogRunner runPinDialog_;
    SpinEdit* bobbinsField_;
    QTreeWidget* pinList_;
    QAbstractButton* okButton_;
};

}  // namespace vemo
