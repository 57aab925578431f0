/*
 * Builds the start-up recovery list: one checkable row per RecoverableCard, in the order given,
 * all ticked. Each button records a Choice and closes the dialog; the caller then reads Chosen()
 * and Ticked() to decide which snapshots to open or delete.
 */
#include "ui/recovery_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vemo {

CRecoveryDialog::CRecoveryDialog(const std::vector<RecoverableCard>& cards, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Récupération des cartes");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        "Mise en carte de dentelle ne s'est pas fermé normalement. Ces cartes n'avaient pas été "
        "enregistrées ; leur dernier état enregistré automatiquement peut être récupéré :",
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    list_ = new QTreeWidget(this);
    list_->setObjectName("recoverableCards");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Carte", "Fichier", "Enregistrée le"});
    // The default locale formats the snapshot time, converted to local time, in its short format.
    const QLocale locale;
    for (const RecoverableCard& card : cards) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, card.info.name);
        item->setText(1,
                      card.info.path.isEmpty() ? QString("(jamais enregistrée)") : card.info.path);
        item->setText(2, locale.toString(card.info.savedAt.toLocalTime(), QLocale::ShortFormat));
        // The tick lives in column 0; Ticked() reads it there.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* recover = buttons->addButton("Récupérer", QDialogButtonBox::AcceptRole);
    QPushButton* ignore = buttons->addButton("Ignorer", QDialogButtonBox::RejectRole);
    // A destructive-role button does not close the box by itself; Choose() below closes the dialog
    // for all three buttons.
    QPushButton* remove = buttons->addButton("Supprimer", QDialogButtonBox::DestructiveRole);
    recover->setObjectName("recover");
    ignore->setObjectName("ignore");
    remove->setObjectName("delete");
    recover->setDefault(true);
    layout->addWidget(buttons);
    connect(recover, &QPushButton::clicked, this, [this] { Choose(Choice::kRecover); });
    connect(ignore, &QPushButton::clicked, this, [this] { Choose(Choice::kIgnore); });
    connect(remove, &QPushButton::clicked, this, [this] { Choose(Choice::kDelete); });
    resize(640, 320);
}

// Rows are added one per card and the list is not sorted, so a row's index is the card's index in
// the vector given; nothing ticked gives an empty vector.
std::vector<size_t> CRecoveryDialog::Ticked() const {
    std::vector<size_t> ticked;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked) ticked.push_back(i);
    return ticked;
}

void CRecoveryDialog::Choose(Choice choice) {
    choice_ = choice;
    // Ignore rejects, the other two accept, so the exec result alone cannot tell Recover from
    // Delete and Chosen() must be read. Closing the window rejects without calling this, leaving
    // choice_ at its initial kIgnore.
    if (choice == Choice::kIgnore)
        reject();
    else
        accept();
}

}  // namespace vemo
