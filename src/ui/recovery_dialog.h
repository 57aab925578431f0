#pragma once

#include <QDialog>
#include <vector>

#include "ui/recovery_files.h"

class QTreeWidget;

namespace vemo {

// Offered at start when cards were left unsaved by an editor that did not close: one line per
// card (its name, its file, the time of its snapshot), each ticked. "Récupérer" opens the
// ticked cards, "Supprimer" deletes their snapshots, "Ignorer" (or closing the dialog) leaves
// every snapshot for the next start.
class CRecoveryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { kIgnore, kRecover, kDelete };

    explicit CRecoveryDialog(const std::vector<RecoverableCard>& cards, QWidget* parent = nullptr);
    Choice Chosen() const { return choice_; }
    // The indexes, in the list given, of the ticked cards.
    std::vector<size_t> Ticked() const;
    QTreeWidget* List() const { return list_; }

private:
    void Choose(Choice choice);

    QTreeWidget* list_;
    Choice choice_ = Choice::kIgnore;
};

}  // namespace vemo
