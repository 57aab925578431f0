/*
 * Edits a filler element through one of four dialogs: text, monogram, tally (point d'esprit) or
 * plain zone. EditFillerProperties picks the dialog from the element's dynamic type, runs it
 * modally or through a supplied runner, and writes the results back into the element. Size,
 * orientation, thickness and text reach the dialog's members only in accept() after validation,
 * while the font choice and the tally's points change as soon as the user acts. Pictures of
 * elements come from replaying, with QPainter, the calls an element's own Draw makes on a
 * recording context.
 */
#include "dialogs/filler_dialogs.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "dialogs/dialog_fields.h"
#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/pin_type_pictures.h"
#include "dialogs/spin_edit.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "render/recording_dc.h"

namespace vemo {

namespace {

// Each bound is used twice: as the SpinEdit's range and again in its Validate call on OK.
constexpr int kThicknessMin = 0;
constexpr int kSizeMin = 1;
constexpr int kSizeMax = 15;
constexpr int kOrientationMin = 0;
constexpr int kOrientationMax = 360;
// The font dialog shows the text's size as a point size: size x 5 points, read back as the
// point size in tenths divided by 50, so an unchanged font keeps its size.
constexpr int kPointsPerSize = 5;
// The crescent's picture: the only shape whose points can be hidden from its dialog.
constexpr int kCrescentPicture = 170;

// ColorRef holds red in the low byte, then green, then blue: 0x0000FF gives (255, 0, 0) and
// 0xFF0000 gives (0, 0, 255). Bits above the third byte are ignored.
QColor ToQColor(ColorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// An element as its own drawing shows it, fitted into a square picture: the calls it makes on
// a recording context are painted again, y turned downwards.
QPixmap ElementPicture(const CVemoFiller& element, int side) {
    // Nothing is painted here; the records supply both the bounding box and the shapes replayed
    // below.
    RecordingDC dc;
    element.Draw(dc, true, false, 0);
    // The box starts inverted, each minimum at the largest int32 and each maximum at the smallest,
    // so the first point sets all four. The 64-bit type keeps maxX - minX from overflowing for any
    // two int32 coordinates.
    int64_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int64_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    auto extend = [&](Point p) {
        minX = std::min<int64_t>(minX, p.x);
        maxX = std::max<int64_t>(maxX, p.x);
        minY = std::min<int64_t>(minY, p.y);
        maxY = std::max<int64_t>(maxY, p.y);
    };
    for (const DrawRecord& r : dc.Records()) {
        for (Point p : r.points) extend(p);
        // An ellipse keeps its bounds in rect rather than in points, so its two corners are added
        // by hand.
        if (r.kind == DrawKind::Ellipse) {
            extend({r.rect.left, r.rect.top});
            extend({r.rect.right, r.rect.bottom});
        }
    }
    QPixmap pm(side, side);
    pm.fill(Qt::white);
    // Still inverted means nothing was recorded, and the picture stays plain white.
    if (minX > maxX) return pm;
    constexpr double kMargin = 3;
    // One scale for both axes keeps the shape's proportions; the 1 avoids a division by zero.
    // Example: side 48 and a box 60 by 30 give (48 - 6) / 60 = 0.7; a single point gives 42, and
    // its zero extent lands it at the centre.
    const double scale = (side - 2 * kMargin) /
                         static_cast<double>(std::max<int64_t>({maxX - minX, maxY - minY, 1}));
    // Centred: the free room of the shorter side shared on both sides.
    const double offsetX = (side - (maxX - minX) * scale) / 2;
    // Continuing the example, offsetX = (48 - 42) / 2 = 3 and offsetY = (48 - 21) / 2 = 13.5.
    const double offsetY = (side - (maxY - minY) * scale) / 2;
    auto map = [&](Point p) {
        // y is measured down from maxY, so the highest point lands at the top of the picture.
        return QPointF(offsetX + (p.x - minX) * scale, offsetY + (maxY - p.y) * scale);
    };
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawRecord& r : dc.Records()) {
        // A null pen draws no outline and any other pen becomes a solid 1-pixel pen of its colour;
        // only a solid brush fills, every other brush style leaves the shape hollow.
        painter.setPen(r.pen.style == PenStyle::Null ? QPen(Qt::NoPen)
                                                     : QPen(ToQColor(r.pen.color), 1));
        painter.setBrush(r.brush.style == BrushStyle::Solid ? QBrush(ToQColor(r.brush.color))
                                                            : QBrush(Qt::NoBrush));
        QPolygonF poly;
        for (Point p : r.points) poly << map(p);
        // Any other kind of record is skipped and draws nothing.
        switch (r.kind) {
            case DrawKind::Polygon:
                painter.drawPolygon(poly);
                break;
            case DrawKind::Polyline:
            case DrawKind::LineTo:
                painter.drawPolyline(poly);
                break;
            case DrawKind::Ellipse:
                painter.drawEllipse(
                    QRectF(map({r.rect.left, r.rect.top}), map({r.rect.right, r.rect.bottom}))
                        .normalized());
                break;
            default:
                break;
        }
    }
    return pm;
}

// A zone of the type drawn as the card shows it: the picture of its button.
QIcon ZonePicture(int32_t type) {
    // A 60 by 60 square outline, closed by repeating its first point, drawn as a sample of the
    // zone type at 40 pixels.
    CVemoFiller sample(type);
    for (Point p : {Point{0, 0}, Point{0, 60}, Point{60, 60}, Point{60, 0}, Point{0, 0}})
        sample.AddPoint(CPin(p.x, p.y, 0, 0, false));
    return QIcon(ElementPicture(sample, 40));
}

QToolButton* ZoneButton(QWidget* parent, const QString& caption, int32_t type) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setIcon(ZonePicture(type));
    b->setIconSize(QSize(40, 40));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Checkable so that the button group in the zone dialog can show which filling is chosen.
    b->setCheckable(true);
    return b;
}

QLabel* PictureLabel(QWidget* parent, const CVemoFiller& element) {
    auto* label = new QLabel(parent);
    label->setPixmap(ElementPicture(element, 48));
    label->setFrameShape(QFrame::Box);
    return label;
}

// A non-empty runner stands in for exec(); otherwise the dialog runs modally and only Accepted
// counts as true.
bool Run(QDialog& d, const FillerDialogRunner& run) {
    return run ? run(d) : d.exec() == QDialog::Accepted;
}

}  // namespace

// ---- "Remplissage" ----

CFillerDlg::CFillerDlg(const CVemoFiller& zone, QWidget* parent)
    : QDialog(parent), type_(zone.ZoneType()) {
    setWindowTitle(QStringLiteral("Remplissage"));
    list_ = PointListView(this, zone.Positions());

    auto* group = new QGroupBox(QStringLiteral("Type de remplissage :"), this);
    mat_ = ZoneButton(group, QStringLiteral("MAT"), kFillerMat);
    grille_ = ZoneButton(group, QStringLiteral("GRILLE"), kFillerGrille);
    // A QButtonGroup is exclusive by default, so checking one button unchecks the other. When
    // type_ is neither code, both start unchecked.
    auto* exclusive = new QButtonGroup(this);
    exclusive->addButton(mat_);
    exclusive->addButton(grille_);
    mat_->setChecked(type_ == kFillerMat);
    grille_->setChecked(type_ == kFillerGrille);
    auto* buttons = new QHBoxLayout(group);
    buttons->addWidget(mat_);
    buttons->addWidget(grille_);

    auto* body = new QVBoxLayout;
    body->addLayout(Titled(this, QStringLiteral("Points bornant la zone de remplissage :"), list_));
    body->addWidget(group);
    okButton_ = LayOutWithOkCancel(this, body);
}

// Mat is tested first; with both unchecked the opening type_ comes back unchanged.
int CFillerDlg::Type() const {
    if (mat_->isChecked()) return kFillerMat;
    if (grille_->isChecked()) return kFillerGrille;
    return type_;
}

// ---- "Point d'esprit" ----

CPointEspritDlg::CPointEspritDlg(const CPointEsprit& tally, QWidget* parent)
    : QDialog(parent), copy_(tally.CloneTally()), thickness_(tally.Thickness()) {
    setWindowTitle(QStringLiteral("Point d'esprit"));
    picture_ = PictureLabel(this, *copy_);
    thicknessField_ = new SpinEdit(thickness_, kThicknessMin, CPointEsprit::kMaxThickness, this);

    list_ = new QTreeWidget(this);
    list_->setColumnCount(4);
    list_->setHeaderLabels(
        {QStringLiteral("N°"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Caché")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setIconSize(QSize(16, 16));
    list_->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list_->header()->setStretchLastSection(false);
    list_->setColumnWidth(0, 40 + 16);  // the pin type picture sits in the first column
    for (int c = 1; c < 4; ++c) list_->setColumnWidth(c, 50);
    list_->setMinimumHeight(120);
    // The filter on the viewport is what turns a double click on a row into ToggleSelectedHidden.
    list_->viewport()->installEventFilter(this);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto items = list_->selectedItems();
        // An empty selection leaves selected_ as it was, so Refresh can restore the last chosen
        // row.
        if (!items.isEmpty()) selected_ = list_->indexOfTopLevelItem(items.first());
    });

    auto* rotation = new QPushButton(QStringLiteral("Rotation"), this);
    rotation_ = rotation;
    connect(rotation, &QPushButton::clicked, this, &CPointEspritDlg::RotateOrder);
    // Must come after picture_ and list_ exist, since Refresh fills both.
    Refresh();

    auto* top = new QHBoxLayout;
    top->addWidget(picture_);
    top->addLayout(
        LabelledField(this, QStringLiteral("Epaisseur du point d'eprit : "), thicknessField_));
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_);
    auto* side = new QVBoxLayout;
    side->addWidget(rotation);
    side->addStretch();
    listRow->addLayout(side);
    auto* body = new QVBoxLayout;
    body->addLayout(top);
    body->addWidget(new QLabel(QStringLiteral("Points composant le point d'esprit :"), this));
    body->addLayout(listRow);
    okButton_ = LayOutWithOkCancel(this, body);
}

CPointEspritDlg::~CPointEspritDlg() = default;

const std::vector<CPin>& CPointEspritDlg::Points() const {
    return copy_->Points();
}

void CPointEspritDlg::Refresh() {
    // Blocked so that clearing and refilling the list never reaches the selection handler;
    // selected_ is put back by index afterwards.
    const QSignalBlocker block(list_);
    list_->clear();
    const auto& points = copy_->Points();
    for (size_t i = 0; i < points.size(); ++i) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::asprintf("%3d", static_cast<int>(i)));
        item->setIcon(0, PinTypeIcon(static_cast<int>(points[i].Type())));
        item->setText(1, QString::number(points[i].x));
        item->setText(2, QString::number(points[i].y));
        item->setText(3, points[i].IsHidden() ? QStringLiteral("Oui") : QStringLiteral("Non"));
        for (int c = 0; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // An index no longer in range leaves no row current.
    if (selected_ >= 0 && selected_ < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(selected_));
    picture_->setPixmap(ElementPicture(*copy_, 48));
}

void CPointEspritDlg::RotateOrder() {
    // With fewer than two points a rotation changes nothing, so pointsChanged_ stays false. After
    // a rotation the row at the same index stays selected, whatever point now sits there.
    if (copy_->PointCount() < 2) return;
    copy_->RotateOrder();
    pointsChanged_ = true;
    Refresh();
}

void CPointEspritDlg::ToggleSelectedHidden() {
    // Only the crescent's points can be hidden; double clicks on other shapes do nothing.
    if (copy_->GetBitmapId() != kCrescentPicture) return;
    if (selected_ < 0 || selected_ >= static_cast<int>(copy_->PointCount())) return;
    // By index: the row double-clicked is the point to change, even where two points coincide.
    std::vector<CPin> points = copy_->Points();
    // The points are copied, the flag flipped and the whole list written back through SetPoints.
    CPin& pin = points[static_cast<size_t>(selected_)];
    pin.SetHidden(!pin.IsHidden());
    copy_->SetPoints(std::move(points));
    pointsChanged_ = true;
    Refresh();
}

bool CPointEspritDlg::eventFilter(QObject* watched, QEvent* event) {
    // After the list's own handling, so that the double-clicked row is selected first.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The filter is removed while the event is resent so the list can select the row without
        // this filter catching the event again and recursing. Returning true stops the original
        // delivery, so the list never handles the double click twice.
        list_->viewport()->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        list_->viewport()->installEventFilter(this);
        ToggleSelectedHidden();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CPointEspritDlg::accept() {
    // Only the thickness waits for OK; point changes are already in the copy.
    if (!thicknessField_->Validate(kThicknessMin, CPointEsprit::kMaxThickness)) return;
    thickness_ = thicknessField_->value();
    QDialog::accept();
}

// ---- "Monogramme" ----

CMonogrammeDlg::CMonogrammeDlg(const CMonogramme& monogram, QWidget* parent)
    : QDialog(parent), size_(monogram.Size()), orientation_(monogram.Orientation()) {
    setWindowTitle(QStringLiteral("Monogramme"));
    // The picture comes from a clone, so adding a point or resetting orientation never alters the
    // monogram itself.
    std::unique_ptr<CVemoFiller> sample = monogram.Clone();
    // An empty monogram gets a point at the origin so the sample has a reference point to draw
    // from.
    if (sample->PointCount() == 0) sample->AddPoint(CPin(0, 0, 0, 0, false));
    // The picture always shows the sample at orientation 0, whatever the field holds.
    if (auto* m = dynamic_cast<CMonogramme*>(sample.get())) m->SetOrientation(0);
    sizeField_ = new SpinEdit(size_, kSizeMin, kSizeMax, this);
    orientationField_ = new SpinEdit(orientation_, kOrientationMin, kOrientationMax, this);

    // With no points the position reads (0, 0).
    const Point at = monogram.PointCount() > 0 ? monogram.GetPoint(0).Position() : Point{};
    auto* position = new QGroupBox(QStringLiteral("Position du monogramme : "), this);
    auto* xy = new QHBoxLayout(position);
    xy->addWidget(new QLabel(QStringLiteral("x = %1").arg(at.x), position));
    xy->addWidget(new QLabel(QStringLiteral("y = %1").arg(at.y), position));

    auto* fields = new QVBoxLayout;
    fields->addLayout(LabelledField(this, QStringLiteral("Taille du monogramme : "), sizeField_));
    fields->addLayout(LabelledField(this, QStringLiteral("Orientation : "), orientationField_));
    auto* top = new QHBoxLayout;
    top->addWidget(PictureLabel(this, *sample));
    top->addLayout(fields);
    auto* body = new QVBoxLayout;
    body->addLayout(top);
    body->addWidget(position);
    okButton_ = LayOutWithOkCancel(this, body);
}

void CMonogrammeDlg::accept() {
    // Size is checked before orientation; neither member changes unless both pass.
    if (!sizeField_->Validate(kSizeMin, kSizeMax)) return;
    if (!orientationField_->Validate(kOrientationMin, kOrientationMax)) return;
    size_ = sizeField_->value();
    orientation_ = orientationField_->value();
    QDialog::accept();
}

// ---- "Texte" ----

CTextDlg::CTextDlg(const CText& text, QWidget* parent)
    : QDialog(parent),
      text_(QString::fromStdString(text.Text())),
      size_(text.Size()),
      orientation_(text.Orientation()),
      face_(QString::fromStdString(text.Face())),
      bold_(text.Bold()),
      italic_(text.Italic()),
      chooseFont_([](QFont& font, QWidget* parent) {
          // On cancel the font is left as it was and false is returned, so ChooseFont changes
          // nothing.
          bool ok = false;
          const QFont chosen = QFontDialog::getFont(&ok, font, parent, QStringLiteral("Police"));
          if (ok) font = chosen;
          return ok;
      }) {
    setWindowTitle(QStringLiteral("Texte"));
    textField_ = new QLineEdit(text_, this);
    sizeField_ = new SpinEdit(size_, kSizeMin, kSizeMax, this);
    orientationField_ = new SpinEdit(orientation_, kOrientationMin, kOrientationMax, this);
    auto* fontButton = new QPushButton(QStringLiteral("Choisir une police..."), this);
    fontButton_ = fontButton;
    connect(fontButton, &QPushButton::clicked, this, &CTextDlg::ChooseFont);

    auto* body = new QVBoxLayout;
    auto* textLabel = new QLabel(QStringLiteral("Texte à afficher :"), this);
    textLabel->setBuddy(textField_);
    body->addWidget(textLabel);
    body->addWidget(textField_);
    body->addLayout(LabelledField(this, QStringLiteral("Taille du texte : "), sizeField_));
    body->addLayout(LabelledField(this, QStringLiteral("Orientation : "), orientationField_));
    body->addWidget(fontButton);
    okButton_ = LayOutWithOkCancel(this, body);
}

void CTextDlg::ChooseFont() {
    QFont font(face_);
    // The field is clamped before use, so an out-of-range entry still opens the font dialog at a
    // valid size. Example: size 3 opens at 15 points.
    font.setPointSize(std::clamp(sizeField_->value(), kSizeMin, kSizeMax) * kPointsPerSize);
    font.setBold(bold_);
    font.setItalic(italic_);
    if (!chooseFont_ || !chooseFont_(font, this)) return;
    // Example: 12 points gives 120 tenths, 120 / 50 = 2 by integer division; an unchanged 15
    // points gives back 3; 80 points gives 16, clamped to 15.
    const int tenths = static_cast<int>(font.pointSizeF() * 10);
    // The new size goes into the field only; size_ follows after OK validates it.
    sizeField_->setValue(std::clamp(tenths / 50, kSizeMin, kSizeMax));
    // At or above Bold: DemiBold counts as not bold, while ExtraBold and Black count as bold.
    bold_ = font.weight() >= QFont::Bold;
    italic_ = font.italic();
    // Face, bold and italic are taken at once, without waiting for OK.
    face_ = font.family();
}

void CTextDlg::accept() {
    if (!sizeField_->Validate(kSizeMin, kSizeMax)) return;
    if (!orientationField_->Validate(kOrientationMin, kOrientationMax)) return;
    // The text is taken as typed; an empty string is accepted.
    text_ = textField_->text();
    size_ = sizeField_->value();
    orientation_ = orientationField_->value();
    QDialog::accept();
}

void CTextDlg::ApplyTo(CText& text) const {
    text.SetText(text_.toStdString());
    text.SetFace(face_.toStdString());
    text.SetBold(bold_);
    text.SetItalic(italic_);
    // The dialog's size is written as the text's thickness.
    text.SetThickness(size_);
    text.SetOrientation(orientation_);
    // Last, so the box reflects every field just written.
    text.RecalcBoundRect();
}

// ---- the element's own dialog ----

bool EditFillerProperties(CVemoFiller& element, QWidget* parent, const FillerDialogRunner& run) {
    // The first match wins: text, then monogram, then tally; anything else gets the zone dialog.
    if (auto* text = dynamic_cast<CText*>(&element)) {
        CTextDlg dialog(*text, parent);
        if (!Run(dialog, run)) return false;
        dialog.ApplyTo(*text);
        return true;
    }
    if (auto* monogram = dynamic_cast<CMonogramme*>(&element)) {
        CMonogrammeDlg dialog(*monogram, parent);
        if (!Run(dialog, run)) return false;
        monogram->SetThickness(dialog.Size());
        monogram->SetOrientation(dialog.Orientation());
        return true;
    }
    if (CPointEsprit* tally = AsTally(&element)) {
        CPointEspritDlg dialog(*tally, parent);
        const bool accepted = Run(dialog, run);
        // A cancel with no change to the points is the only outcome reported as no change.
        // Example: rotate, then cancel, and the new points are written, the old thickness stays
        // and the result is true.
        if (!accepted && !dialog.PointsChanged()) return false;
        if (dialog.PointsChanged()) tally->SetPoints(dialog.Points());
        if (accepted) tally->SetThickness(dialog.Thickness());
        tally->RecalcBoundRect();
        return true;
    }
    // Any element not matched above gets the zone dialog and keeps its own type when neither
    // button is checked.
    CFillerDlg dialog(element, parent);
    if (!Run(dialog, run)) return false;
    element.SetZoneType(dialog.Type());
    element.RecalcBoundRect();
    return true;
}

}  // namespace vemo
