// The clipboard, undo and redo through the real editor offscreen: the "&Edition" commands and
// their keys, the special paste's dialog, what lands on the system clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/vemo_app.h"
#include "dialogs/paste_special_dialog.h"
#include "editing/clipboard_formats.h"
#include "model/clipboard_records.h"
#include "model/document.h"
#include "model/filler.h"
#include "model/line_pattern.h"
#include "render/recording_dc.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui_test_support.h"
#include "view/filler_mode.h"
#include "view/pattern_mode.h"
#include "view/vemo_view.h"

using namespace vemo;

namespace {

// Replaces the whole system clipboard with one QMimeData that carries every given format. The
// clipboard takes ownership of the object. The formats go in the order given, and one test depends
// on that order, since the editor acts on the first private format it finds.
void SetClipboard(std::initializer_list<std::pair<const char*, QByteArray>> formats) {
    auto* data = new QMimeData;
    for (const auto& [name, bytes] : formats) data->setData(name, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Encodes the pins with ThreadClipboardRecord and copies the bytes into a QByteArray, so a test
// can compare them byte for byte with what the editor put under kClipboardThread.
QByteArray ThreadBytes(std::vector<CPin> pins) {
    const std::vector<uint8_t> b = ThreadClipboardRecord(pins);
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

}  // namespace

// Each slot starts from init: a session with editing begun without snapping and an empty system
// clipboard. doc_, view_ and frame_ and the helpers Trigger, Enabled, OnModal and PositionsOf come
// from EditorSession.
class ClipboardTest : public QObject, EditorSession {
    Q_OBJECT

private:
    // Puts the thread straight into the active layer, not through an editor command. Each point
    // becomes a pin whose other constructor arguments are zero. The document is then marked
    // changed and every view is told to redraw everything, so the view shows the thread before a
    // test clicks on it.
    CVemoThread* AddThread(std::initializer_list<Point> points) {
        auto t = std::make_unique<CVemoThread>(2);
        for (Point p : points) t->AddPin(CPin(p.x, p.y, 0, 0, false));
        CVemoThread* added = doc_->ActiveLayer().AddThread(std::move(t));
        doc_->DocumentChanged();
        doc_->UpdateAllViews(nullptr, HintRedrawAll);
        return added;
    }
    // Makes t the current thread and its last pin the current pin: a click on that pin.
    void Select(CVemoThread* t) {
        Trigger(IdThreadSelectMode);
        // Converts the pin's logical position to viewport pixels through a DC that the view
        // prepares as it does for drawing. The click therefore lands on the pin whatever the zoom
        // and scroll.
        RecordingDC dc(view_->ScreenCaps());
        view_->OnPrepareDC(dc);
        const Point d = dc.LPtoDP(t->Pins().back().Position());
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, QPoint(d.x, d.y));
        QCOMPARE(view_->CurrentThread(), t);
        QVERIFY(view_->CurrentPin() && view_->CurrentPin()->SamePosition(t->Pins().back()));
    }
    // The line runs 200 units to the right of o. For o = (1000, -1000) it ends at (1200, -1000),
    // so a click at (1100, -1000) hits its middle.
    CVemoPattern* AddLine(Point o) {
        auto p = std::make_unique<CLinePattern>(3);
        p->SetOrigin(o);
        p->SetDestination({o.x + 200, o.y});
        CVemoPattern* added = doc_->ActiveLayer().AddPattern(std::move(p));
        doc_->DocumentChanged();
        doc_->UpdateAllViews(nullptr, HintRedrawAll);
        return added;
    }
    // Uses the same logical-to-device conversion as Select. A Shift modifier extends the pattern
    // selection.
    void ClickAt(Point p, Qt::KeyboardModifiers m = {}) {
        RecordingDC dc(view_->ScreenCaps());
        view_->OnPrepareDC(dc);
        const Point d = dc.LPtoDP(p);
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, m, QPoint(d.x, d.y));
    }
    // Every selected pattern is cast to CLinePattern, which holds only because these tests add
    // nothing but lines. The result keeps the view's selection order.
    std::vector<Point> SelectedOrigins() {
        std::vector<Point> v;
        for (const CVemoPattern* p : view_->Patterns().State().selection)
            v.push_back(static_cast<const CLinePattern*>(p)->Origin());
        return v;
    }
    // The window shortcuts reach the frame while it is the active window (a dialog was).
    void Key(int key, Qt::KeyboardModifiers m = {}) {
        frame_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame_));
        // Command states are refreshed before the key press because a disabled QAction does not
        // fire its shortcut.
        frame_->UpdateCommandStates();
        QTest::keyClick(view_, static_cast<Qt::Key>(key), m);
    }
    QString Text(int id) {
        // Refreshed first because the label of a command changes with the mode and the selection,
        // as the copy texts below show.
        frame_->UpdateCommandStates();
        return frame_->Action(id)->text();
    }

private slots:
    void init() {
        QVERIFY(OpenSession());
        QVERIFY(StartEditing(SnapNone));
        // Emptied so that whether Paste is enabled depends only on what the test itself puts on
        // the clipboard.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { CloseSession(); }

    // A run of pins copied from one thread and pasted at the end of another, straight and
    // turned, through the keys and the menu.
    void copyFromThePinAndPasteTurned() {
        // The motif moves by (100, 0), then (0, -100), then (100, 0). The border ends at (1100,
        // -1000).
        CVemoThread* motif = AddThread({{100, -100}, {200, -100}, {200, -200}, {300, -200}});
        CVemoThread* border = AddThread({{1000, -1000}, {1100, -1000}});
        Select(motif);
        // Select leaves the last pin current, and from there copy and cut name the whole thread.
        QCOMPARE(Text(IdEditCopy), QString::fromUtf8("Copier toute la corde\tCtrl+Ins"));
        QCOMPARE(Text(IdEditCut), QString::fromUtf8("Couper toute la corde\tMaj+Suppr"));
        Trigger(IdPinPrevious);
        Trigger(IdPinPrevious);  // the current pin is (200, -100)
        // Ctrl+Alt+Ins copies from the current pin to the end: pins 1 to 3 of the motif, starting
        // at (200, -100).
        Key(Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->data(kClipboardThread),
                 ThreadBytes({motif->Pins()[1], motif->Pins()[2], motif->Pins()[3]}));

        Select(border);
        const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
        QVERIFY(Enabled(IdEditPaste));
        // Shift+Ins appends the run's moves after its first pin to the border's last pin. (1100,
        // -1000) goes to (1100, -1100), then to (1200, -1100). The pin count goes from 2 to 4 in
        // one undo snapshot.
        Key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(PositionsOf(border->Pins()),
                 (std::vector<Point>{{1000, -1000}, {1100, -1000}, {1100, -1100}, {1200, -1100}}));
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 1);

        // The handler is registered before the command, because the modal dialog holds Trigger
        // until it closes. The dialog opens with turn 0 checked, and the test picks turn 1.
        OnModal([](QWidget* w) {
            auto* dialog = qobject_cast<CPasteSpecialDialog*>(w);
            QVERIFY(dialog);
            QVERIFY(dialog->TurnButton(0)->isChecked());
            dialog->TurnButton(1)->setChecked(true);
            dialog->accept();
        });
        Trigger(IdEditPasteSpecial);
        // (0, -100) then (100, 0) turned a quarter counter-clockwise: (100, 0), then (0, 100).
        QCOMPARE(PositionsOf(border->Pins()).back(), (Point{1300, -1000}));
        QCOMPARE(border->PinCount(), size_t{6});

        Trigger(IdEditUndo);
        Trigger(IdEditUndo);
        // After undo the border is reached through its index in the layer rather than through the
        // pointer border. Two undos take back both pastes.
        QCOMPARE(doc_->ActiveLayer().Threads()[1]->PinCount(), size_t{2});
        QVERIFY(Enabled(IdEditRedo));
        // Ctrl+Y and then Ctrl+Shift+Z both act as redo. Together they restore both pastes, after
        // which nothing is left to redo.
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc_->ActiveLayer().Threads()[1]->PinCount(), size_t{4});
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(PositionsOf(doc_->ActiveLayer().Threads()[1]->Pins()).back(),
                 (Point{1300, -1000}));
        QVERIFY(!Enabled(IdEditRedo));
    }

    // Cut from the current pin: the pin stays, and heads the clipboard's run.
    void cutFromThePinAndWholeThread() {
        CVemoThread* t = AddThread({{100, -100}, {200, -100}, {300, -100}});
        Select(t);
        // The current pin moves from (300, -100) back to (200, -100).
        Trigger(IdPinPrevious);
        // Alt+Shift+Del cuts from the current pin. Only (300, -100) leaves the thread, yet the
        // clipboard run starts at (200, -100).
        Key(Qt::Key_Delete, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(PositionsOf(t->Pins()), (std::vector<Point>{{100, -100}, {200, -100}}));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(kClipboardThread),
                 ThreadBytes({CPin(200, -100, 0, 0, false), CPin(300, -100, 0, 0, false)}));

        // Ctrl+X removes the whole thread, now two pins long, and leaves no current thread. As a
        // result Copy and Paste are both disabled.
        Key(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(doc_->ActiveLayer().Threads().empty());
        QVERIFY(view_->CurrentThread() == nullptr);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(kClipboardThread),
                 ThreadBytes({CPin(100, -100, 0, 0, false), CPin(200, -100, 0, 0, false)}));
        QVERIFY(!Enabled(IdEditCopy));
        QVERIFY(!Enabled(IdEditPaste));  // no current thread to append to
    }

    void pasteGoesByTheFirstPrivateFormat() {
        CVemoThread* t = AddThread({{100, -100}, {200, -100}});
        Select(t);
        // text/plain is not a private format, so the thread record comes first. Both pastes are
        // enabled in thread mode.
        SetClipboard({{"text/plain", "x"},
                      {kClipboardThread, ThreadBytes({CPin(0, 0, 0, 0, false)})},
                      {kClipboardPattern, QByteArray(2, '\0')}});
        QVERIFY(Enabled(IdEditPaste));
        QVERIFY(Enabled(IdEditPasteSpecial));
        // In pattern select mode the first private format is still the thread record. Paste is
        // disabled even though pattern bytes follow, and Copy is disabled because nothing is
        // selected.
        view_->SetEditMode(EditMode::PatternSelect);
        QVERIFY(!Enabled(IdEditPaste));
        QVERIFY(!Enabled(IdEditPasteSpecial));
        QVERIFY(!Enabled(IdEditCopy));
        QCOMPARE(Text(IdEditCopy), QString::fromUtf8("Copier le motif\tCtrl+Ins"));
        // With the pattern record first, Paste is enabled in pattern mode. Paste Special stays
        // disabled, as it also is for copied patterns.
        SetClipboard({{kClipboardPattern, QByteArray(2, '\0')},
                      {kClipboardThread, ThreadBytes({CPin(0, 0, 0, 0, false)})}});
        QVERIFY(Enabled(IdEditPaste));
        QVERIFY(!Enabled(IdEditPasteSpecial));
        view_->SetEditMode(EditMode::Image);
        QCOMPARE(Text(IdEditCopy), QString::fromUtf8("Toute la corde\tCtrl+Inser"));
    }

    // Selected patterns copied in selection order; successive pastes of that copy cascade 40
    // right and up each, each the new selection and one undo step; a new copy starts again.
    void patternsCopiedPastedInCascadeAndCut() {
        AddLine({1000, -1000});
        AddLine({100, -100});
        Trigger(IdPatternSelectMode);
        // The click at (200, -100) picks the middle of the line added second, and Shift+click adds
        // the line at (1000, -1000). The selection keeps click order, not layer order.
        ClickAt({200, -100});
        ClickAt({1100, -1000}, Qt::ShiftModifier);
        QCOMPARE(SelectedOrigins(), (std::vector<Point>{{100, -100}, {1000, -1000}}));
        QVERIFY(Enabled(IdEditCopy));
        Key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->data(kClipboardPattern).isEmpty());
        QVERIFY(Enabled(IdEditPaste));
        QVERIFY(!Enabled(IdEditPasteSpecial));

        for (int paste = 1; paste <= 2; ++paste) {
            const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
            Key(Qt::Key_V, Qt::ControlModifier);
            // Paste 1 gives origins (140, -60) and (1040, -960), leaving 4 patterns. Paste 2 gives
            // (180, -20) and (1080, -920), leaving 6. Each paste of the same copy moves a further
            // 40.
            const int32_t d = 40 * paste;
            QCOMPARE(SelectedOrigins(),
                     (std::vector<Point>{{100 + d, -100 + d}, {1000 + d, -1000 + d}}));
            QCOMPARE(doc_->ActiveLayer().Patterns().size(), size_t(2 + 2 * paste));
            QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 1);
        }

        // Cut: the selection (the second paste) leaves the layer in one step, and its copy
        // pastes 40 from where it was.
        const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
        // The cut takes the two patterns of the second paste, so the count goes from 6 to 4. The
        // empty selection then disables Copy.
        Key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(doc_->ActiveLayer().Patterns().size(), size_t(4));
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 1);
        QVERIFY(!Enabled(IdEditCopy));
        Key(Qt::Key_V, Qt::ControlModifier);
        // The cut copy came from (180, -20) and (1080, -920), and its paste lands 40 right and up
        // from there.
        QCOMPARE(SelectedOrigins(), (std::vector<Point>{{220, 20}, {1120, -880}}));

        // Bytes under the name that are no list of patterns paste nothing and record nothing.
        const size_t before = doc_->ActiveLayer().SnapshotCount();
        // Read before the loop, since each SetClipboard replaces the clipboard's data.
        const QByteArray good = QGuiApplication::clipboard()->mimeData()->data(kClipboardPattern);
        // The cases are the good record less its last byte, four 0xFF bytes, no bytes at all, and
        // a thread record under the pattern name.
        for (const QByteArray& bytes :
             {good.left(good.size() - 1), QByteArray("\xFF\xFF\xFF\xFF", 4), QByteArray(),
              ThreadBytes({CPin(0, 0, 0, 0, false)})}) {
            SetClipboard({{kClipboardPattern, bytes}});
            Trigger(IdEditPaste);
        }
        // Still the 4 patterns left by the cut plus the 2 from the last good paste.
        QCOMPARE(doc_->ActiveLayer().Patterns().size(), size_t(6));
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), before);
    }

    // The current filler copied, pasted 40 then 80 right and up (each the current filler, one
    // undo step), and cut.
    void fillerCopiedPastedInCascadeAndCut() {
        auto zone = std::make_unique<CVemoFiller>(kFillerMat);
        for (Point p : {Point{100, -100}, Point{100, -500}, Point{500, -500}})
            zone->AddPoint(CPin(p.x, p.y, 0, 0, false));
        // The bound rect is recomputed once all three points are in place.
        zone->RecalcBoundRect();
        doc_->ActiveLayer().AddFiller(std::move(zone));
        doc_->DocumentChanged();
        doc_->UpdateAllViews(nullptr, HintRedrawAll);
        Trigger(IdFillerSelectMode);
        // (200, -400) lies inside the triangle (100, -100), (100, -500), (500, -500), below its
        // slanted edge y = -x.
        ClickAt({200, -400});
        QVERIFY(view_->Fillers().Current());
        QCOMPARE(Text(IdEditCopy), QString::fromUtf8("Copier le remplissage\tCtrl+Ins"));
        Key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->data(kClipboardFiller).isEmpty());

        for (int paste = 1; paste <= 2; ++paste) {
            const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
            QVERIFY(Enabled(IdEditPaste));
            Key(Qt::Key_V, Qt::ControlModifier);
            const int32_t d = 40 * paste;
            const CVemoFiller* current = view_->Fillers().Current();
            QVERIFY(current);
            // Paste 1 puts the first point at (140, -60) with 2 fillers in the layer, and paste 2
            // puts it at (180, -20) with 3.
            QCOMPARE(current->Points()[0].Position(), (Point{100 + d, -100 + d}));
            QCOMPARE(doc_->ActiveLayer().Fillers().size(), size_t(1 + paste));
            QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 1);
        }
        const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
        // The cut removes the current filler, the second paste, leaving 2.
        Key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(doc_->ActiveLayer().Fillers().size(), size_t(2));
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 1);
        QVERIFY(!Enabled(IdEditCopy));
    }

    // Bytes under our name that are not a thread record paste nothing and record nothing.
    void hostileClipboardBytesPasteNothing() {
        CVemoThread* t = AddThread({{100, -100}, {200, -100}});
        Select(t);
        // Cleared first, so that any change a paste made would show as a modified document.
        doc_->SetModifiedFlag(false);
        const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
        const QByteArray good = ThreadBytes({CPin(0, 0, 0, 0, false), CPin(5, 5, 0, 0, false)});
        // The cases are the good record less 3 bytes, a six-byte run, no bytes at all, and a valid
        // record of no pins.
        for (const QByteArray& bytes :
             {good.left(good.size() - 3), QByteArray("\xFF\xFF\xFF\xFF\xFF\x7F", 6), QByteArray(),
              ThreadBytes({})}) {
            SetClipboard({{kClipboardThread, bytes}});
            Trigger(IdEditPaste);
        }
        QCOMPARE(t->PinCount(), size_t{2});
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots);
        QVERIFY(!doc_->IsModified());
    }

    // An undo drops the thread being drawn: the view goes back to the mode its family rests in.
    void undoEndsTheModeOfWhatItRemoved() {
        AddThread({{100, -100}, {200, -100}});
        Trigger(IdThreadNew);
        // The pin goes straight into the new thread, which is the last in the layer, and input
        // mode is then set by hand.
        doc_->ActiveLayer().Threads().back()->AddPin(CPin(300, -300, 0, 0, false));
        doc_->DocumentChanged();
        view_->SetEditMode(EditMode::ThreadInput);
        // Undoing the thread under input leaves thread select mode with no current thread.
        Trigger(IdEditUndo);
        QCOMPARE(view_->EditMode(), EditMode::ThreadSelect);
        QVERIFY(view_->CurrentThread() == nullptr);
        // From each pattern editing mode, an undo falls back to PatternSelect.
        for (const EditMode mode : {EditMode::PatternSecondEnd, EditMode::PatternBezier,
                                    EditMode::PatternHandleDrag, EditMode::PatternDrag}) {
            AddThread({{500, -500}});
            view_->SetEditMode(mode);
            Trigger(IdEditUndo);
            QCOMPARE(view_->EditMode(), EditMode::PatternSelect);
        }
    }

    void theCardAsAPictureAtTrueSize() {
        AddThread({{100, -100}, {2000, -2900}});
        Trigger(IdCopyCardPicture);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QVERIFY(data->data("image/svg+xml").contains("width=\"210mm\" height=\"297mm\""));
        const QImage png = QImage::fromData(data->data("image/png"), "PNG");
        // 210 mm / 25.4 × 300 = 2480.3 and 297 mm / 25.4 × 300 = 3507.9, hence 2480 × 3508. The
        // stored dots per metre, times 0.0254, round back to 300.
        QCOMPARE(png.size(), QSize(2480, 3508));  // A4 at 300 dpi, which the file records
        QCOMPARE(qRound(png.dotsPerMeterX() * 0.0254), 300);
    }
};

// QTEST_MAIN makes the application object. The moc include is needed because the Q_OBJECT class
// lives in this .cpp file.
QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
