// Thread editing driven through the real editor offscreen: mouse and keys on the view, the
// commands of the menus, the modal dialogs answered as a user would; assertions on the model.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/vemo_app.h"
#include "dialogs/coherence_dialog.h"
#include "dialogs/pin_dialog.h"
#include "dialogs/spin_edit.h"
#include "dialogs/thread_dialog.h"
#include "io/document_file.h"
#include "model/document.h"
#include "model/layer_operations.h"
#include "render/recording_dc.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui_test_support.h"
#include "view/vemo_view.h"

using namespace vemo;

// Drives the thread-editing tools of the editor through real input and checks the results on the
// document model. The view, document, frame, message sink and temporary directory come from the
// EditorSession base. Before each test, init opens a session with canvas attraction on, and
// cleanup closes it afterwards. Pixel maps model points to view pixels and checks that attraction
// sends each pixel back to the same point, so Click, DoubleClick and Key hit exact pins. Results
// are read from the active layer, and its snapshot count is how the tests measure undo steps.
class ThreadEditingTest : public QObject, EditorSession {
    Q_OBJECT

private:
    // The view's current thread, not the document's; after a delete or an undo it can become null.
    CVemoThread* Current() const { return view_->CurrentThread(); }
    const std::vector<std::unique_ptr<CVemoThread>>& Threads() const {
        return doc_->ActiveLayer().Threads();
    }
    // Puts a thread straight into the layer without going through the view's input. The
    // constructor argument 2 is what Bobbins() reports later, as the dialog test shows.
    CVemoThread* AddThread(std::initializer_list<Point> points) {
        auto t = std::make_unique<CVemoThread>(2);
        for (Point p : points) t->AddPin(CPin(p.x, p.y, 0, 0, false));
        CVemoThread* added = doc_->ActiveLayer().AddThread(std::move(t));
        // Marks the document changed and hints every view, so command states and painting see the
        // new thread before the next click.
        doc_->DocumentChanged();
        doc_->UpdateAllViews(nullptr, HintRedrawAll);
        return added;
    }

    // The pixel of the view that lands on `p`. Canvas attraction is on: every point whose x is
    // a multiple of 25 and whose y is 5 more than one (the lattice starts at y = -2970) is
    // reached exactly from the pixel nearest to it.
    QPoint Pixel(CVemoView* v, Point p) {
        // Prepares a recording DC the way the view prepares its paint DC, so LPtoDP gives the same
        // logical-to-pixel mapping the user sees.
        RecordingDC dc(v->ScreenCaps());
        v->OnPrepareDC(dc);
        const Point d = dc.LPtoDP(p);
        const QPoint pixel(d.x, d.y);
        // Kept in a void lambda because QCOMPARE returns from its enclosing function on failure. A
        // mismatch is recorded and the pixel is still returned. For example, (100, -95) is on the
        // lattice: 100 = 4 × 25 and -95 = -100 + 5.
        [&] { QCOMPARE(AttractPoint(*doc_, v->ConvertClientPoint(pixel)), p); }();
        return pixel;
    }
    void Click(Point p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        // Mouse events go to the viewport, which is the widget a scroll area's view receives them
        // on.
        QTest::mouseClick(view_->viewport(), b, m, Pixel(view_, p));
    }
    // A press and release, then the double click and its release, as the platform sends them.
    void DoubleClick(Point p) {
        const QPoint at = Pixel(view_, p);
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, at);
    }
    // A key reaches the command it is the shortcut of, with the states the event loop would
    // have refreshed by then.
    void Key(int key, Qt::KeyboardModifiers m = {}) {
        // Refreshes enabled and checked states first, so a shortcut for a command that the current
        // mode disables is refused, as it would be in the running application.
        frame_->UpdateCommandStates();
        QTest::keyClick(view_, static_cast<Qt::Key>(key), m);
    }

private slots:
    void init() {
        QVERIFY(OpenSession());
        // Canvas attraction must be on: Pixel's round-trip check relies on it.
        QVERIFY(StartEditing(SnapCanvas));
    }
    void cleanup() { CloseSession(); }

    void inputAddsOnePinPerPlaceAndRepaintsOnlyTheThread() {
        Trigger(IdThreadNew);
        QCOMPARE(view_->EditMode(), EditMode::ThreadNew);
        QCOMPARE(Threads().size(), size_t{1});
        // The baseline snapshot count is taken after IdThreadNew has already created the empty
        // thread, so only the pin clicks are counted.
        const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
        // Flushes pending repaints so the dirty region read below comes only from the two pin
        // clicks.
        view_->viewport()->repaint();
        Click({100, -95});
        QCOMPARE(view_->EditMode(), EditMode::ThreadInput);
        QVERIFY(Checked(IdThreadNew));
        Click({100, -95});  // the same place again: refused
        Click({200, -145});
        QCOMPARE(PositionsOf(Current()->Pins()), (std::vector<Point>{{100, -95}, {200, -145}}));
        // The refused duplicate click adds no snapshot: two pins, two steps.
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 2);  // one step per pin
        QVERIFY(doc_->IsModified());
        const QRect dirty = view_->PendingCardRegion().boundingRect();
        QVERIFY(!dirty.isEmpty());
        // Only the thread's area is invalidated, not the whole card.
        QVERIFY(dirty.width() < view_->viewport()->width() / 2);

        // The rubber band follows the pointer over the cached card.
        view_->viewport()->repaint();
        const int painted = view_->CardPaintCount();
        QMouseEvent move(QEvent::MouseMove, QPointF(Pixel(view_, {300, -295})),
                         view_->viewport()->mapToGlobal(QPointF(Pixel(view_, {300, -295}))),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &move);
        view_->viewport()->repaint();
        QCOMPARE(view_->CursorPoint(), (Point{300, -295}));
        // An unchanged card paint count shows the rubber band is drawn over the cached card
        // without repainting the card itself.
        QCOMPARE(view_->CardPaintCount(), painted);

        DoubleClick({200, -145});  // ends input on the last pin, adding nothing
        QCOMPARE(view_->EditMode(), EditMode::ThreadSelect);
        QCOMPARE(Current()->PinCount(), size_t{2});
        QCOMPARE(view_->CurrentPin().value().Position(), (Point{200, -145}));
        // Ending input on the last pin adds no pin and records no step.
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 2);
    }

    void appendingToALongThreadRepaintsOnlyItsEnd() {
        // A zig-zag down the visible height of the card.
        auto t = std::make_unique<CVemoThread>(2);
        // Pin i sits at x 100 or 150 and y -95 - 25i, so the last pin (i = 29) is (150, -820).
        for (int i = 0; i < 30; ++i) t->AddPin(CPin(100 + 50 * (i % 2), -95 - 25 * i, 0, 0, false));
        doc_->ActiveLayer().AddThread(std::move(t));
        doc_->DocumentChanged();
        // Selects the last pin; Insert then resumes input from there.
        Click({150, -820});
        Key(Qt::Key_Insert);
        view_->viewport()->repaint();
        // The repaint consumed everything; the next region comes only from the appended pin.
        QVERIFY(view_->PendingCardRegion().isEmpty());
        Click({100, -870});
        QCOMPARE(Threads()[0]->PinCount(), size_t{31});
        const QRect dirty = view_->PendingCardRegion().boundingRect();
        QVERIFY(!dirty.isEmpty());
        QVERIFY(view_->viewport()->rect().contains(Pixel(view_, {100, -870})));
        // The dirty area must fit in the band from y -645 to -1020 around the thread's end, not
        // reach back to its start at y -95.
        QVERIFY(QRect(Pixel(view_, {0, -645}), Pixel(view_, {300, -1020})).contains(dirty));
    }

    // Pin by pin with picots and a closed pin, repeated to the edge of the page, a mistake
    // undone, saved and read back.
    void drawRepeatUndoAndSave() {
        struct Step {
            Point at;
            int type;
        };
        // One period of a pattern, starting and ending at x 100; from its first pin to its last
        // the offset is (0, -200).
        const Step period[] = {{{100, -95}, kPinPicotLeft},
                               {{150, -145}, kPinDirect},
                               {{200, -195}, kPinClosed},
                               {{150, -245}, kPinDirect},
                               {{100, -295}, kPinPicotLeft}};
        Trigger(IdThreadNew);
        for (const Step& s : period) {
            // Chooses the pin type on the toolbar before each click, so each pin takes the type of
            // its step.
            Trigger(IdPinType0 + s.type);
            Click(s.at);
        }
        // The double click lands on the last pin, so it ends input without adding a pin.
        DoubleClick({100, -295});
        CVemoThread* t = Current();
        QCOMPARE(t->PinCount(), size_t{5});
        Trigger(IdRepeatFromStart);
        const size_t repeated = t->PinCount();
        // The repeat continues down to the lattice's lowest row at y -2970.
        QVERIFY(t->Pins().back().y <= -2970);
        QCOMPARE(t->Pins()[6].Type(), uint32_t{kPinClosed});  // (200, -395)
        // Pins 1 to 4 are copied shifted by (0, -200). Pin 5 is (150, -345), and pin 6 is the
        // closed pin (200, -195) moved to (200, -395).
        QCOMPARE(t->Pins()[6].Position(), (Point{200, -395}));

        Key(Qt::Key_Z, Qt::ControlModifier);  // the repeat was a mistake
        QCOMPARE(Threads()[0]->PinCount(), size_t{5});
        // Undo left no current pin, so the last pin is selected again before the repeat is redone.
        Click({100, -295});
        Trigger(IdRepeatFromStart);
        // Redoing the same repeat must give the same pin count as before.
        QCOMPARE(Threads()[0]->PinCount(), repeated);

        const QString path = dir_.filePath("torchon.vemo");
        // A successful save clears the modified flag.
        QVERIFY(frame_->SaveAs(doc_, path));
        QVERIFY(!doc_->IsModified());
        DocumentLoad back = OpenDocument(path.toStdString());
        QVERIFY(back.document);
        const auto& read = back.document->ActiveLayer().Threads();
        QCOMPARE(read.size(), size_t{1});
        QCOMPARE(PositionsOf(read[0]->Pins()), PositionsOf(Threads()[0]->Pins()));
        // The flags are compared pin by pin, so the picot and closed types must survive the file.
        for (size_t i = 0; i < repeated; ++i)
            QCOMPARE(read[0]->Pins()[i].flags, Threads()[0]->Pins()[i].flags);
    }

    void escapeAfterNewLeavesNoEmptyThread() {
        AddThread({{100, -95}, {200, -95}});
        // IdThreadNew adds the empty thread to the layer at once, before any click.
        Trigger(IdThreadNew);
        QCOMPARE(Threads().size(), size_t{2});
        QVERIFY(Enabled(IdCancelInput));
        // Escape with no pin placed must remove that empty thread, not leave it in the layer.
        Key(Qt::Key_Escape);
        QCOMPARE(view_->EditMode(), EditMode::ThreadSelect);
        QCOMPARE(Threads().size(), size_t{1});
        QCOMPARE(Current(), nullptr);
        QVERIFY(!Enabled(IdCancelInput));
    }

    void ctrlClickStepsThroughThreadsSharingAPoint() {
        CVemoThread* a = AddThread({{300, -295}, {400, -295}});
        CVemoThread* b = AddThread({{200, -195}, {300, -295}});
        CVemoThread* c = AddThread({{300, -295}, {300, -395}});
        // A plain click picks a, the first thread added that holds the point.
        Click({300, -295});
        QCOMPARE(Current(), a);
        // Each Ctrl-click moves to the next thread through the point in insertion order, wrapping
        // from c back to a.
        const CVemoThread* expected[] = {b, c, a};
        for (const CVemoThread* t : expected) {
            Click({300, -295}, Qt::LeftButton, Qt::ControlModifier);
            QCOMPARE(Current(), t);
            QCOMPARE(view_->CurrentPin().value().Position(), (Point{300, -295}));
        }
        // A click on an empty spot beeps and keeps the current thread.
        Click({700, -695});  // nothing there: the beep, and the thread stays
        QCOMPARE(Current(), a);
    }

    void rightButtonAddsTheMirroredType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mirrored");
        // Each row gives a type and the type the right button must produce for it. The last two
        // rows are their own mirrors.
        QTest::newRow("picot right") << 3 << 4;
        QTest::newRow("picot left") << 4 << 3;
        QTest::newRow("right of the pin") << 1 << 2;
        QTest::newRow("point d'esprit") << 6 << 6;
        QTest::newRow("closed") << 8 << 8;
    }
    void rightButtonAddsTheMirroredType() {
        QFETCH(int, type);
        QFETCH(int, mirrored);
        Trigger(IdPinType0 + type);
        QVERIFY(Checked(IdPinType0 + type));
        Trigger(IdThreadNew);
        Click({100, -95});
        // The right button places the mirrored type without changing the selected type.
        Click({200, -95}, Qt::RightButton);
        QCOMPARE(Current()->PinCount(), size_t{2});
        QCOMPARE(int(Current()->Pins()[0].Type()), type);
        QCOMPARE(int(Current()->Pins()[1].Type()), mirrored);
        QCOMPARE(view_->NewPinType(), type);  // the toolbar keeps its choice
    }

    void doubleClickResumesOnTheLastPinOrEditsAnother() {
        CVemoThread* t = AddThread({{100, -95}, {200, -95}, {300, -95}});
        Click({300, -95});
        // A double click on the current thread's last pin resumes input there.
        DoubleClick({300, -95});
        QCOMPARE(view_->EditMode(), EditMode::ThreadInput);
        Click({400, -145});
        QCOMPARE(t->PinCount(), size_t{4});
        // A double click on the newly added last pin ends input again.
        DoubleClick({400, -145});
        QCOMPARE(view_->EditMode(), EditMode::ThreadSelect);

        // Any other pin of the current thread: the pin dialog, applied on OK.
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CPinDialog*>(w);
            QVERIFY(d);
            d->TypeButton(kPinClosed)->setChecked(true);
            d->accept();
        });
        DoubleClick({200, -95});
        // The edit is applied to pin 1, and no pin is added.
        QCOMPARE(t->Pins()[1].Type(), uint32_t{kPinClosed});
        QCOMPARE(t->PinCount(), size_t{4});
        QCOMPARE(view_->EditMode(), EditMode::ThreadSelect);
    }

    void enterEditsTheCurrentPinAndRefusesADistanceOutOfRange() {
        CVemoThread* t = AddThread({{100, -95}, {200, -95}});
        Click({200, -95});
        OnModal([this](QWidget* w) {
            auto* d = qobject_cast<CPinDialog*>(w);
            QVERIFY(d);
            // One more than the top of the range given by the message below.
            d->DistanceField()->Edit()->setText("16");
            // The dialog validates on accept, sends the message to the sink and stays open.
            d->accept();  // refused: the message, and the dialog stays
            QCOMPARE(sink_.messages, QStringList{"Entrez un nombre entier compris entre 0 et 15."});
            QVERIFY(d->isVisible());
            d->DistanceField()->Edit()->setText("15");
            d->HiddenBox()->setChecked(true);
            d->accept();
        });
        // Return opens the pin dialog for the current pin.
        Key(Qt::Key_Return);
        QCOMPARE(t->Pins()[1].distance, 15);
        QVERIFY(t->Pins()[1].IsHidden());
        // The view holds its own copy of the current pin; it must be updated along with the model.
        QVERIFY(view_->CurrentPin().value().IsHidden());  // the copy follows
        QVERIFY(Checked(IdPinHide));
    }

    // A double click on a thread that is not the current one opens its dialog; a pin edited from
    // its list stays edited after "Annuler", and that is one undoable change.
    void doubleClickOnAnotherThreadOpensItsDialog() {
        AddThread({{100, -95}, {200, -95}});
        CVemoThread* other = AddThread({{100, -295}, {200, -295}});
        Click({100, -95});
        const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CThreadDialog*>(w);
            QVERIFY(d);
            // A change to the bobbins that the reject below must discard.
            d->BobbinsField()->setValue(4);
            d->PinList()->setCurrentItem(d->PinList()->topLevelItem(1));
            // Replaces the nested pin dialog's exec with this runner, which accepts a closed type.
            // Returning true reports the dialog as accepted.
            d->SetPinDialogRunner([](CPinDialog& p) {
                p.TypeButton(kPinClosed)->setChecked(true);
                p.accept();
                return true;
            });
            d->EditSelectedPin();
            // Cancels the thread dialog; the pin edited from the list stays edited.
            d->reject();
        });
        // The first thread is current, so this double click on the other thread opens the thread
        // dialog rather than resuming input.
        QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, Pixel(view_, {200, -295}));
        QCOMPARE(other->Pins()[1].Type(), uint32_t{kPinClosed});
        QCOMPARE(other->Bobbins(), 2);  // cancelled
        // The pin edit made inside the dialog counts as a single undo step.
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 1);
        Trigger(IdEditUndo);
        // Undo puts back the type the pin had before the edit.
        QCOMPARE(Threads()[1]->Pins()[1].Type(), uint32_t{kPinDirect});
    }

    void deleteFromTheLastPinRemovesNothing() {
        CVemoThread* t = AddThread({{100, -95}, {200, -95}, {300, -95}});
        Click({300, -95});
        // Alt+Delete removes the pins after the current one; from the last pin there are none to
        // remove.
        Key(Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(t->PinCount(), size_t{3});
        Key(Qt::Key_Up);
        QCOMPARE(view_->CurrentPin().value().Position(), (Point{200, -95}));
        // From the middle pin, only the pin at (300, -95) is removed.
        Key(Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(PositionsOf(t->Pins()), (std::vector<Point>{{100, -95}, {200, -95}}));
        // Without Alt, the whole current thread is deleted and the view drops it as current.
        Key(Qt::Key_Delete);  // "Supprimer": the whole thread
        QVERIFY(Threads().empty());
        QCOMPARE(Current(), nullptr);
    }

    void keysStepThroughThreadsAndPins() {
        CVemoThread* a = AddThread({{100, -95}, {200, -95}, {300, -95}});
        CVemoThread* b = AddThread({{100, -195}, {200, -195}});
        Click({200, -95});
        // a is the first thread, so only "next" is enabled.
        QVERIFY(Enabled(IdThreadNext));
        QVERIFY(!Enabled(IdThreadPrevious));
        // Moving to the next thread keeps the current pin nearest the previous pin's position.
        Key(Qt::Key_Right);
        QCOMPARE(Current(), b);
        QCOMPARE(view_->CurrentPin().value().Position(),
                 (Point{200, -195}));  // nearest the old one
        Key(Qt::Key_Right);            // past the end: the beep, the last thread stays
        QCOMPARE(Current(), b);
        Key(Qt::Key_Left);
        QCOMPARE(Current(), a);
        // Down moves to the next pin; here that is the last pin, so "next pin" becomes disabled.
        Key(Qt::Key_Down);
        QCOMPARE(view_->CurrentPin().value().Position(), (Point{300, -95}));
        QVERIFY(!Enabled(IdPinNext));
        QVERIFY(Enabled(IdPinPrevious));

        // H and M toggle the current pin's flags and their check marks.
        Key(Qt::Key_H);
        QVERIFY(a->Pins()[2].IsHidden());
        QVERIFY(Checked(IdPinHide));
        Key(Qt::Key_M);
        QVERIFY(a->Pins()[2].IsThreadMasked());
        QVERIFY(Checked(IdPinMask));
        // The Shift variant clears the hidden flag and its check mark.
        Key(Qt::Key_H, Qt::ShiftModifier);
        QVERIFY(!a->Pins()[2].IsHidden());
        QVERIFY(!Checked(IdPinHide));
    }

    void commandStatesFollowTheMode() {
        QVERIFY(Enabled(IdThreadNew));
        // Selection mode needs at least one thread in the layer.
        QVERIFY(!Enabled(IdThreadSelectMode));  // no thread yet
        QVERIFY(!Enabled(IdExtendAll));
        AddThread({{100, -95}, {200, -95}});
        QVERIFY(Enabled(IdThreadSelectMode));
        QVERIFY(Checked(IdThreadSelectMode));
        QVERIFY(Enabled(IdExtendAll));
        // Sorting needs more than one thread.
        QVERIFY(!Enabled(IdSortThreads));  // one thread
        // With threads present but none current, commands that act on the current thread stay
        // disabled.
        for (int id : {IdThreadDeleteAll, IdPinModify, IdContinueInput, IdThreadModify})
            QVERIFY(!Enabled(id));
        Click({200, -95});
        for (int id :
             {IdThreadDeleteAll, IdThreadDeleteFromPin, IdPinModify, IdPinHide, IdContinueInput,
              IdRepeatFromStart, IdRepeatFromPin, IdThreadModify, IdThreadColour, IdEditClear})
            QVERIFY2(Enabled(id), qPrintable(QString::number(id)));
        Key(Qt::Key_Insert);  // "Continuer la saisie"
        QCOMPARE(view_->EditMode(), EditMode::ThreadInput);
        QVERIFY(Checked(IdThreadNew));
        // While input is running, starting a new thread is disabled, though its item stays
        // checked.
        QVERIFY(!Enabled(IdThreadNew));
        QVERIFY(!Enabled(IdThreadDeleteAll));
        QVERIFY(Enabled(IdPinModify));
        QVERIFY(Enabled(IdCancelInput));
        // Triggering a disabled command does nothing: no second thread is created.
        Trigger(IdThreadNew);  // disabled in input: refused
        QCOMPARE(Threads().size(), size_t{1});
        Trigger(IdThreadSelectMode);
        QCOMPARE(view_->EditMode(), EditMode::ThreadSelect);
        // Switching to selection mode ends input and clears the current thread.
        QCOMPARE(Current(), nullptr);
    }

    // The three "Toute la corde" items of the thread popup sit under "Supprimer", "Couper" and
    // "Copier"; a submenu with nothing enabled is greyed as a whole.
    void threadPopupTellsItsWholeThreadItemsApart() {
        QMenu* popup = frame_->PopupMenu(ContextPopup::Threads);
        QVERIFY(popup);
        auto submenu = [popup](const QString& title) -> QMenu* {
            for (QAction* a : popup->actions())
                if (a->menu() && a->text().remove('&') == title) return a->menu();
            return nullptr;
        };
        const auto wholeThread = [](QMenu* m) {
            int n = 0;
            // The Edition labels follow the mode ("Couper toute la corde" in selection mode).
            for (QAction* a : m->actions())
                n += a->text().remove('&').contains("toute la corde", Qt::CaseInsensitive);
            return n;
        };
        for (const char* title : {"Supprimer", "Couper", "Copier"}) {
            QMenu* m = submenu(title);
            QVERIFY2(m, title);
            QCOMPARE(wholeThread(m), 1);
        }
        int flat = 0;
        for (QAction* a : popup->actions())
            flat += !a->menu() && a->text().remove('&').contains("toute", Qt::CaseInsensitive);
        QCOMPARE(flat, 0);

        frame_->UpdateCommandStates();
        // The submenu is disabled as a whole when nothing in it is enabled.
        QVERIFY(!submenu("Supprimer")->menuAction()->isEnabled());  // no current thread
        AddThread({{100, -95}, {200, -95}});
        Click({200, -95});
        frame_->UpdateCommandStates();
        QVERIFY(submenu("Supprimer")->menuAction()->isEnabled());
        for (const char* title : {"Couper", "Copier"}) {
            bool any = false;
            for (QAction* a : submenu(title)->actions()) any = any || a->isEnabled();
            // For "Couper" and "Copier", the submenu is enabled exactly when at least one of its
            // items is.
            QCOMPARE(submenu(title)->menuAction()->isEnabled(), any);
        }
    }

    void aThreadDeletedInOneWindowLeavesTheOther() {
        CVemoThread* t = AddThread({{100, -95}, {200, -95}});
        CVemoView* first = view_;
        // Opens a second view on the same document; it becomes the active view.
        Trigger(IdWindowNew);
        CVemoView* second = frame_->ActiveView();
        QVERIFY(second != first);
        // view_ is switched so that Click and Pixel act on the second window.
        view_ = second;
        Click({100, -95});
        QCOMPARE(second->CurrentThread(), t);
        frame_->MdiArea()->activatePreviousSubWindow();
        QCOMPARE(frame_->ActiveView(), first);
        view_ = first;
        Click({200, -95});
        Trigger(IdThreadDeleteAll);
        QVERIFY(Threads().empty());
        // Deleting the thread in the first view must also clear the current thread in the second
        // view.
        QCOMPARE(second->CurrentThread(), nullptr);
        second->viewport()->repaint();  // draws no deleted thread
    }

    void prolongFromTheCurrentPinAtTheLastPinAddsNothing() {
        CVemoThread* t = AddThread({{100, -95}, {200, -145}, {100, -195}});
        Click({100, -195});
        // At the last pin the period from the current pin has zero length; the repeat must still
        // stop, and it appends nothing.
        Trigger(IdRepeatFromPin);  // a zero period: bounded, nothing appended
        QCOMPARE(t->PinCount(), size_t{3});
        Trigger(IdRepeatFromStart);
        QVERIFY(t->Pins().back().y <= -2970);
        // The repeat stops as soon as a pin reaches y -2970: the next-to-last pin is still above
        // it.
        QVERIFY(t->Pins()[t->PinCount() - 2].y > -2970);
    }

    void extendAllThreadsThroughItsDialog_data() {
        QTest::addColumn<int>("coherence");
        QTest::addColumn<QString>("report");
        // The thread matches itself over 22 pins one period back.
        QTest::newRow("21 is exceeded")
            << 21
            << "Sur 1 cordes :\n1  cordes ont été automatiquement prolongées.\n1  cordes "
               "sont achevées.";
        QTest::newRow("22 is not")
            << 22
            << "Sur 1 cordes :\n0  cordes ont été automatiquement prolongées.\n0  cordes "
               "sont achevées.";
    }
    void extendAllThreadsThroughItsDialog() {
        QFETCH(int, coherence);
        QFETCH(QString, report);
        auto zigzag = std::make_unique<CVemoThread>(2);
        for (int i = 0; i < 24; ++i)
            zigzag->AddPin(CPin(i % 2 ? 150 : 100, -100 - 50 * i, 0, 0, false));
        CVemoThread* t = doc_->ActiveLayer().AddThread(std::move(zigzag));
        doc_->DocumentChanged();

        OnModal([](QWidget* w) {  // cancelled: nothing happens
            QVERIFY(qobject_cast<CCoherenceDialog*>(w));
            // Cancelling the dialog must change nothing and send no report.
            static_cast<QDialog*>(w)->reject();
        });
        Trigger(IdExtendAll);
        QCOMPARE(t->PinCount(), size_t{24});
        QVERIFY(sink_.messages.isEmpty());

        const size_t snapshots = doc_->ActiveLayer().SnapshotCount();
        OnModal([coherence](QWidget* w) {
            auto* d = qobject_cast<CCoherenceDialog*>(w);
            QVERIFY(d);
            // The dialog opens with 10 as its count.
            QCOMPARE(d->Count(), 10);
            d->CountField()->setValue(coherence);
            d->accept();
        });
        Trigger(IdExtendAll);
        QCOMPARE(sink_.messages, QStringList{report});
        // Both rows record one step, even the one where nothing is extended.
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), snapshots + 1);
        if (coherence == 21) QVERIFY(t->Pins().back().y <= -2970);
        // The whole extension is undone in a single step.
        Trigger(IdEditUndo);  // one step
        QCOMPARE(Threads()[0]->PinCount(), size_t{24});
    }

    void sortKeepsTheOrderOfEqualKeysAndUndoesInOneStep() {
        CVemoThread* c = AddThread({{300, -95}});
        CVemoThread* a1 = AddThread({{100, -95}, {100, -195}});
        CVemoThread* b = AddThread({{200, -95}});
        // a1 and a2 share their first pin, (100, -95). They must keep the order in which they were
        // added.
        CVemoThread* a2 = AddThread({{100, -95}, {100, -295}});
        Trigger(IdSortThreads);
        const std::vector<CVemoThread*> expected{a1, a2, b, c};
        // The expected order follows the first pins' x values 100, 100, 200, 300, with a1 kept
        // before a2.
        for (size_t i = 0; i < expected.size(); ++i) QCOMPARE(Threads()[i].get(), expected[i]);
        Trigger(IdEditUndo);
        // One undo restores the original order: c first again, and a2 (ending at y -295) last.
        QCOMPARE(Threads()[0]->Pins()[0].x, 300);
        QCOMPARE(Threads()[3]->Pins().back().y, -295);
    }

    void compensatePullsPinsTogether_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("firstX");
        // With a gap of 7, both first pins end at x 103, between 100 and 107. With a gap of 8,
        // neither pin moves.
        QTest::newRow("7 units apart merge") << 7 << 103;
        QTest::newRow("8 units apart stay") << 8 << 100;
    }
    void compensatePullsPinsTogether() {
        QFETCH(int, gap);
        QFETCH(int, firstX);
        CVemoThread* a = AddThread({{100, -95}, {500, -95}});
        CVemoThread* b = AddThread({{100 + gap, -95}, {500, -495}});
        Trigger(IdCompensate);
        QCOMPARE(a->Pins()[0].x, firstX);
        QCOMPARE(b->Pins()[0].x, gap == 7 ? firstX : 100 + gap);
        QVERIFY(doc_->IsModified());
    }

    void undoKeepsTheLast49Changes() {
        Trigger(IdThreadNew);
        // Twenty columns (x 50 to 525) on three rows (y -95, -145, -195): 60 distinct pins, one
        // step each.
        for (int i = 0; i < 60; ++i) Click({50 + 25 * (i % 20), -95 - 50 * (i / 20)});
        QCOMPARE(Current()->PinCount(), size_t{60});
        Key(Qt::Key_Escape);
        // The layer keeps at most CLayer::kMaxSnapshots steps, however many changes were made.
        QCOMPARE(doc_->ActiveLayer().SnapshotCount(), size_t{CLayer::kMaxSnapshots});
        int undone = 0;
        // Alternates the two undo shortcuts, so both are checked to reach IdEditUndo. The 60 bound
        // stops the loop if undo never becomes disabled.
        while (Enabled(IdEditUndo)) {
            if (undone % 2)
                Key(Qt::Key_Z, Qt::ControlModifier);
            else
                Key(Qt::Key_Backspace, Qt::AltModifier);
            ++undone;
            QVERIFY(undone <= 60);
        }
        QCOMPARE(undone, 49);
        // 60 pins minus 49 undone steps leaves 11.
        QCOMPARE(Threads()[0]->PinCount(), size_t{11});
        QCOMPARE(Current(), nullptr);  // every view dropped the replaced threads
    }

    void undoDuringInputEndsIt() {
        Trigger(IdThreadNew);
        Click({100, -95});
        Click({200, -95});
        // Undo during input removes the second pin and ends input.
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(view_->EditMode(), EditMode::ThreadSelect);
        QCOMPARE(Current(), nullptr);
        QCOMPARE(Threads()[0]->PinCount(), size_t{1});
        // Input has ended, so a click on an empty spot neither selects a thread nor adds a pin.
        Click({300, -95});  // selects nothing, adds nothing
        QCOMPARE(Threads()[0]->PinCount(), size_t{1});
    }

    void threadColourIsRecordedAsAChange() {
        CVemoThread* t = AddThread({{100, -95}, {200, -95}});
        // Clears the flag so the check below shows that the colour change alone sets it.
        doc_->SetModifiedFlag(false);
        Click({100, -95});
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<QColorDialog*>(w);
            QVERIFY(d);
            d->setCurrentColor(QColor(10, 20, 30));
            d->accept();
        });
        // Ctrl+Alt+C opens the colour dialog for the current thread.
        Key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(t->Colour(), Rgb(10, 20, 30));
        QVERIFY(doc_->IsModified());
        Trigger(IdEditUndo);
        // Undo restores the colour a new thread starts with.
        QCOMPARE(Threads()[0]->Colour(), ColorRef{0});
    }
};

QTEST_MAIN(ThreadEditingTest)
#include "thread_editing_test.moc"
