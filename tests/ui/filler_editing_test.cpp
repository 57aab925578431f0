// Zones, tallies, the monogram and texts driven through the real editor offscreen: the
// "&Remplissage" commands, mouse and keys on the view, the dialogs answered as a user would;
// assertions on the model and its undo steps.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/filler_dialogs.h"
#include "dialogs/spin_edit.h"
#include "model/document.h"
#include "model/layer_operations.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "render/recording_dc.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui_test_support.h"
#include "view/filler_mode.h"
#include "view/vemo_view.h"

using namespace vemo;

// Each test opens a fresh editor session in init and closes it in cleanup. The helpers send
// synthetic mouse and key events to the view's viewport, then read back the active layer and the
// view's current filler.
class FillerEditingTest : public QObject, EditorSession {
    Q_OBJECT

private:
    // The document's active layer, where drawn zones and placed tallies land.
    CLayer& Layer() { return doc_->ActiveLayer(); }
    // Null when the view has no filler selected.
    const CVemoFiller* Current() { return view_->Fillers().Current(); }
    // Tests take this count before an action and compare it afterwards, so each difference counts
    // the undo steps the action recorded.
    size_t Snapshots() { return Layer().SnapshotCount(); }

    // The pixel of the view that lands on `p` with the canvas attraction: x a multiple of 25,
    // y 5 more than one.
    QPoint Pixel(Point p) {
        // The recording DC is prepared as the view prepares its own, so LPtoDP maps the point
        // exactly as the view draws it.
        RecordingDC dc(view_->ScreenCaps());
        view_->OnPrepareDC(dc);
        const Point d = dc.LPtoDP(p);
        const QPoint pixel(d.x, d.y);
        // The pixel is converted back and attracted to the canvas, and it must give p again.
        // QCOMPARE returns from the enclosing function on failure, which needs a void function, so
        // the check sits in a lambda inside this QPoint-returning helper.
        [&] { QCOMPARE(AttractPoint(*doc_, view_->ConvertClientPoint(pixel)), p); }();
        return pixel;
    }
    void Click(Point p) { QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, Pixel(p)); }
    // All three events go to the same pixel. The click places a point there, and the double click
    // that follows ends the outline on it.
    void DoubleClick(Point p) {
        const QPoint at = Pixel(p);
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, at);
    }
    void Drag(Point from, Point to) {
        QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, Pixel(from));
        // The move is built by hand so that its buttons carry the held left button while the
        // event's own button is none, as during a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(Pixel(to)),
                         view_->viewport()->mapToGlobal(QPointF(Pixel(to))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &move);
        QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, Pixel(to));
    }
    void Key(int key, Qt::KeyboardModifiers m = {}) {
        // Command states are refreshed first, so shortcut actions are enabled or disabled as the
        // editor would have them before the key arrives.
        frame_->UpdateCommandStates();
        QTest::keyClick(view_, static_cast<Qt::Key>(key), m);
    }
    // The context menu's point, as a right click there sets it.
    void ContextAt(Point p) {
        // The event carries both the viewport pixel of p and its global position.
        QContextMenuEvent e(QContextMenuEvent::Mouse, Pixel(p),
                            view_->viewport()->mapToGlobal(Pixel(p)));
        view_->contextMenuHandler = nullptr;
        QApplication::sendEvent(view_->viewport(), &e);
    }
    // A Mat zone drawn clockwise through four lattice points and closed on its first.
    const CVemoFiller* DrawSquareZone() {
        // All four corners lie on the attraction lattice: x is a multiple of 25, and -95 and -295
        // are each 5 more than a multiple of 25.
        Trigger(IdFillerMat);
        for (Point p : {Point{100, -95}, Point{300, -95}, Point{300, -295}, Point{100, -295}})
            Click(p);
        // The double click on the first corner closes the outline, and the zone it leaves selected
        // is returned.
        DoubleClick({100, -95});
        return Current();
    }

private slots:
    void init() {
        QVERIFY(OpenSession());
        // Every test starts with the canvas attraction on, which the check in Pixel relies on.
        QVERIFY(StartEditing(SnapCanvas));
    }
    void cleanup() { CloseSession(); }

    void zoneDrawnPointByPointIsOneUndoStep() {
        QVERIFY(!Enabled(IdFillerSelectMode));  // nothing to select yet
        const size_t before = Snapshots();
        Trigger(IdFillerMat);
        QCOMPARE(view_->EditMode(), EditMode::FillerOutline);
        QCOMPARE(view_->viewport()->cursor().shape(), Qt::BitmapCursor);
        Click({100, -95});
        Click({300, -95});
        DoubleClick({300, -295});  // the third point; a double click then closes the outline
        QCOMPARE(view_->EditMode(), EditMode::FillerSelect);
        QVERIFY(Checked(IdFillerSelectMode));
        QCOMPARE(Layer().Fillers().size(), size_t{1});
        const CVemoFiller* zone = Layer().Fillers()[0].get();
        QCOMPARE(Current(), zone);
        // Three positions only: the closing double click added no fourth point.
        QCOMPARE(zone->Positions(), (std::vector<Point>{{100, -95}, {300, -95}, {300, -295}}));
        // The whole outline, drawn over three clicks, is a single undo step.
        QCOMPARE(Snapshots(), before + 1);
        QVERIFY(doc_->IsModified());

        // Three points: a point can be added at one, none deleted.
        ContextAt({300, -95});
        QVERIFY(Enabled(IdFillerAddPoint));
        QVERIFY(!Enabled(IdFillerDeletePoint));
        Trigger(IdFillerAddPoint);
        QCOMPARE(zone->PointCount(), size_t{4});
        QVERIFY(Enabled(IdFillerDeletePoint));
        Trigger(IdFillerDeletePoint);
        QCOMPARE(zone->PointCount(), size_t{3});
        // Three steps in all: the outline, the added point and the deleted point.
        QCOMPARE(Snapshots(), before + 3);
    }

    void tallyOfEachShapeEndsWithItsPoints_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("points");
        // Each row gives a tally command and the number of clicks its shape takes to finish.
        QTest::newRow("bouton") << int(IdTallyButton) << 1;
        QTest::newRow("ovale") << int(IdTallyOval) << 2;
        QTest::newRow("triangle") << int(IdTallyTriangle) << 3;
        QTest::newRow("carré") << int(IdTallySquare) << 4;
        QTest::newRow("losange") << int(IdTallyLozenge) << 4;
    }
    void tallyOfEachShapeEndsWithItsPoints() {
        QFETCH(int, command);
        QFETCH(int, points);
        const Point corners[] = {{100, -95}, {300, -95}, {300, -295}, {100, -295}};
        const size_t before = Snapshots();
        Trigger(command);
        QCOMPARE(view_->EditMode(), EditMode::TallyPlace);
        // The mode must stay in placement until the last click; only the final point switches to
        // selection.
        for (int i = 0; i < points; ++i) {
            QCOMPARE(view_->EditMode(), EditMode::TallyPlace);
            Click(corners[i]);
        }
        QCOMPARE(view_->EditMode(), EditMode::FillerSelect);
        QCOMPARE(Layer().Tallies().size(), size_t{1});
        // The tally is compared through its base pointer, since Current returns a filler.
        QCOMPARE(Current(), static_cast<const CVemoFiller*>(Layer().Tallies()[0].get()));
        QCOMPARE(Current()->PointCount(), size_t(points));
        QCOMPARE(Snapshots(), before + 1);
    }

    void selectDragNudgeMirrorAndDeleteAreEachOneStep() {
        const CVemoFiller* zone = DrawSquareZone();
        QVERIFY(zone);
        const size_t before = Snapshots();

        // A click on the current zone moves nothing and records nothing.
        Click({200, -195});
        QCOMPARE(Snapshots(), before);
        QCOMPARE(view_->EditMode(), EditMode::FillerSelect);

        // Dragged by its inside: the whole zone follows, one step.
        Drag({200, -195}, {250, -245});
        // The drag of (+50, -50) carries the first corner from (100, -95) to (150, -145).
        QCOMPARE(zone->GetPoint(0).Position(), (Point{150, -145}));
        QCOMPARE(Snapshots(), before + 1);

        // The arrow keys: one device pixel per key, one step each.
        RecordingDC dc(view_->ScreenCaps());
        view_->OnPrepareDC(dc);
        // One device pixel is converted to logical units with the same mapping, and abs drops the
        // sign that the downward device axis gives.
        const int32_t dx = std::abs(dc.DPtoLP(Size{1, 1}).cx);
        QVERIFY(dx > 0);
        Key(Qt::Key_Right);
        Key(Qt::Key_Up);
        // Right adds dx to x. Up adds the pixel's logical height to y, so y becomes less negative.
        QCOMPARE(zone->GetPoint(0).Position(),
                 (Point{150 + dx, -145 + std::abs(dc.DPtoLP(Size{1, 1}).cy)}));
        // The drag and each of the two keys is one step: before + 3.
        QCOMPARE(Snapshots(), before + 3);

        // The mirror is the fourth step.
        Trigger(IdFillerMirrorV);
        QCOMPARE(Snapshots(), before + 4);
        Trigger(IdEditUndo);
        QCOMPARE(view_->EditMode(), EditMode::FillerSelect);
        QVERIFY(!Current());  // an undo drops the current filler: it is a copy now

        // Clicking inside the restored zone makes it current again.
        Click({250, -195});  // selects the zone again
        QVERIFY(Current());
        // Delete removes the current zone from the layer and leaves nothing current.
        Key(Qt::Key_Delete);
        QVERIFY(Layer().Fillers().empty());
        QVERIFY(!Current());
        Click({250, -195});  // nothing there: the beep, nothing current
        QVERIFY(!Current());
    }

    void modifyOpensTheZoneDialogAndWritesBackOnOk() {
        const CVemoFiller* zone = DrawSquareZone();
        const size_t before = Snapshots();
        // The handler answers the next modal dialog, which the key press below opens.
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CFillerDlg*>(w);
            QVERIFY(d);
            QVERIFY(d->MatButton()->isChecked());
            QCOMPARE(d->PointList()->topLevelItemCount(), 5);
            // Grille is chosen, but the dialog is rejected, so the choice must not reach the zone.
            d->GrilleButton()->click();
            d->reject();
        });
        // Alt+Return opens the same dialog as the IdFillerModify command used below.
        Key(Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(zone->ZoneType(), int32_t{kFillerMat});  // cancelled: unchanged
        QCOMPARE(Snapshots(), before);
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CFillerDlg*>(w);
            QVERIFY(d);
            d->GrilleButton()->click();
            QVERIFY(!d->MatButton()->isChecked());
            d->accept();
        });
        Trigger(IdFillerModify);
        // On OK the new type is written back to the zone as one step.
        QCOMPARE(zone->ZoneType(), int32_t{kFillerGrille});
        QCOMPARE(Snapshots(), before + 1);
    }

    // "Rotation" and the crescent's hidden points act at once, cancelled or not, and are one
    // undo step; the thickness only on OK.
    void tallyDialogRotationIsAnUndoStepEvenWhenCancelled() {
        Trigger(IdTallyTriangle);
        // Three clicks finish a triangle tally, which becomes current.
        for (Point p : {Point{100, -95}, Point{300, -95}, Point{200, -295}}) Click(p);
        const CVemoFiller* tally = Current();
        QVERIFY(tally);
        const size_t before = Snapshots();
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CPointEspritDlg*>(w);
            QVERIFY(d);
            d->ThicknessField()->Edit()->setText("7");
            // Rotation applies at once: the list shows 300 as the first point's x before the
            // dialog closes.
            d->RotationButton()->click();
            QCOMPARE(d->PointList()->topLevelItem(0)->text(1), QString("300"));
            d->reject();
        });
        DoubleClick({200, -145});
        // The points are rotated by one place: the old second point comes first and the old first
        // comes last.
        QCOMPARE(tally->Positions(), (std::vector<Point>{{300, -95}, {200, -295}, {100, -95}}));
        // The thickness typed as 7 is dropped with the cancel.
        QCOMPARE(AsTally(tally)->Thickness(), int32_t{0});
        QCOMPARE(Snapshots(), before + 1);
        Trigger(IdEditUndo);
        // After the undo, Current is null, so the restored tally is read from the layer, with its
        // original order back.
        QCOMPARE(Layer().Tallies()[0]->Positions(),
                 (std::vector<Point>{{100, -95}, {300, -95}, {200, -295}}));
    }

    void textCancelCreatesNothingAndOkPlacesIt() {
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CTextDlg*>(w);
            QVERIFY(d);
            // Cancelling the text dialog must create nothing and select nothing.
            d->reject();
        });
        Trigger(IdText);
        QVERIFY(Layer().Tallies().empty());
        QVERIFY(!Current());

        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CTextDlg*>(w);
            QVERIFY(d);
            d->TextField()->setText("Dentelle & <fuseaux>");
            d->OrientationField()->Edit()->setText("90");
            // The font chooser is replaced by a lambda that fills the font and reports acceptance,
            // so no font dialog opens.
            d->SetFontChooser([](QFont& font, QWidget*) {
                font.setFamily("Liberation Serif");
                font.setPointSize(40);  // 400 tenths / 50: size 8
                font.setBold(true);
                return true;
            });
            d->FontButton()->click();
            QCOMPARE(d->SizeField()->value(), 8);
            d->accept();
        });
        Trigger(IdText);
        // After OK the text waits for a click to place it.
        QCOMPARE(view_->EditMode(), EditMode::TallyPlace);
        Click({400, -495});
        QCOMPARE(view_->EditMode(), EditMode::FillerSelect);
        const auto* text = dynamic_cast<const CText*>(Current());
        QVERIFY(text);
        QCOMPARE(text->Text(), std::string("Dentelle & <fuseaux>"));
        QCOMPARE(text->Orientation(), int32_t{90});
        QCOMPARE(text->Size(), int32_t{8});
        QCOMPARE(text->Face(), std::string("Liberation Serif"));
        QVERIFY(text->Bold());
        // The text's anchor point is hidden.
        QVERIFY(text->GetPoint(0).IsHidden());
    }

    void quoteKeyAndMonogramKeyPlaceTheirMarks() {
        // The key is typed straight on the view, without the command-state refresh that Key
        // performs.
        QTest::keyClick(view_, '"');
        QCOMPARE(view_->EditMode(), EditMode::TallyPlace);
        Click({400, -495});
        const auto* quote = dynamic_cast<const CText*>(Current());
        QVERIFY(quote);
        QCOMPARE(quote->Text(), std::string("\""));

        // Ctrl+Alt+Shift+A starts placing a monogram.
        Key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(view_->EditMode(), EditMode::TallyPlace);
        Click({600, -695});
        QVERIFY(dynamic_cast<const CMonogramme*>(Current()));
        // Both marks are tallies: the quote text and the monogram.
        QCOMPARE(Layer().Tallies().size(), size_t{2});
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot, with init
// before it and cleanup after it.
QTEST_MAIN(FillerEditingTest)
#include "filler_editing_test.moc"
