// The dialogs driven as a user would, offscreen: typed values, button clicks, OK and Annuler.
// Validation messages go through the dialogs' message hook, so no modal box ever blocks.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "dialogs/canvas_dialog.h"
#include "dialogs/card_size_dialog.h"
#include "dialogs/coherence_dialog.h"
#include "dialogs/dialog_messages.h"
#include "dialogs/move_dialog.h"
#include "dialogs/pin_dialog.h"
#include "dialogs/rotate_dialog.h"
#include "dialogs/spin_edit.h"
#include "dialogs/thread_dialog.h"
#include "dialogs/title_dialog.h"
#include "dialogs/transformation_dialogs.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/thread.h"

using namespace vemo;

namespace {

// Focuses the field, selects all and deletes before typing, so the typed text replaces the old
// value instead of being appended; keys go in one at a time, so the spin box's own editing and
// signals run as they would for a user.
void TypeInto(QAbstractSpinBox* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// A dialog shown offscreen and the field under test.
struct Opened {
    // Owns the dialog; `field` and `ok` point at children of it and are valid only while it lives.
    std::unique_ptr<QDialog> dialog;
    SpinEdit* field;
    QAbstractButton* ok;
};

// Maps a data row's name to a newly built dialog, its numeric field and its OK button. Any name
// other than the five tested falls through to a move dialog titled for the page, which is how the
// "move" rows are served.
Opened Open(const QString& which) {
    if (which == "pin") {
        auto* d = new CPinDialog(0, 0, false, false);
        return {std::unique_ptr<QDialog>(d), d->DistanceField(), d->OkButton()};
    }
    if (which == "thread") {
        // Static, so the thread outlives every thread dialog built from it across the data rows.
        static CVemoThread thread(2);
        auto* d = new CThreadDialog(thread);
        return {std::unique_ptr<QDialog>(d), d->BobbinsField(), d->OkButton()};
    }
    if (which == "canvas") {
        auto* d = new CCanvasDialog(50, 0);
        return {std::unique_ptr<QDialog>(d), d->DensityField(), d->OkButton()};
    }
    if (which == "rotate") {
        auto* d = new CRotateDialog(CRotateDialog::kAngleChoice);
        return {std::unique_ptr<QDialog>(d), d->AngleField(), d->OkButton()};
    }
    if (which == "coherence") {
        auto* d = new CCoherenceDialog;
        return {std::unique_ptr<QDialog>(d), d->CountField(), d->OkButton()};
    }
    auto* d = new CMoveDialog(CMoveDialog::kPageTitle);
    return {std::unique_ptr<QDialog>(d), d->XField(), d->OkButton()};
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function: empties the collected messages and installs a hook that
    // records each validation text, so a test can compare exactly what would have been shown.
    void init() {
        messages_.clear();
        DialogMessages::SetHook([this](QWidget*, const QString& text) { messages_ << text; });
    }
    // Runs after each test function and sets an empty hook, so the lambda capturing `this` is not
    // left installed.
    void cleanup() { DialogMessages::SetHook({}); }

    void rangeIsCheckedOnOk_data();
    void rangeIsCheckedOnOk();
    void pinDialogAppliesInOrder_data();
    void pinDialogAppliesInOrder();
    void cardSizeFormatsAndOrientations_data();
    void cardSizeFormatsAndOrientations();
    void threadDialogPinEditSurvivesCancel();
    void threadDialogListShowsStoredValues();
    void threadNumberSetsDensity_data();
    void threadNumberSetsDensity();
    void typingDensityClearsThreadNumber();
    void rotateAngleOnlyForChoiceFive();
    void titleAndMoveResults();
    void windowTitles();
    void transformationDialogsWriteBackOnOk();

private:
    QStringList messages_;
};

// A row with lo <= hi expects the range message; the defaults 0 and -1 make lo > hi and leave the
// message empty, meaning accepted. For example row("pin", "16", 0, 15) expects "Entrez un nombre
// entier compris entre 0 et 15."
void DialogsTest::rangeIsCheckedOnOk_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    auto row = [](const char* which, const char* typed, int lo = 0, int hi = -1) {
        const QString range("Entrez un nombre entier compris entre %1 et %2.");
        const QString message = lo <= hi ? range.arg(lo).arg(hi) : QString();
        QTest::addRow("%s %s", which, typed) << which << typed << message;
    };
    row("pin", "15");
    row("pin", "16", 0, 15);
    row("pin", "-1", 0, 15);
    row("thread", "4");
    row("thread", "0", 1, 4);
    row("canvas", "1");
    row("canvas", "0", 1, 10000);
    row("canvas", "-50", 1, 10000);
    row("canvas", "2000000", 1, 10000);
    row("rotate", "359");
    row("rotate", "360", 0, 359);
    row("coherence", "1", 2, 100);
    row("coherence", "101", 2, 100);
    row("move", "-100000");
    row("move", "300000000", -100000, 100000);
}

// On a bad value exactly one message is recorded, the dialog stays visible and its result is still
// Rejected, the value a QDialog has before it is accepted.
void DialogsTest::rangeIsCheckedOnOk() {
    QFETCH(QString, which);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Opened o = Open(which);
    o.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(o.dialog.get()));
    TypeInto(o.field, typed);
    QTest::mouseClick(o.ok, Qt::LeftButton);
    if (message.isEmpty()) {
        QVERIFY(messages_.isEmpty());
        QCOMPARE(o.dialog->result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(messages_, QStringList{message});
        QVERIFY(o.dialog->isVisible());  // stays open for a correction
        QCOMPARE(o.dialog->result(), int(QDialog::Rejected));
    }
}

// Flags in, what the user changes, flags and distance out. The dialog's OK applies set type,
// set hidden, set thread masked, then the distance.
void DialogsTest::pinDialogAppliesInOrder_data() {
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("chooseType");  // -1: leave the buttons alone
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<uint>("expectedFlags");
    // Flags 0 with type button 3 and hidden checked give 0x8003: type 3 in the low bits plus the
    // hidden bit 0x8000.
    QTest::newRow("picot right, hidden") << 0u << 3 << true << false << 0x8003u;
    QTest::newRow("old masked type 7 unmasked") << 7u << -1 << false << false << 0u;
    // Keeping the masked box checked on type 7 adds 0x4000 to the flags, giving 0x4007.
    QTest::newRow("old masked type 7 kept") << 7u << -1 << false << true << 0x4007u;
    // Type 0xFFF shows no button and is kept (setting -1 would clear bits 16-31).
    QTest::newRow("unknown type kept") << 0xFFFFFFFFu << -1 << true << false << 0xFFFFBFFFu;
}

void DialogsTest::pinDialogAppliesInOrder() {
    QFETCH(uint, flags);
    QFETCH(int, chooseType);
    QFETCH(bool, hidden);
    QFETCH(bool, masked);
    QFETCH(uint, expectedFlags);
    // The flags are also assigned directly after construction, so the pin carries the row's exact
    // 32-bit value whatever the constructor does with its argument.
    CPin pin(10, -20, flags, 2, false);
    pin.flags = flags;
    CPinDialog dialog(pin);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The masked box must open matching the pin's own masked state before anything is clicked.
    QCOMPARE(dialog.MaskedBox()->isChecked(), pin.IsThreadMasked());
    if (chooseType >= 0) QTest::mouseClick(dialog.TypeButton(chooseType), Qt::LeftButton);
    // Each box is clicked only when it differs from the wanted state, so it ends in that state
    // whatever it opened with.
    if (dialog.HiddenBox()->isChecked() != hidden) dialog.HiddenBox()->click();
    if (dialog.MaskedBox()->isChecked() != masked) dialog.MaskedBox()->click();
    TypeInto(dialog.DistanceField(), "7");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The result is read from ApplyTo on the original pin; position must come through unchanged
    // while flags and distance change.
    const CPin out = dialog.ApplyTo(pin);
    QCOMPARE(uint(out.flags), expectedFlags);
    QCOMPARE(out.distance, 7);
    QCOMPARE(out.x, 10);
    QCOMPARE(out.y, -20);
}

// Sizes are in tenths of a millimetre: A4, 210 by 297 mm, is 2100 by 2970, so "W10" types 10 cm,
// which is 1000 units.
void DialogsTest::cardSizeFormatsAndOrientations_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("shownFormat");
    QTest::addColumn<bool>("shownLandscape");
    // A4, A3, Perso: the format list; P, L: the buttons; Wn: n cm typed as the width.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QSize>("result");
    // Format index 0 is A4, 1 is A3 and 2 the custom entry; orientation is read from which side is
    // longer.
    QTest::newRow("A4 as it is") << QSize(2100, 2970) << 0 << false << "" << QSize(2100, 2970);
    QTest::newRow("A4 landscape opens")
        << QSize(2970, 2100) << 0 << true << "" << QSize(2970, 2100);
    QTest::newRow("A3 landscape opens")
        << QSize(4200, 2970) << 1 << true << "" << QSize(4200, 2970);
    // A square page opens on the custom entry with the landscape button checked.
    QTest::newRow("square is landscape")
        << QSize(1500, 1500) << 2 << true << "" << QSize(1500, 1500);
    QTest::newRow("A4 to Paysage") << QSize(2100, 2970) << 0 << false << "L" << QSize(2970, 2100);
    QTest::newRow("A4 to A3") << QSize(2100, 2970) << 0 << false << "A3" << QSize(2970, 4200);
    QTest::newRow("A3 chosen in landscape")
        << QSize(2970, 2100) << 0 << true << "A3" << QSize(4200, 2970);
    QTest::newRow("custom to Portrait")
        << QSize(3000, 2000) << 2 << true << "P" << QSize(2000, 3000);
    QTest::newRow("Portrait when portrait")
        << QSize(2000, 3000) << 2 << false << "P" << QSize(2000, 3000);
    QTest::newRow("Perso keeps, then swaps")
        << QSize(3000, 2000) << 2 << true << "W10 Perso" << QSize(2000, 1000);
    // A size matching no format to the unit opens as custom and is returned unchanged.
    QTest::newRow("odd unit kept") << QSize(2105, 2971) << 2 << false << "" << QSize(2105, 2971);
}

void DialogsTest::cardSizeFormatsAndOrientations() {
    QFETCH(QSize, page);
    QFETCH(int, shownFormat);
    QFETCH(bool, shownLandscape);
    QFETCH(QString, actions);
    QFETCH(QSize, result);
    CCardSizeDialog dialog({page.width(), page.height()});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.FormatList()->currentIndex(), shownFormat);
    QCOMPARE(dialog.LandscapeButton()->isChecked(), shownLandscape);
    QCOMPARE(dialog.PortraitButton()->isChecked(), !shownLandscape);
    // Actions run in order; one naming a list entry emits activated, the signal a user's choice
    // would send. "P", "L" and "Wn" match no entry, so findText returns -1 for them and nothing is
    // emitted.
    for (const QString& a : actions.split(' ', Qt::SkipEmptyParts)) {
        if (a == "P") QTest::mouseClick(dialog.PortraitButton(), Qt::LeftButton);
        if (a == "L") QTest::mouseClick(dialog.LandscapeButton(), Qt::LeftButton);
        if (a.startsWith('W')) TypeInto(dialog.WidthField(), a.mid(1));
        const int format = dialog.FormatList()->findText(a == "Perso" ? "Personalisé" : a);
        if (format >= 0) emit dialog.FormatList()->activated(format);
    }
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QSize(dialog.PageSize().cx, dialog.PageSize().cy), result);
}

// A thread through the same point twice: rows 0 and 2 are at (0, 0). Double-clicking row 2 and
// pressing OK in the pin dialog changes row 2 at once; "Annuler" then drops only the bobbins.
void DialogsTest::threadDialogPinEditSurvivesCancel() {
    // Rows 0 and 2 share the point (0, 0), so a pin found by its coordinates instead of its row
    // would change row 0.
    CVemoThread thread(2);
    thread.AddPins({CPin(0, 0, 0, 0, false), CPin(100, -100, 0, 0, false), CPin(0, 0, 0, 0, false),
                    CPin(50, -200, 0, 0, false)});
    CThreadDialog dialog(thread);
    int runs = 0;
    // The runner stands in for running the pin dialog modally: it shows it, picks type 8, types
    // distance 3, presses OK and reports acceptance back to the thread dialog.
    dialog.SetPinDialogRunner([&](CPinDialog& pin) {
        ++runs;
        pin.show();
        QTest::mouseClick(pin.TypeButton(8), Qt::LeftButton);
        TypeInto(pin.DistanceField(), "3");
        QTest::mouseClick(pin.OkButton(), Qt::LeftButton);
        return pin.result() == QDialog::Accepted;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTreeWidget* list = dialog.PinList();
    // A click selects row 2 first, then the double-click on the same point opens the pin dialog
    // through the runner.
    const QPoint row2 = list->visualItemRect(list->topLevelItem(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row2);
    QCOMPARE(runs, 1);
    QCOMPARE(thread.Pins()[2].Type(), 8u);
    QCOMPARE(thread.Pins()[2].distance, 3);
    QCOMPARE(thread.Pins()[0].Type(), 0u);  // the other pin at (0, 0) is untouched
    QCOMPARE(list->topLevelItemCount(), 4);
    QCOMPARE(dialog.SelectedIndex(), 2);

    // The bobbins are changed and the dialog cancelled: the pin edit already written to the thread
    // remains and PinsChanged reports it, while the bobbin count stays 2.
    TypeInto(dialog.BobbinsField(), "4");
    dialog.reject();  // "Annuler"
    QVERIFY(dialog.PinsChanged());
    QCOMPARE(thread.Bobbins(), 2);
    QCOMPARE(thread.Pins()[2].Type(), 8u);
}

void DialogsTest::threadDialogListShowsStoredValues() {
    // The dialog is never shown; the list is filled when the dialog is built.
    CVemoThread thread(3);
    thread.AddPins({CPin(250, -100, kPinPicotLeft, 0, false)});
    CThreadDialog dialog(thread);
    QTreeWidgetItem* row = dialog.PinList()->topLevelItem(0);
    // The index column is right-aligned text padded to three characters.
    QCOMPARE(row->text(0), QString("  0"));
    QCOMPARE(row->text(1), QString("250"));
    QCOMPARE(row->text(2), QString("-100"));  // y as stored, 1 cm below the top edge
    QVERIFY(!row->icon(0).isNull());
    for (int c = 0; c < 3; ++c)
        QCOMPARE(row->textAlignment(c), int(Qt::AlignRight | Qt::AlignVCenter));
    // Nothing is selected at opening, so EditSelectedPin opens no pin dialog and PinsChanged stays
    // false.
    QCOMPARE(dialog.SelectedIndex(), -1);
    dialog.EditSelectedPin();  // no row selected: nothing opens
    QVERIFY(!dialog.PinsChanged());
}

void DialogsTest::threadNumberSetsDensity_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("density");
    // Each button maps to a density: 18 to 70, 20 to 60, 24 to 50, 28 to 40; the number itself
    // comes from kThreadNumbers at the button's index.
    QTest::newRow("18") << 0 << 70;
    QTest::newRow("20") << 1 << 60;
    QTest::newRow("24") << 2 << 50;
    QTest::newRow("28") << 3 << 40;
}

void DialogsTest::threadNumberSetsDensity() {
    QFETCH(int, button);
    QFETCH(int, density);
    // Opened with density 33 and type 1, a density no button gives, so no thread number is chosen
    // and the rescale box starts checked.
    CCanvasDialog dialog(33, 1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.ThreadNumber(), 0);  // none chosen at opening
    QVERIFY(dialog.RescaleBox()->isChecked());
    QTest::mouseClick(dialog.ThreadNumberButton(button), Qt::LeftButton);
    QCOMPARE(dialog.DensityField()->value(), density);
    QCOMPARE(dialog.ThreadNumber(), CCanvasDialog::kThreadNumbers[button]);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.Density(), density);
    QCOMPARE(dialog.Type(), 1);
    QVERIFY(dialog.Rescale());
}

void DialogsTest::typingDensityClearsThreadNumber() {
    CCanvasDialog dialog(50, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.ThreadNumberButton(2), Qt::LeftButton);
    QCOMPARE(dialog.ThreadNumber(), 24);
    // Typing a density by hand after choosing thread 24 resets the thread number to 0, since the
    // density no longer comes from a button.
    TypeInto(dialog.DensityField(), "45");
    QCOMPARE(dialog.ThreadNumber(), 0);
    QTest::mouseClick(dialog.TypeButton(1), Qt::LeftButton);
    // The rescale box opens checked, so one click leaves it unchecked.
    dialog.RescaleBox()->click();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.Density(), 45);
    QCOMPARE(dialog.Type(), 1);
    QVERIFY(!dialog.Rescale());
}

void DialogsTest::rotateAngleOnlyForChoiceFive() {
    // Built with no argument, the dialog opens on choice 0 with the angle field and direction
    // buttons disabled; only choice 5 enables them.
    CRotateDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.ChoiceButton(0)->isChecked());
    QVERIFY(!dialog.AngleField()->isEnabled());
    QVERIFY(!dialog.DirectionButton(0)->isEnabled());
    // The "Après" picture follows the choice, the angle and the direction as they change.
    auto after = [&] { return dialog.AfterPicture()->pixmap().toImage(); };
    // Each step compares the "Après" image with the one before it, so each change of choice, angle
    // and direction must redraw it.
    QImage previous = after();
    QTest::mouseClick(dialog.ChoiceButton(5), Qt::LeftButton);
    QVERIFY(dialog.AngleField()->isEnabled());
    QVERIFY(dialog.DirectionButton(1)->isEnabled());
    QVERIFY(after() != previous);
    previous = after();
    TypeInto(dialog.AngleField(), "90");
    QVERIFY(after() != previous);
    previous = after();
    QTest::mouseClick(dialog.DirectionButton(1), Qt::LeftButton);
    QVERIFY(after() != previous);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.Choice(), 5);
    QCOMPARE(dialog.Angle(), 90);
    QCOMPARE(dialog.Direction(), 1);
}

void DialogsTest::titleAndMoveResults() {
    // Opened with orientation 1; typing 300 characters over the selected title must leave only
    // 255, the field's length limit.
    CTitleDialog title("#F - #B", 1);
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QVERIFY(title.OrientationButton(1)->isChecked());
    title.TitleField()->selectAll();
    QTest::keyClicks(title.TitleField(), QString(300, 'x'));
    QTest::mouseClick(title.OrientationButton(3), Qt::LeftButton);
    QTest::mouseClick(title.OkButton(), Qt::LeftButton);
    QCOMPARE(title.Title(), QString(255, 'x'));
    QCOMPARE(title.Orientation(), 3);

    // A layer-titled move dialog; X opens at 0 before the values are typed.
    CMoveDialog move(CMoveDialog::kLayerTitle);
    QCOMPARE(move.windowTitle(), QString("Déplacer la dentelle sur le calque"));
    move.show();
    QVERIFY(QTest::qWaitForWindowExposed(&move));
    QCOMPARE(move.XField()->value(), 0);
    TypeInto(move.XField(), "-120");
    TypeInto(move.YField(), "35");
    QTest::mouseClick(move.OkButton(), Qt::LeftButton);
    QCOMPARE(move.X(), -120);
    QCOMPARE(move.Y(), 35);
}

void DialogsTest::windowTitles() {
    CVemoThread thread(1);
    // Each dialog is only constructed, never shown: the window title must be set when it is built.
    const std::pair<std::unique_ptr<QDialog>, QString> dialogs[] = {
        {std::make_unique<CPinDialog>(0, 0, false, false), "Epingle"},
        {std::make_unique<CThreadDialog>(thread), "Corde"},
        {std::make_unique<CTitleDialog>("", 1), "Titre de la carte"},
        {std::make_unique<CCardSizeDialog>(Size{2100, 2970}), "Taille du carton"},
        {std::make_unique<CMoveDialog>(CMoveDialog::kPageTitle),
         "Déplacer la dentelle sur la page"},
        {std::make_unique<CRotateDialog>(), "Faire pivoter"},
        {std::make_unique<CCanvasDialog>(50, 0), "Paramètres du canevas"},
        {std::make_unique<CCoherenceDialog>(), "Cohérence des cordes"},
    };
    for (const auto& [dialog, title] : dialogs) QCOMPARE(dialog->windowTitle(), title);
}

void DialogsTest::transformationDialogsWriteBackOnOk() {
    // Kind is -1 until a kind button is clicked.
    CAddTransformationDlg add;
    QCOMPARE(add.Kind(), -1);
    // One picture at a time: the straight strip, then the chosen kind's bending.
    auto shown = [&add] {
        QList<int> kinds;
        for (int k = -1; k < 3; ++k)
            if (add.Picture(k)->isVisibleTo(&add)) kinds << k;
        return kinds;
    };
    QCOMPARE(shown(), QList<int>{-1});
    const QImage straight = add.Picture(-1)->pixmap().toImage();
    // Clicking 0, 2, then 1 leaves kind 1 chosen, which the checks after the loop rely on.
    for (int k : {0, 2, 1}) {
        add.KindButton(k)->click();
        QCOMPARE(shown(), QList<int>{k});
        QVERIFY(add.Picture(k)->pixmap().toImage() != straight);
    }
    add.ClipBox()->click();
    QCOMPARE(add.Kind(), 1);
    QVERIFY(add.Clip());

    CCircularTrans circular;
    // The rectangle reads as left 100, top -100, right 700, bottom -500; field 1 shows the top as
    // stored and field 2 is the right edge.
    QVERIFY(circular.SetInitialRect({100, -100, 700, -500}));
    circular.SetCentre({50, -1485});
    circular.SetAngles(45, -45);
    circular.SetRadii(50, 650);
    CTransformationPropertiesDlg dialog(circular);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Propriétés de la transformation circulaire"));
    QCOMPARE(dialog.Field(1)->value(), -100);  // top, as stored
    // A right edge of 100 equals the left edge, a zero width, so OK records the rectangle message
    // through the hook instead of accepting.
    TypeInto(dialog.Field(2), "100");          // right = left: a flat rectangle
    dialog.OkButton()->click();
    QCOMPARE(messages_, QStringList{"Le rectangle initial doit avoir une largeur et une hauteur."});
    QVERIFY(dialog.isVisible() || dialog.result() != QDialog::Accepted);
    TypeInto(dialog.Field(2), "900");
    // Field 7 holds the second angle.
    TypeInto(dialog.Field(7), "-30");  // angle 2
    dialog.ClipBox()->click();
    dialog.OkButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // TakeResult hands over a separate transformation built from the fields; it is cast to
    // circular because the dialog was opened on a circular one.
    auto result = dialog.TakeResult();
    const auto& c = static_cast<const CCircularTrans&>(*result);
    QCOMPARE(c.InitialRect().right, 900);
    QCOMPARE(c.Angle2(), -30);
    QVERIFY(c.Clip());
    QCOMPARE(circular.Angle2(), -45);  // the original is untouched

    CBezierTrans bezier;
    QVERIFY(bezier.SetInitialRect({0, 0, 300, -200}));
    // Two polygons of three and two points; each gets its own list, one row per point, with the
    // index padded as in the thread list and y shown as stored.
    QVERIFY(bezier.SetPolygons({{0, 0}, {-40, -100}, {0, -200}}, {{300, 0}, {300, -200}}));
    CTransformationPropertiesDlg bezierDialog(bezier);
    QCOMPARE(bezierDialog.PointList(0)->topLevelItemCount(), 3);
    QCOMPARE(bezierDialog.PointList(0)->topLevelItem(1)->text(0), QStringLiteral("  1"));
    QCOMPARE(bezierDialog.PointList(0)->topLevelItem(1)->text(2), QStringLiteral("-100"));
    QCOMPARE(bezierDialog.PointList(1)->topLevelItemCount(), 2);
}

// Builds the application and runs each private slot as a test, each _data slot supplying the rows
// of the slot it is named after.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
