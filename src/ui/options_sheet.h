#pragma once

#include <QDialog>
#include <QWidget>
#include <array>

#include "editing/view_options.h"

class QCheckBox;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace vemo {

// What the sheet edits: the view's display switches and zoom, the application's colours and
// the document's layer visibility. The sheet works on a copy; the caller takes Result() on OK.
struct OptionsData {
    DisplayOptions display;
    int zoomIndex = kDefaultZoomIndex;
    ColorSet colors;
    std::array<bool, 8> layers{true, true, true, true, true, true, true, true};
    int autosaveMinutes = 1;  // the application's autosave interval; 0 = off
};

// "Eléments à afficher": the display switches and the scale, which always snaps to a zoom step
// when the page is refreshed.
class COptionDrawPage : public QWidget {
    Q_OBJECT
public:
    explicit COptionDrawPage(QWidget* parent = nullptr);
    void Load(const DisplayOptions& d, int zoomIndex);
    // False (and a message) when the scale box holds no value between 25 and 800.
    bool Validate();
    DisplayOptions Display() const;
    int ZoomIndex() const { return zoomIndex_; }
    int Percent() const { return percent_; }

private:
    void Refresh();  // fills the controls from the data, snapping the scale first
    void ReadChecks();
    bool ReadPercent();
    void SetPercent(int percent);

    int zoomIndex_ = kDefaultZoomIndex;
    int percent_ = 100;
    bool filling_ = false;
    QCheckBox* canvas_;
    QCheckBox* image_;
    QCheckBox* patterns_;
    QLineEdit* scale_;
    QSlider* slider_;
    DisplayOptions display_;
};

// "Couleurs": the seven colours with their swatches.
class COptionColorPage : public QWidget {
    Q_OBJECT
public:
    explicit COptionColorPage(QWidget* parent = nullptr);
    void Load(const ColorSet& c);
    const ColorSet& Colors() const { return colors_; }

private:
    void UpdateSwatches();
    ColorSet colors_;
    std::array<QWidget*, 7> swatches_{};
};

// "Calques": one flag per layer slot.
class COptionLayersPage : public QWidget {
    Q_OBJECT
public:
    explicit COptionLayersPage(QWidget* parent = nullptr);
    void Load(const std::array<bool, 8>& layers);
    std::array<bool, 8> Layers() const;

private:
    std::array<QCheckBox*, 8> boxes_{};
};

// "Enregistrement": the autosave interval in minutes, 0 for none.
class COptionSavePage : public QWidget {
    Q_OBJECT
public:
    explicit COptionSavePage(QWidget* parent = nullptr);
    void Load(int autosaveMinutes);
    int AutosaveMinutes() const;

private:
    QSpinBox* minutes_;
};

class COptionsSheet : public QDialog {
    Q_OBJECT
public:
    explicit COptionsSheet(const OptionsData& data, QWidget* parent = nullptr);
    OptionsData Result() const;
    COptionDrawPage* DrawPage() const { return draw_; }
    COptionColorPage* ColorPage() const { return color_; }
    COptionLayersPage* LayersPage() const { return layers_; }
    COptionSavePage* SavePage() const { return save_; }

    void accept() override;

private:
    COptionDrawPage* draw_;
    COptionColorPage* color_;
    COptionLayersPage* layers_;
    COptionSavePage* save_;
};

}  // namespace vemo
