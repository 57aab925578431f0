/*
 * Builds the display options dialog, a tab sheet of four pages: display switches and scale, seven
 * colours, eight layer flags and the autosave interval. Each page is filled from the caller's
 * OptionsData through Load and read back by Result() once the dialog is accepted. The draw page
 * keeps its own display_, percent_ and zoomIndex_. Refresh pushes them into the controls, and
 * ReadChecks pulls the check boxes back before any action that refreshes, so a user's ticks are
 * not overwritten. The sheet's accept() keeps the dialog open while the scale box holds no usable
 * value.
 */
#include "ui/options_sheet.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editing/view_geometry.h"
#include "ui/message_sink.h"
#include "view/qt_colors.h"

namespace vemo {

namespace {

// Bounds shared by the scale box validator, the slider range and ReadPercent; the "25%"/"800%"
// labels and the warning text repeat them.
constexpr int kMinPercent = 25;
constexpr int kMaxPercent = 800;

// A scale slider with one tick under each zoom step (the steps are not evenly spaced).
class StepSlider : public QSlider {
public:
    using QSlider::QSlider;

protected:
    // The handle's centre can only travel the groove width minus one handle width, so each step is
    // mapped onto that span and shifted by half a handle. For example, with a 300-pixel groove and
    // a 20-pixel handle, the span is 280 and the minimum value lands 10 pixels in from the
    // groove's left edge. The ticks are short lines in the bottom 5 pixels.
    void paintEvent(QPaintEvent* e) override {
        QSlider::paintEvent(e);
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        const int span = groove.width() - handle.width();
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        for (int step : kZoomSteps) {
            const int x = groove.left() + handle.width() / 2 +
                          QStyle::sliderPositionFromValue(minimum(), maximum(), step, span);
            p.drawLine(x, height() - 5, x, height() - 1);
        }
    }
};

// A rectangle filled with its colour and outlined in black.
class Swatch : public QWidget {
public:
    explicit Swatch(QWidget* parent) : QWidget(parent) { setMinimumSize(40, 18); }
    void SetColor(ColorRef c) {
        color_ = c;
        update();
    }
    ColorRef Color() const { return color_; }

protected:
    // The rectangle is shrunk by one pixel on the right and bottom so the outline of a full-size
    // rect stays inside the widget.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        p.setBrush(ToQColor(color_));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    // Black until SetColor is called; UpdateSwatches sets every swatch in the colour page's
    // constructor.
    ColorRef color_ = 0;
};

}  // namespace

// --- Eléments à afficher -------------------------------------------------------------------

COptionDrawPage::COptionDrawPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* shown = new QGroupBox("Eléments à afficher", this);
    auto* shownLayout = new QVBoxLayout(shown);
    canvas_ = new QCheckBox("Canevas", shown);
    image_ = new QCheckBox("Image d'arrière-plan", shown);
    patterns_ = new QCheckBox("Motifs", shown);
    // Object names let each control be looked up by name with findChild.
    canvas_->setObjectName("canvas");
    image_->setObjectName("image");
    patterns_->setObjectName("patterns");
    for (QCheckBox* b : {canvas_, image_, patterns_}) shownLayout->addWidget(b);
    auto* all = new QPushButton("Dessiner tous les élements", shown);
    all->setObjectName("drawAll");
    shownLayout->addWidget(all);
    layout->addWidget(shown);

    auto* scaleBox = new QGroupBox("Echelle", this);
    auto* grid = new QGridLayout(scaleBox);
    grid->addWidget(new QLabel("Echelle :", scaleBox), 0, 0);
    scale_ = new QLineEdit(scaleBox);
    scale_->setObjectName("scale");
    // QIntValidator still accepts intermediate text such as "3" or an empty box, so ReadPercent
    // checks the range again.
    scale_->setValidator(new QIntValidator(kMinPercent, kMaxPercent, scale_));
    scale_->setMaximumWidth(60);
    grid->addWidget(scale_, 0, 1);
    grid->addWidget(new QLabel("%", scaleBox), 0, 2);
    slider_ = new StepSlider(Qt::Horizontal, scaleBox);
    slider_->setObjectName("slider");
    slider_->setMinimumWidth(300);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel("25%", scaleBox));
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(new QLabel("800%", scaleBox));
    grid->addLayout(sliderRow, 1, 0, 1, 4);
    auto* presets = new QHBoxLayout;
    for (int percent : {50, 71, 100, 141, 200}) {
        auto* b = new QPushButton(QString("%1%").arg(percent), scaleBox);
        b->setObjectName(QString("preset%1").arg(percent));
        presets->addWidget(b);
        // The ticks are read first because SetPercent's Refresh rewrites the check boxes from
        // display_. The preset is then snapped to a zoom step like any other value.
        connect(b, &QPushButton::clicked, this, [this, percent] {
            ReadChecks();
            SetPercent(percent);
        });
    }
    grid->addLayout(presets, 2, 0, 1, 4);
    layout->addWidget(scaleBox);
    layout->addStretch();

    connect(all, &QPushButton::clicked, this, [this] {
        // Keeps a valid typed scale before Refresh rewrites the box. If the typed text is invalid,
        // the previous percent_ is shown again.
        ReadPercent();
        display_ = {true, true, true};
        Refresh();
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // Refresh's setRange and setValue emit valueChanged before the check boxes are updated.
        // Without this guard, ReadChecks would copy the stale boxes over the display_ just loaded,
        // and Refresh would re-enter itself.
        if (filling_) return;
        ReadChecks();
        SetPercent(value);
    });
    // Gives the controls a consistent state before the sheet's own Load.
    Load(DisplayOptions{}, kDefaultZoomIndex);
}

void COptionDrawPage::Load(const DisplayOptions& d, int zoomIndex) {
    display_ = d;
    zoomIndex_ = zoomIndex;
    // The clamp keeps a stored index outside 0..kMaxZoomIndex from reading past kZoomSteps.
    // Refresh then derives the index again from the snapped percent.
    percent_ = kZoomSteps[std::clamp(zoomIndex, 0, kMaxZoomIndex)];
    Refresh();
}

void COptionDrawPage::SetPercent(int percent) {
    percent_ = percent;
    Refresh();
}

void COptionDrawPage::Refresh() {
    // The slider moves one percent at a time, so a drag usually stops between steps. Here percent_
    // and zoomIndex_ are both replaced by the nearest step, and setValue moves the handle onto it.
    const ZoomSnap snap = NearestZoomStep(percent_);
    percent_ = snap.percent;
    zoomIndex_ = snap.index;
    filling_ = true;
    // The range is set before the value, because a QSlider's default 0..99 range would clamp the
    // first value.
    slider_->setRange(kMinPercent, kMaxPercent);
    slider_->setValue(percent_);
    // The page step depends on the current percent because the steps are unevenly spaced.
    slider_->setPageStep(ScaleSliderPageStep(percent_));
    scale_->setText(QString::number(percent_));
    canvas_->setChecked(display_.showCanvas);
    image_->setChecked(display_.showImage);
    patterns_->setChecked(display_.showPatterns);
    filling_ = false;
}

void COptionDrawPage::ReadChecks() {
    display_.showCanvas = canvas_->isChecked();
    display_.showImage = image_->isChecked();
    display_.showPatterns = patterns_->isChecked();
}

// Returns false for empty, non-numeric or out-of-range text and leaves percent_ unchanged. On
// success it updates percent_ without refreshing the controls.
bool COptionDrawPage::ReadPercent() {
    ReadChecks();
    bool ok = false;
    const int v = scale_->text().toInt(&ok);
    if (!ok || v < kMinPercent || v > kMaxPercent) return false;
    percent_ = v;
    return true;
}

bool COptionDrawPage::Validate() {
    if (ReadPercent()) return true;
    // Focus goes back to the box so the user can correct the value at once.
    MessageSink::Current().Warn(this, "Entrez un entier compris entre 25 et 800.");
    scale_->setFocus();
    return false;
}

DisplayOptions COptionDrawPage::Display() const {
    // The check boxes are read directly rather than display_, so ticks made since the last
    // ReadChecks still count.
    return {image_->isChecked(), patterns_->isChecked(), canvas_->isChecked()};
}

// --- Couleurs ------------------------------------------------------------------------------

COptionColorPage::COptionColorPage(QWidget* parent) : QWidget(parent) {
    // The pointer-to-member lets each row's lambda read and write its own ColorSet field.
    struct Entry {
        const char* label;
        ColorRef ColorSet::*member;
    };
    static const Entry kEntries[7] = {
        {"Couleur du canevas de base ...", &ColorSet::canvasColor},
        {"Couleur de la bordure de page ...", &ColorSet::pageBorderColor},
        {"Couleur des motifs ...", &ColorSet::patternColor},
        {"Couleur du motif actif...", &ColorSet::activePatternColor},
        {"Couleur de l'épingle sélectionnée ...", &ColorSet::selectedPinColor},
        {"Couleur des transformations ...", &ColorSet::transformationColor},
        {"Couleur des objets désactivés ...", &ColorSet::disabledColor},
    };
    auto* grid = new QGridLayout(this);
    // Row i gets swatches_[i], and UpdateSwatches fills swatch i from values[i]. So kEntries and
    // values must list the fields in the same order.
    for (int i = 0; i < 7; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kEntries[i].label), this);
        button->setObjectName(QString("color%1").arg(i));
        auto* swatch = new Swatch(this);
        swatch->setObjectName(QString("swatch%1").arg(i));
        swatches_[i] = swatch;
        grid->addWidget(button, i, 0);
        grid->addWidget(swatch, i, 1);
        const auto member = kEntries[i].member;
        connect(button, &QPushButton::clicked, this, [this, member, button] {
            // The button's text becomes the dialog title. The colour dialog returns an invalid
            // QColor when cancelled, and the check below then leaves the colour unchanged.
            const QColor chosen =
                QColorDialog::getColor(ToQColor(colors_.*member), this, button->text());
            if (!chosen.isValid()) return;
            colors_.*member = FromQColor(chosen);
            UpdateSwatches();
        });
    }
    auto* defaults = new QPushButton("Couleurs par défaut", this);
    defaults->setObjectName("defaultColors");
    grid->addWidget(defaults, 7, 0, 1, 2);
    // A stretch row under the default-colours button keeps the rows packed at the top.
    grid->setRowStretch(8, 1);
    connect(defaults, &QPushButton::clicked, this, [this] {
        colors_.ResetFromOptionsPage();
        UpdateSwatches();
    });
    UpdateSwatches();
}

void COptionColorPage::Load(const ColorSet& c) {
    colors_ = c;
    UpdateSwatches();
}

void COptionColorPage::UpdateSwatches() {
    const ColorRef values[7] = {colors_.canvasColor,      colors_.pageBorderColor,
                                colors_.patternColor,     colors_.activePatternColor,
                                colors_.selectedPinColor, colors_.transformationColor,
                                colors_.disabledColor};
    // Every entry of swatches_ was created as a Swatch in the constructor, which the downcast
    // relies on.
    for (int i = 0; i < 7; ++i) static_cast<Swatch*>(swatches_[i])->SetColor(values[i]);
}

// --- Calques -------------------------------------------------------------------------------

COptionLayersPage::COptionLayersPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // Box i stands for slot i; its label and object name count from 1.
    for (int i = 0; i < 8; ++i) {
        boxes_[i] = new QCheckBox(QString("Calque #%1").arg(i + 1), this);
        boxes_[i]->setObjectName(QString("layer%1").arg(i + 1));
        layout->addWidget(boxes_[i]);
    }
    auto* all = new QPushButton("Tous les calques", this);
    all->setObjectName("allLayers");
    layout->addWidget(all);
    layout->addStretch();
    connect(all, &QPushButton::clicked, this, [this] {
        // This only ticks the boxes; the layer flags are read from them when Layers() is called.
        for (QCheckBox* b : boxes_) b->setChecked(true);
    });
}

void COptionLayersPage::Load(const std::array<bool, 8>& layers) {
    for (int i = 0; i < 8; ++i) boxes_[i]->setChecked(layers[i]);
}

std::array<bool, 8> COptionLayersPage::Layers() const {
    std::array<bool, 8> out{};
    for (int i = 0; i < 8; ++i) out[i] = boxes_[i]->isChecked();
    return out;
}

// --- Enregistrement ------------------------------------------------------------------------

COptionSavePage::COptionSavePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox("Enregistrement automatique", this);
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel("Enregistrer une copie de secours toutes les", box));
    minutes_ = new QSpinBox(box);
    minutes_->setObjectName("autosaveMinutes");
    // At 0 the spin box shows "jamais" instead of the number. A value loaded outside 0..120 is
    // clamped by QSpinBox.
    minutes_->setRange(0, 120);
    minutes_->setSpecialValueText("jamais");
    row->addWidget(minutes_);
    row->addWidget(new QLabel("minutes", box));
    row->addStretch();
    layout->addWidget(box);
    auto* note = new QLabel(
        "Les cartes modifiées sont copiées à part, jamais sur leur fichier ; après un arrêt "
        "imprévu, elles sont proposées au démarrage suivant.",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
}

void COptionSavePage::Load(int autosaveMinutes) {
    minutes_->setValue(autosaveMinutes);
}

int COptionSavePage::AutosaveMinutes() const {
    return minutes_->value();
}

// --- The sheet -----------------------------------------------------------------------------

COptionsSheet::COptionsSheet(const OptionsData& data, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Options d'affichage");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    // The pages are kept as members so Result() and the page accessors can reach them after
    // construction.
    draw_ = new COptionDrawPage(tabs);
    color_ = new COptionColorPage(tabs);
    layers_ = new COptionLayersPage(tabs);
    save_ = new COptionSavePage(tabs);
    tabs->addTab(draw_, "Eléments à afficher");
    tabs->addTab(color_, "Couleurs");
    tabs->addTab(layers_, "Calques");
    tabs->addTab(save_, "Enregistrement");
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Annuler");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    layers_->Load(data.layers);
    draw_->Load(data.display, data.zoomIndex);
    color_->Load(data.colors);
    save_->Load(data.autosaveMinutes);
}

// Both the OK button and Return come through here. While Validate fails, the dialog stays open
// with the warning shown.
void COptionsSheet::accept() {
    if (!draw_->Validate()) return;
    QDialog::accept();
}

// The zoom index comes from the draw page's last snap. Colours come from its ColorSet copy, and
// the other values come from the controls.
OptionsData COptionsSheet::Result() const {
    OptionsData d;
    d.display = draw_->Display();
    d.zoomIndex = draw_->ZoomIndex();
    d.colors = color_->Colors();
    d.layers = layers_->Layers();
    d.autosaveMinutes = save_->AutosaveMinutes();
    return d;
}

}  // namespace vemo
