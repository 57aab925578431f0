#include "ui/print_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editing/print_sheets.h"

namespace vemo {

CPrintVemoDlg::CPrintVemoDlg(QPrinter* printer, const PrintOptions& options, QWidget* parent)
    : QPrintDialog(printer, parent) {
    setWindowTitle(QStringLiteral("Impression"));
    // One sheet, the whole card: no page numbers and no selection. Printing to a file stays,
    // unlike the printer dialog this one stands for: on a Linux machine without a print server
    // the PDF file is the only printer the dialog offers.
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    setOption(QAbstractPrintDialog::PrintToFile, true);
    setOption(QAbstractPrintDialog::PrintCollateCopies, true);

    tab_ = new QWidget;
    tab_->setWindowTitle(QString::fromUtf8("Eléments à imprimer"));
    tab_->setObjectName(QStringLiteral("printElements"));
    auto* group = new QGroupBox(QString::fromUtf8("Eléments à imprimer"), tab_);
    threads_ = new QCheckBox(QStringLiteral("Cor&des"), group);
    fillers_ = new QCheckBox(QStringLiteral("&Remplissages"), group);
    tallies_ = new QCheckBox(QStringLiteral("Points d'&esprit"), group);
    patterns_ = new QCheckBox(QStringLiteral("&Motifs"), group);
    canvas_ = new QCheckBox(QStringLiteral("Cane&vas"), group);
    allLayers_ = new QRadioButton(QStringLiteral("&Tous les calques"), group);
    activeLayer_ = new QRadioButton(QStringLiteral("Calque &actif"), group);
    auto* layers = new QButtonGroup(group);
    layers->addButton(allLayers_, 0);
    layers->addButton(activeLayer_, 1);
    auto* printAll = new QPushButton(QStringLiteral("Imprimer tout"), group);
    auto* defaults = new QPushButton(QString::fromUtf8("Options d'impression par défaut"), group);
    printAll->setAutoDefault(false);
    defaults->setAutoDefault(false);

    auto* grid = new QGridLayout(group);
    int row = 0;
    for (QCheckBox* box : {threads_, fillers_, tallies_, patterns_, canvas_})
        grid->addWidget(box, row++, 0);
    grid->addWidget(allLayers_, 0, 1);
    grid->addWidget(activeLayer_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printAll);
    buttons->addWidget(defaults);
    buttons->addStretch();
    grid->addLayout(buttons, row, 0, 1, 2);
    // Beyond one sheet: the card over several, and the ruler that checks the scale.
    auto* sheets = new QGroupBox(QStringLiteral("Feuilles"), tab_);
    tileSheets_ = new QCheckBox(QStringLiteral("Assembler sur &plusieurs feuilles"), sheets);
    tileSheets_->setToolTip(QString::fromUtf8(
        "Une carte plus grande que la feuille est imprimée sur autant de feuilles qu'il faut, "
        "avec des repères pour les assembler"));
    overlap_ = new QSpinBox(sheets);
    overlap_->setObjectName("overlapMm");
    overlap_->setRange(kMinOverlapMm, kMaxOverlapMm);
    overlap_->setSuffix(QStringLiteral(" mm"));
    auto* overlapLabel = new QLabel(QStringLiteral("Rec&ouvrement :"), sheets);
    overlapLabel->setBuddy(overlap_);
    controlRuler_ = new QCheckBox(QString::fromUtf8("Règle de &contrôle"), sheets);
    controlRuler_->setToolTip(QString::fromUtf8(
        "Une règle de 50 mm dans un coin libre de chaque feuille, pour vérifier l'échelle"));
    auto* sheetGrid = new QGridLayout(sheets);
    sheetGrid->addWidget(tileSheets_, 0, 0, 1, 2);
    sheetGrid->addWidget(overlapLabel, 1, 0);
    sheetGrid->addWidget(overlap_, 1, 1);
    sheetGrid->addWidget(controlRuler_, 2, 0, 1, 2);
    connect(tileSheets_, &QCheckBox::toggled, overlap_, &QWidget::setEnabled);
    connect(tileSheets_, &QCheckBox::toggled, overlapLabel, &QWidget::setEnabled);

    auto* outer = new QVBoxLayout(tab_);
    outer->addWidget(group);
    outer->addWidget(sheets);
    outer->addStretch();

    // The buttons set the boxes and the layers only: the page orientation stays.
    connect(printAll, &QPushButton::clicked, this, [this] { ShowChoices(PrintAllOptions()); });
    connect(defaults, &QPushButton::clicked, this, [this] { ShowChoices(DefaultOptions()); });
    SetOptions(options);
    setOptionTabs({tab_});
    ShowElementsTab();
}

void CPrintVemoDlg::ShowElementsTab() {
    // Qt's dialog hides its option tabs behind an "Options >>" button, the one of the button
    // box that neither accepts nor rejects; open them on our tab.
    for (QDialogButtonBox* box : findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) != QDialogButtonBox::AcceptRole &&
                box->buttonRole(b) != QDialogButtonBox::RejectRole && !tab_->isVisibleTo(this))
                b->click();
    if (auto* tabs = qobject_cast<QTabWidget*>(tab_->parentWidget()->parentWidget()))
        tabs->setCurrentWidget(tab_);
}

void CPrintVemoDlg::OfferFileName(const QString& path) {
    // Qt's dialog offers a file in the home folder unless the printer already names one; naming
    // one on the printer would also turn a real printer into a PDF writer. Its file field is
    // the line edit named "filename".
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("filename"))) edit->setText(path);
}

PrintOptions CPrintVemoDlg::PrintAllOptions() {
    PrintOptions o;
    o.activeLayerOnly = 0;
    o.printFillers = o.printCanvas = o.printPatterns = o.printTallies = o.printThreads = true;
    return o;
}

void CPrintVemoDlg::SetOptions(const PrintOptions& o) {
    options_ = o;
    ShowChoices(o);
    tileSheets_->setChecked(o.tileSheets);
    overlap_->setValue(o.overlapMm);
    overlap_->setEnabled(o.tileSheets);
    controlRuler_->setChecked(o.controlRuler);
}

void CPrintVemoDlg::ShowChoices(const PrintOptions& o) {
    (o.activeLayerOnly != 0 ? activeLayer_ : allLayers_)->setChecked(true);
    fillers_->setChecked(o.printFillers);
    canvas_->setChecked(o.printCanvas);
    patterns_->setChecked(o.printPatterns);
    tallies_->setChecked(o.printTallies);
    threads_->setChecked(o.printThreads);
}

PrintOptions CPrintVemoDlg::Options() const {
    PrintOptions o = options_;
    o.activeLayerOnly = activeLayer_->isChecked() ? 1 : 0;
    o.printFillers = fillers_->isChecked();
    o.printCanvas = canvas_->isChecked();
    o.printPatterns = patterns_->isChecked();
    o.printTallies = tallies_->isChecked();
    o.printThreads = threads_->isChecked();
    o.tileSheets = tileSheets_->isChecked();
    o.overlapMm = overlap_->value();
    o.controlRuler = controlRuler_->isChecked();
    return o;
}

}  // namespace vemo
