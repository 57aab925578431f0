#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>
#include <vector>

#include "model/pin.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vemo {

class CMonogramme;
class CPointEsprit;
class CText;
class CVemoFiller;
class SpinEdit;

// "Remplissage": the outline's points (read only) and the filling, "MAT" or "GRILLE".
class CFillerDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFillerDlg(const CVemoFiller& zone, QWidget* parent = nullptr);

    // After OK: 1 (Mat) or 2 (Grille); the zone's own type when neither button is checked (a
    // zone read with another code keeps it rather than becoming 0).
    int Type() const;

    QAbstractButton* MatButton() const { return mat_; }
    QAbstractButton* GrilleButton() const { return grille_; }
    QTreeWidget* PointList() const { return list_; }
    QAbstractButton* OkButton() const { return okButton_; }

private:
    int type_;
    QAbstractButton* mat_;
    QAbstractButton* grille_;
    QTreeWidget* list_;
    QAbstractButton* okButton_;
};

// "Point d'esprit": the thickness and the defining points. Works on a copy of the tally.
// "Rotation" (every shape) and a double click on a point (the crescent: its hidden flag) change
// the copy's points at once; those changes hold even when the dialog is cancelled, so the
// caller writes Points() back when PointsChanged(), and the thickness only after OK.
class CPointEspritDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPointEspritDlg(const CPointEsprit& tally, QWidget* parent = nullptr);
    ~CPointEspritDlg() override;

    int Thickness() const { return thickness_; }  // after OK
    const std::vector<CPin>& Points() const;
    bool PointsChanged() const { return pointsChanged_; }

    // "Rotation": the first point goes to the end of the outline.
    void RotateOrder();
    // What a double click on the list does: the crescent's selected point shown or hidden.
    void ToggleSelectedHidden();

    SpinEdit* ThicknessField() const { return thicknessField_; }
    QTreeWidget* PointList() const { return list_; }
    QAbstractButton* RotationButton() const { return rotation_; }
    QAbstractButton* OkButton() const { return okButton_; }
    QLabel* Picture() const { return picture_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();

    std::unique_ptr<CPointEsprit> copy_;
    int thickness_;
    bool pointsChanged_ = false;
    int selected_ = -1;
    SpinEdit* thicknessField_;
    QTreeWidget* list_;
    QAbstractButton* rotation_;
    QAbstractButton* okButton_;
    QLabel* picture_;
};

// "Monogramme": size 1..15 and orientation 0..360; the reference point is shown only.
class CMonogrammeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMonogrammeDlg(const CMonogramme& monogram, QWidget* parent = nullptr);

    int Size() const { return size_; }  // after OK
    int Orientation() const { return orientation_; }

    SpinEdit* SizeField() const { return sizeField_; }
    SpinEdit* OrientationField() const { return orientationField_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    int size_;
    int orientation_;
    SpinEdit* sizeField_;
    SpinEdit* orientationField_;
    QAbstractButton* okButton_;
};

// "Texte": the characters, size 1..15, orientation 0..360, and a font chosen with the
// platform's font dialog (face, bold, italic, and the size from its point size).
class CTextDlg : public QDialog {
    Q_OBJECT
public:
    // Runs the font dialog on `font`; true (with `font` changed) on OK. Tests replace it.
    using FontChooser = std::function<bool(QFont& font, QWidget* parent)>;

    explicit CTextDlg(const CText& text, QWidget* parent = nullptr);

    // After OK.
    QString Text() const { return text_; }
    int Size() const { return size_; }
    int Orientation() const { return orientation_; }
    QString Face() const { return face_; }
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }
    // Writes every field into `text` and recomputes its box.
    void ApplyTo(CText& text) const;

    void SetFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }
    // "Choisir une police...": the font dialog, starting from the fields.
    void ChooseFont();

    QLineEdit* TextField() const { return textField_; }
    SpinEdit* SizeField() const { return sizeField_; }
    SpinEdit* OrientationField() const { return orientationField_; }
    QAbstractButton* FontButton() const { return fontButton_; }
    QAbstractButton* OkButton() const { return okButton_; }

    void accept() override;

private:
    QString text_;
    int size_;
    int orientation_;
    QString face_;
    bool bold_;
    bool italic_;
    FontChooser chooseFont_;
    QLineEdit* textField_;
    SpinEdit* sizeField_;
    SpinEdit* orientationField_;
    QAbstractButton* fontButton_;
    QAbstractButton* okButton_;
};

// Runs the element's own dialog (zone, tally, monogram or text) and writes the results back:
// true when the element changed (OK, or a tally's points changed whatever the answer). The
// bounds are recomputed then. `run` replaces exec() (tests).
using FillerDialogRunner = std::function<bool(QDialog&)>;
bool EditFillerProperties(CVemoFiller& element, QWidget* parent,
                          const FillerDialogRunner& run = {});

}  // namespace vemo
