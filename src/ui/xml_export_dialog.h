#pragma once

#include <QDialog>
#include <QString>

#include "io/xml_export.h"

class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QLineEdit;

namespace vemo {

// "Exporter au format XML": the options panel above a save-file dialog. Works on a copy of the
// options; Options() and FileName() give the choices once the dialog is accepted.
class XmlExportDialog : public QDialog {
    Q_OBJECT
public:
    XmlExportDialog(QWidget* parent, const QString& offeredName, const XmlExportOptions& options);

    XmlExportOptions Options() const;
    QString FileName() const { return fileName_; }

    // The pieces, for tests.
    QCheckBox* KindBox(int i) const { return kinds_[i]; }  // Cordes .. Transformations
    QCheckBox* SchemaBox() const { return schema_; }
    QButtonGroup* SchemaKinds() const { return schemaKinds_; }
    QLineEdit* SchemaUrl() const { return schemaUrl_; }
    QCheckBox* StyleSheetBox() const { return styleSheet_; }
    QButtonGroup* StyleSheetKinds() const { return styleSheetKinds_; }
    QLineEdit* StyleSheetUrl() const { return styleSheetUrl_; }
    QFileDialog* Files() const { return files_; }

private:
    void EnableSchema(bool on);
    void EnableStyleSheet(bool on);

    QCheckBox* kinds_[5] = {};
    QCheckBox* schema_ = nullptr;
    QButtonGroup* schemaKinds_ = nullptr;
    QLineEdit* schemaUrl_ = nullptr;
    QCheckBox* styleSheet_ = nullptr;
    QButtonGroup* styleSheetKinds_ = nullptr;
    QLineEdit* styleSheetUrl_ = nullptr;
    QFileDialog* files_ = nullptr;
    QString fileName_;
};

}  // namespace vemo
