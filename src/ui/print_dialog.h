#pragma once

#include <QPrintDialog>

#include "editing/view_options.h"

class QCheckBox;
class QSpinBox;
class QPushButton;
class QRadioButton;

namespace vemo {

// The print dialog: the platform's one with an extra tab "Eléments à imprimer" that chooses the
// kinds of elements and the layers printed. It works on its own copy of the options; the
// caller takes Options() back into the view only when the dialog is accepted.
class CPrintVemoDlg : public QPrintDialog {
    Q_OBJECT
public:
    CPrintVemoDlg(QPrinter* printer, const PrintOptions& options, QWidget* parent = nullptr);

    // The options as the controls show them.
    PrintOptions Options() const;
    // Offers `path` as the file to print into when the user prints to a file.
    void OfferFileName(const QString& path);
    void SetOptions(const PrintOptions& options);

    // "Imprimer tout": all layers, every kind of element.
    static PrintOptions PrintAllOptions();
    // "Options d'impression par défaut": the options of a new view.
    static PrintOptions DefaultOptions() { return PrintOptions{}; }

    QWidget* ElementsTab() const { return tab_; }

private:
    void ShowElementsTab();
    void ShowChoices(const PrintOptions& options);

    PrintOptions options_;  // what the controls do not show is given back as it came
    QWidget* tab_;
    QCheckBox* threads_;
    QCheckBox* fillers_;
    QCheckBox* tallies_;
    QCheckBox* patterns_;
    QCheckBox* canvas_;
    QRadioButton* allLayers_;
    QRadioButton* activeLayer_;
    QCheckBox* tileSheets_;
    QSpinBox* overlap_;
    QCheckBox* controlRuler_;
};

}  // namespace vemo
