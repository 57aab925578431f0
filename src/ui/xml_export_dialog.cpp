/*
 * Builds the XML export dialog: element check boxes and schema and style-sheet settings, placed
 * above an embedded non-native QFileDialog. The constructor copies the given options into the
 * widgets. Options() reads them back from the widgets, so it gives whatever the user left set.
 * When the embedded file dialog finishes, its result accepts or rejects the whole dialog, and an
 * accept stores the chosen file in fileName_. The two check boxes enable their kind buttons and
 * URL field through EnableSchema and EnableStyleSheet.
 */
#include "ui/xml_export_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vemo {

namespace {

// A row of radio buttons with ids 0, 1, ... in a group.
QButtonGroup* RadioRow(QWidget* parent, QHBoxLayout* row, std::initializer_list<const char*> texts,
                       int checked) {
    // The group and buttons are parented to `parent`, so Qt deletes them along with it.
    auto* group = new QButtonGroup(parent);
    int id = 0;
    for (const char* text : texts) {
        auto* button = new QRadioButton(QString::fromUtf8(text), parent);
        // Explicit ids make checkedId() and idClicked give the index into texts. Example: with
        // {"DTD", "XDR", "XSD"} and checked 2, only XSD starts checked. A checked value outside
        // 0..2 leaves no button checked.
        group->addButton(button, id);
        button->setChecked(id == checked);
        row->addWidget(button);
        ++id;
    }
    row->addStretch();
    return group;
}

}  // namespace

XmlExportDialog::XmlExportDialog(QWidget* parent, const QString& offeredName,
                                 const XmlExportOptions& options)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Exporter au format XML"));

    auto* elements = new QGroupBox(QString::fromUtf8("Eléments à enregistrer :"), this);
    auto* elementRows = new QVBoxLayout(elements);
    // The order of these two arrays fixes kinds_, from threads at 0 to transformations at 4.
    // Options() rebuilds kinds in that same order.
    const char* kindTexts[] = {"Cordes", "Motifs", "Remplissages", "Points esprit",
                               "Transformations"};
    const bool kindValues[] = {options.kinds.threads, options.kinds.patterns, options.kinds.fillers,
                               options.kinds.tallies, options.kinds.transformations};
    for (int i = 0; i < 5; ++i) {
        kinds_[i] = new QCheckBox(QString::fromUtf8(kindTexts[i]), elements);
        kinds_[i]->setChecked(kindValues[i]);
        elementRows->addWidget(kinds_[i]);
    }
    elementRows->addStretch();

    auto* properties = new QGroupBox(QString::fromUtf8("Propriétés XML : "), this);
    auto* grid = new QGridLayout(properties);
    schema_ = new QCheckBox(QString::fromUtf8("Schéma de validation"), properties);
    schema_->setChecked(options.schema);
    auto* schemaRow = new QHBoxLayout;
    schemaKinds_ = RadioRow(properties, schemaRow, {"DTD", "XDR", "XSD"}, options.schemaKind);
    schemaUrl_ = new QLineEdit(QString::fromStdString(options.schemaUrl), properties);
    styleSheet_ = new QCheckBox(QString::fromUtf8("Transformation XSL"), properties);
    styleSheet_->setChecked(options.styleSheet);
    auto* styleSheetRow = new QHBoxLayout;
    styleSheetKinds_ = RadioRow(properties, styleSheetRow, {"XSL", "XSLT"}, options.styleSheetKind);
    styleSheetUrl_ = new QLineEdit(QString::fromStdString(options.styleSheetUrl), properties);
    grid->addWidget(schema_, 0, 0, 1, 2);
    grid->addLayout(schemaRow, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("URL :"), properties), 2, 0);
    grid->addWidget(schemaUrl_, 2, 1);
    grid->addWidget(styleSheet_, 3, 0, 1, 2);
    grid->addLayout(styleSheetRow, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("URL :"), properties), 5, 0);
    grid->addWidget(styleSheetUrl_, 5, 1);

    // Choosing a kind puts its default URL in place.
    connect(schemaKinds_, &QButtonGroup::idClicked, this,
            [this](int id) { schemaUrl_->setText(QString::fromUtf8(SchemaUrlOf(id))); });
    // idClicked fires only on a user click, not on the setChecked calls made while building, so
    // the saved URLs survive construction.
    connect(styleSheetKinds_, &QButtonGroup::idClicked, this,
            [this](int id) { styleSheetUrl_->setText(QString::fromUtf8(StyleSheetUrlOf(id))); });
    connect(schema_, &QCheckBox::toggled, this, &XmlExportDialog::EnableSchema);
    connect(styleSheet_, &QCheckBox::toggled, this, &XmlExportDialog::EnableStyleSheet);
    // Called directly because the initial setChecked ran before the toggled connection existed.
    EnableSchema(options.schema);
    // The style-sheet kind buttons start disabled whatever the box says; its URL follows it.
    EnableStyleSheet(false);
    // Overrides the false just set, so only the URL field follows the saved box.
    styleSheetUrl_->setEnabled(options.styleSheet);

    auto* panel = new QHBoxLayout;
    panel->addWidget(elements);
    panel->addWidget(properties, 1);

    // The save dialog itself, as a widget below the panel.
    files_ = new QFileDialog(this, windowTitle(), offeredName,
                             QString::fromUtf8("Document XML (*.xml)"));
    // Qt::Widget makes the file dialog a child laid out inside this dialog rather than a window of
    // its own. The non-native dialog is what allows that.
    files_->setWindowFlags(Qt::Widget);
    files_->setOption(QFileDialog::DontUseNativeDialog);
    files_->setAcceptMode(QFileDialog::AcceptSave);
    files_->setFileMode(QFileDialog::AnyFile);
    files_->setDefaultSuffix("xml");
    files_->selectFile(offeredName);
    connect(files_, &QFileDialog::finished, this, [this](int result) {
        // An accept with no selected file is handled as a cancel, which leaves fileName_ empty.
        if (result == QDialog::Accepted && !files_->selectedFiles().isEmpty()) {
            fileName_ = files_->selectedFiles().first();
            accept();
        } else {
            reject();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(files_, 1);
}

void XmlExportDialog::EnableSchema(bool on) {
    for (QAbstractButton* b : schemaKinds_->buttons()) b->setEnabled(on);
    schemaUrl_->setEnabled(on);
}

void XmlExportDialog::EnableStyleSheet(bool on) {
    for (QAbstractButton* b : styleSheetKinds_->buttons()) b->setEnabled(on);
    styleSheetUrl_->setEnabled(on);
}

XmlExportOptions XmlExportDialog::Options() const {
    XmlExportOptions o;
    o.kinds = {kinds_[0]->isChecked(), kinds_[1]->isChecked(), kinds_[2]->isChecked(),
               kinds_[3]->isChecked(), kinds_[4]->isChecked()};
    o.schema = schema_->isChecked();
    // checkedId() is -1 when no button is checked; max turns that into kind 0.
    o.schemaKind = std::max(0, schemaKinds_->checkedId());
    o.schemaUrl = schemaUrl_->text().toStdString();
    o.styleSheet = styleSheet_->isChecked();
    o.styleSheetKind = std::max(0, styleSheetKinds_->checkedId());
    o.styleSheetUrl = styleSheetUrl_->text().toStdString();
    return o;
}

}  // namespace vemo
