/*
 * Builds the "Corde" dialog: a bobbin field limited to 1..4 both on the arrows and on OK, and a
 * three-column list of the thread's pins. FillList() rebuilds the list from thread_ after each pin
 * edit, while selected_ follows the selection signal so the chosen row survives the rebuild. A
 * double click on the list viewport is caught by eventFilter(), which lets the view select the row
 * first and then calls EditSelectedPin(). That method runs a CPinDialog through the replaceable
 * runner and writes the accepted pin into the thread at once.
 */
#include "dialogs/thread_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/pin_dialog.h"
#include "dialogs/pin_type_pictures.h"
#include "dialogs/spin_edit.h"
#include "model/thread.h"

namespace vemo {

namespace {
constexpr int kBobbinsMin = 1;
constexpr int kBobbinsMax = 4;
}  // namespace

CThreadDialog::CThreadDialog(CVemoThread& thread, QWidget* parent)
    : QDialog(parent),
      thread_(thread),
      bobbins_(thread.Bobbins()),
      runPinDialog_([](CPinDialog& d) { return d.exec() == QDialog::Accepted; }) {
    setWindowTitle(QStringLiteral("Corde"));

    auto* bobbinsLabel = new QLabel(QStringLiteral("Nombre de fuseaux :"), this);
    // kBobbinsMin is not above kBobbinsMax, so this field has arrows.
    bobbinsField_ = new SpinEdit(bobbins_, kBobbinsMin, kBobbinsMax, this);
    bobbinsLabel->setBuddy(bobbinsField_);
    auto* bobbinsRow = new QHBoxLayout;
    bobbinsRow->addWidget(bobbinsLabel);
    bobbinsRow->addWidget(bobbinsField_);
    bobbinsRow->addStretch();

    auto* listLabel = new QLabel(QStringLiteral("Epingles composants la corde :"), this);
    pinList_ = new QTreeWidget(this);
    listLabel->setBuddy(pinList_);
    pinList_->setColumnCount(3);
    pinList_->setHeaderLabels({QStringLiteral("N°"), QStringLiteral("X"), QStringLiteral("Y")});
    pinList_->setRootIsDecorated(false);
    pinList_->setUniformRowHeights(true);
    pinList_->setSelectionMode(QAbstractItemView::SingleSelection);
    pinList_->setIconSize(QSize(16, 16));
    pinList_->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pinList_->header()->setStretchLastSection(false);
    pinList_->setColumnWidth(0, 50 + 16);  // the type picture sits in the first column
    pinList_->setColumnWidth(1, 60);
    pinList_->setColumnWidth(2, 60);
    pinList_->setMinimumHeight(160);
    pinList_->viewport()->installEventFilter(this);
    connect(pinList_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto items = pinList_->selectedItems();
        // An empty selection leaves selected_ as it was, so the last chosen row is remembered.
        if (!items.isEmpty()) selected_ = pinList_->indexOfTopLevelItem(items.first());
    });
    FillList();

    auto* buttons = MakeOkCancelButtons(this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bobbinsRow);
    layout->addWidget(listLabel);
    layout->addWidget(pinList_);
    layout->addWidget(buttons);
}

void CThreadDialog::FillList() {
    // Blocks itemSelectionChanged while the list is cleared and refilled, so the rebuild does not
    // overwrite selected_; setCurrentItem at the end restores the row.
    const QSignalBlocker block(pinList_);
    pinList_->clear();
    const auto& pins = thread_.Pins();
    for (size_t i = 0; i < pins.size(); ++i) {
        auto* item = new QTreeWidgetItem(pinList_);
        // The row number is the pin's index in the thread, padded to three characters.
        item->setText(0, QString::asprintf("%3d", static_cast<int>(i)));
        item->setText(1, QString::number(pins[i].x));
        item->setText(2, QString::number(pins[i].y));  // as stored: y grows upwards
        item->setIcon(0, PinTypeIcon(static_cast<int>(pins[i].Type())));
        for (int c = 0; c < 3; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // An out-of-range selected_, such as -1 before any choice, leaves no row current.
    if (selected_ >= 0 && selected_ < pinList_->topLevelItemCount())
        pinList_->setCurrentItem(pinList_->topLevelItem(selected_));
}

bool CThreadDialog::eventFilter(QObject* watched, QEvent* event) {
    // After the view's own handling, so that a double click on a row has selected it first.
    if (watched == pinList_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The filter is removed while the event is re-sent so it does not come back here and
        // recurse; the view handles the double click, selecting the row, and the filter is then
        // put back.
        pinList_->viewport()->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        pinList_->viewport()->installEventFilter(this);
        EditSelectedPin();
        // True stops the event being delivered a second time, since the view has already handled
        // it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CThreadDialog::EditSelectedPin() {
    // Guards both -1 and an index past the pin count.
    if (selected_ < 0 || selected_ >= static_cast<int>(thread_.PinCount())) return;
    const CPin old = thread_.GetPinAt(static_cast<size_t>(selected_));
    CPinDialog dialog(old, this);
    if (!runPinDialog_(dialog)) return;
    // By index, not by position: a thread often passes the same pin twice, and the row that was
    // double-clicked is the one to change.
    thread_.SetPinAt(static_cast<size_t>(selected_), dialog.ApplyTo(old));
    pinsChanged_ = true;
    // Rebuilds the rows so the edited pin shows its new coordinates and type; selected_ is
    // unchanged, so the same row stays current.
    FillList();
}

void CThreadDialog::accept() {
    // On failure the dialog stays open with the field selected and bobbins_ keeps its earlier
    // value.
    if (!bobbinsField_->Validate(kBobbinsMin, kBobbinsMax)) return;
    bobbins_ = bobbinsField_->value();
    QDialog::accept();
}

}  // namespace vemo
