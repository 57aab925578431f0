// The editor driven as a user would: the real application object, main frame and views on
// Qt's offscreen platform, with message boxes recorded instead of shown.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <set>

#include "app/vemo_app.h"
#include "io/document_file.h"
#include "model/document.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"
#include "ui/lock_key_panes.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/options_sheet.h"
#include "ui/window_placement.h"
#include "ui_test_support.h"
#include "view/vemo_view.h"

using namespace vemo;

// Each slot runs in a session opened by init, after the settings file has been removed so that
// window placement and toolbar state start from defaults. Start, app_, sink_, Path and
// SettingsFile come from EditorSession.
class EditorTest : public QObject, EditorSession {
    Q_OBJECT

private:
    // A fresh document, changed only by its title. A QVERIFY failure here returns from this helper
    // alone, although the failure is still recorded.
    void WriteCard(const QString& path, const std::string& title) {
        CVemoDoc doc;
        doc.SetTitle(title);
        QVERIFY(SaveDocument(doc, path.toStdString()).ok());
    }

private slots:
    void init() {
        QVERIFY(OpenSession());
        QFile::remove(SettingsFile());
    }
    void cleanup() { CloseSession(); }

    // Every id appears in one row only, and every row has text. No key sequence, compared as text,
    // is bound to two rows.
    void commandTableHasOneRowPerIdAndNoSharedKey() {
        std::set<int> ids;
        std::set<QString> keys;
        for (const CommandRow& row : CommandTable()) {
            QVERIFY2(ids.insert(row.id).second, qPrintable(QString::number(row.id)));
            QVERIFY(!row.text.isEmpty());
            for (const QKeySequence& k : row.keys)
                QVERIFY2(keys.insert(k.toString()).second, qPrintable(k.toString()));
        }
    }

    void startsWithANewCardAndItsSixToolbars() {
        CMainFrame* f = Start();
        QVERIFY(f);
        // The new card gets the name Vevira1. Each of the six toolbars must be shown and its
        // toggle action checked.
        QCOMPARE(f->DocumentCount(), 1);
        QCOMPARE(QString::fromStdString(f->ActiveDocument()->DisplayName()), QString("Vevira1"));
        QVERIFY(f->windowTitle().startsWith("Mise en carte de dentelle"));
        const std::pair<int, const char*> bars[] = {
            {IdViewToolbar, "Général"},        {IdToolbarPins, "Epingle"},
            {IdToolbarThreads, "Corde"},       {IdToolbarPatterns, "Motif"},
            {IdToolbarFillers, "Remplissage"}, {IdToolbarLayers, "Calque"}};
        for (auto [id, title] : bars) {
            QToolBar* bar = f->ToolBar(id);
            QVERIFY(bar);
            QCOMPARE(bar->windowTitle(), QString::fromUtf8(title));
            QVERIFY(bar->isVisible());
            QVERIFY(f->Action(id)->isChecked());
        }
        // A command of a part not built yet stays disabled.
        for (const CommandRow& r : CommandTable()) {
            // Only the first row without a run handler is checked, and the loop stops there.
            if (r.run) continue;
            QVERIFY(!Enabled(r.id));
            break;
        }
        QVERIFY(Enabled(IdPatternLine));  // in thread mode a pattern may be started
    }

    void zoomCommandsAreDisabledAtBothEnds() {
        CMainFrame* f = Start();
        CVemoView* v = f->ActiveView();
        // The zoom index starts at 4 and runs from 0 to 10: six steps in reach the top, and ten
        // steps out reach the bottom.
        QCOMPARE(v->ZoomIndex(), 4);
        for (int i = 0; i < 6; ++i) Trigger(IdZoomIn);
        QCOMPARE(v->ZoomIndex(), 10);
        QVERIFY(!Enabled(IdZoomIn));
        QVERIFY(Enabled(IdZoomOut));
        Trigger(IdZoomIn);  // refused: stays at 800 %
        QCOMPARE(v->ZoomIndex(), 10);
        for (int i = 0; i < 10; ++i) Trigger(IdZoomOut);
        QCOMPARE(v->ZoomIndex(), 0);
        QVERIFY(!Enabled(IdZoomOut));
        QVERIFY(Enabled(IdZoomIn));
    }

    void scrollSizesAtAZoomStep() {
        CMainFrame* f = Start();
        CVemoView* v = f->ActiveView();
        const DeviceCaps caps = v->ScreenCaps();
        // Qt's offscreen screen: 800 x 800 pixels at 96 dpi, taken as 212 x 212 mm.
        if (caps.horizontalPixels != 800 || caps.horizontalSizeMm != 212 ||
            caps.verticalPixels != 800 || caps.verticalSizeMm != 212)
            QSKIP(qPrintable(QString("screen %1 x %2 px, %3 x %4 mm")
                                 .arg(caps.horizontalPixels)
                                 .arg(caps.verticalPixels)
                                 .arg(caps.horizontalSizeMm)
                                 .arg(caps.verticalSizeMm)));
        v->SetZoomIndex(6);  // 200 %
        // x: (2100 * 800 / 2120) * 200 / 100 = 792 * 2; y: (2970 * 800 / 2120) * 2 = 1120 * 2.
        const ScrollSizes s = v->CurrentScrollSizes();
        QCOMPARE(s.total.cx, 1584);
        QCOMPARE(s.total.cy, 2240);
        QCOMPARE(s.page.cx, v->viewport()->width());
        // 50 units at 800 / 2120 pixels each come to about 18.9 pixels, and doubled for 200 % to
        // about 37.7, which shows as 38.
        QCOMPARE(s.line.cx, 38);  // 50 units of canvas step
        QCOMPARE(s.line.cy, 38);
        // A Qt scroll bar's maximum is the total size less the visible page.
        QCOMPARE(v->horizontalScrollBar()->maximum(), 1584 - v->viewport()->width());
        QCOMPARE(v->verticalScrollBar()->singleStep(), 38);
    }

    void windowPosFormat_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Ten comma-separated numbers make a valid record. The first two are 0,1 for a normal
        // window and 2,3 for a maximised one, as the maximised test below reads back.
        QTest::newRow("ten numbers") << "0,1,-1,-1,-1,-1,10,20,810,620" << true;
        QTest::newRow("maximised") << "2,3,-1,-1,-1,-1,10,20,810,620" << true;
        QTest::newRow("nine numbers") << "0,1,-1,-1,-1,-1,10,20,810" << false;
        QTest::newRow("three numbers") << "1,2,3" << false;
        QTest::newRow("words") << "haut,bas" << false;
        QTest::newRow("empty") << "" << false;
        // The last four numbers have a left of 810 and a right of 10, so the rectangle is
        // rejected.
        QTest::newRow("inverted rectangle") << "0,1,-1,-1,-1,-1,810,20,10,620" << false;
    }
    void windowPosFormat() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto p = ParseWindowPos(text.toStdString());
        QCOMPARE(p.has_value(), valid);
        // A valid text must format back to exactly the same string.
        if (valid) QCOMPARE(QString::fromStdString(FormatWindowPos(*p)), text);
    }

    void cascadeSlot_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("workspace");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("slot");
        const QSize big(1000, 800);
        QTest::newRow("first, whole page") << 0 << big << QSize(600, 700) << QRect(0, 0, 600, 700);
        QTest::newRow("second, cut at the edge")
            << 1 << big << QSize(600, 790) << QRect(20, 20, 600, 780);
        QTest::newRow("small page, useful size")
            << 2 << big << QSize(100, 100) << QRect(40, 40, 480, 360);
        QTest::newRow("huge page, the workspace")
            << 0 << big << QSize(5000, 5000) << QRect(0, 0, 1000, 800);
        // (800 - 360) / 20 = 22 further positions fit: the 24th starts over at the corner.
        QTest::newRow("starts over") << 23 << big << QSize(100, 100) << QRect(0, 0, 480, 360);
        QTest::newRow("tiny workspace")
            << 3 << QSize(300, 200) << QSize(600, 700) << QRect(0, 0, 300, 200);
    }
    void cascadeSlot() {
        QFETCH(int, index);
        QFETCH(QSize, workspace);
        QFETCH(QSize, wanted);
        QFETCH(QRect, slot);
        // The arguments are the workspace, the window's index, the wanted size, the 480 × 360
        // minimum and the 20-pixel step.
        const Rect r = CascadeSlot({workspace.width(), workspace.height()}, index,
                                   {wanted.width(), wanted.height()}, {480, 360}, 20);
        QCOMPARE(QRect(r.left, r.top, r.Width(), r.Height()), slot);
    }

    // New windows open in cascade inside the workspace; a small card's window shows its whole
    // page; "Cascade" gives shrunk windows back a useful size.
    void windowsOpenAndCascadeWhereTheyCanBeSeen() {
        {
            CVemoDoc small;
            small.SetPageSize({1000, 800});  // 10 x 8 cm: 378 x 302 pixels at 96 dpi
            QVERIFY(SaveDocument(small, Path("petite.vemo").toStdString()).ok());
        }
        CMainFrame* f = Start({Path("petite.vemo")});
        QVERIFY(f);
        // Enlarged so the workspace can hold three windows in cascade.
        f->resize(1400, 1100);
        QApplication::processEvents();
        // A new card and a second window on it make three sub-windows, the first being the small
        // card.
        Trigger(IdFileNew);
        Trigger(IdWindowNew);
        const auto subs = f->MdiArea()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(subs.size(), 3);
        const QRect workspace = f->MdiArea()->viewport()->rect();
        for (QMdiSubWindow* sub : subs) {
            QVERIFY(workspace.contains(sub->geometry()));
            QVERIFY(sub->width() >= 480 && sub->height() >= 360);
        }
        QCOMPARE(subs[0]->pos(), QPoint(0, 0));
        QVERIFY(subs[1]->pos().x() > 0 && subs[1]->pos().x() == subs[1]->pos().y());
        QVERIFY(subs[2]->pos().x() > subs[1]->pos().x());
        // The whole page of the small card: nothing to scroll.
        auto* first = qobject_cast<CVemoView*>(subs[0]->widget());
        // The whole small page fits in its window, so neither scroll bar can move.
        QCOMPARE(first->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(first->verticalScrollBar()->maximum(), 0);

        // Shrunk below the minimum, so that Cascade has to give it back 480 × 360.
        subs[1]->setGeometry(600, 500, 120, 90);
        Trigger(IdWindowCascade);
        for (QMdiSubWindow* sub : subs) {
            QVERIFY(workspace.contains(sub->geometry()));
            QVERIFY(sub->width() >= 480 && sub->height() >= 360);
        }
        // StackingOrder lists the bottom-most window first, and after Cascade it sits at the
        // corner.
        QCOMPARE(f->MdiArea()->subWindowList(QMdiArea::StackingOrder).first()->pos(), QPoint(0, 0));
    }

    // Offscreen the platform tells nothing of the lock keys: the panes stay greyed. Where key
    // events carry XKB modifiers (Wayland), Lock and Mod2 light "MAJ" and "NUM".
    void lockKeyPanesFollowWhatThePlatformTells() {
        CMainFrame* f = Start();
        QVERIFY(f);
        for (const char* text : {"MAJ", "NUM", "DEF"}) {
            // The panes are found by object name, "pane" followed by their text.
            auto* pane = f->statusBar()->findChild<QLabel*>(QString("pane") + text);
            QVERIFY2(pane, text);
            QCOMPARE(pane->text(), QString(text));
            QVERIFY(!pane->isEnabled());
        }
        QLabel caps, num, scroll;
        // A separate panes object reads lock states from key modifiers. The key presses sent to
        // the frame reach it, as the checks after each send show.
        LockKeyPanes panes(&caps, &num, &scroll, LockKeyPanes::Source::KeyModifiers, nullptr);
        struct Case {
            quint32 native;
            bool caps, num;
        };
        // Each case gives the native modifier word of a key press and whether the caps and num
        // panes should then be enabled. The scroll pane stays disabled in every case.
        for (const Case c : {Case{0x12, true, true}, Case{0x02, true, false},
                             Case{0x11, false, true}, Case{0x00, false, false}}) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 97, c.native, "a");
            QApplication::sendEvent(f, &key);
            QCOMPARE(caps.isEnabled(), c.caps);
            QCOMPARE(num.isEnabled(), c.num);
            QVERIFY(!scroll.isEnabled());
        }
    }

    void windowPosRoundTripsThroughTheSettings() {
        CMainFrame* f = Start();
        f->setGeometry(120, 80, 900, 640);
        QTRY_COMPARE(f->geometry(), QRect(120, 80, 900, 640));
        f->close();
        QSettings written(SettingsFile(), QSettings::IniFormat);
        // Stored as left, top, right, bottom: 120 + 900 = 1020 and 80 + 640 = 720. The toolbar
        // state is written alongside.
        QCOMPARE(written.value("Settings/WindowPos").toString(),
                 QString("0,1,-1,-1,-1,-1,120,80,1020,720"));
        QVERIFY(!written.value("VemoToolBars/State").toByteArray().isEmpty());
        // Destroying the application before Start again makes the new frame read the settings
        // afresh.
        app_.reset();

        f = Start();
        QCOMPARE(f->geometry(), QRect(120, 80, 900, 640));
    }

    void closingMaximisedStoresTheRestoreToMaximisedFlag() {
        CMainFrame* f = Start();
        f->showMaximized();
        QTRY_VERIFY(f->isMaximized());
        f->close();
        QSettings written(SettingsFile(), QSettings::IniFormat);
        QVERIFY(written.value("Settings/WindowPos").toString().startsWith("2,3,"));
        app_.reset();
        QVERIFY(Start()->isMaximized());
    }

    void malformedWindowPosIsIgnored() {
        CMainFrame* first = Start();
        const QRect defaultGeometry = first->geometry();
        app_.reset();
        {
            QSettings s(SettingsFile(), QSettings::IniFormat);
            // Eight numbers only, so RestoreLayout refuses them and the frame keeps its default
            // size.
            s.setValue("Settings/WindowPos", "0,1,-1,-1,-1,-1,5,5");
        }
        CMainFrame* f = Start();
        QVERIFY(!f->RestoreLayout());
        QCOMPARE(f->geometry().size(), defaultGeometry.size());
    }

    void hiddenToolbarStaysHiddenAfterARestart() {
        CMainFrame* f = Start();
        Trigger(IdToolbarPatterns);
        QVERIFY(!f->ToolBar(IdToolbarPatterns)->isVisible());
        QVERIFY(!f->Action(IdToolbarPatterns)->isChecked());
        f->close();
        app_.reset();
        f = Start();
        QVERIFY(!f->ToolBar(IdToolbarPatterns)->isVisible());
        QVERIFY(f->ToolBar(IdToolbarFillers)->isVisible());
    }

    void optionsDrawPage_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("index");
        // 120 snaps down to 100 (index 4), while 121 snaps up to 141 (index 5).
        QTest::newRow("slider at 120 snaps to 100") << "slider 120" << 100 << 4;
        QTest::newRow("slider at 121 snaps to 141") << "slider 121" << 141 << 5;
        QTest::newRow("preset 141") << "preset141" << 141 << 5;
        // Typing without a refresh leaves the starting index 6. The percent of "type" rows is
        // never compared.
        QTest::newRow("typed 300 without refresh") << "type 300" << 300 << 6;
        // Only after "drawAll" is the typed 300 taken, and it becomes 283 at index 7.
        QTest::newRow("typed 300 then draw all") << "type 300 drawAll" << 283 << 7;
    }
    void optionsDrawPage() {
        QFETCH(QString, action);
        QFETCH(int, percent);
        QFETCH(int, index);
        OptionsData data;
        data.zoomIndex = 6;
        data.display.showCanvas = false;
        COptionsSheet sheet(data);
        COptionDrawPage* page = sheet.DrawPage();
        const QStringList words = action.split(' ');
        if (words[0] == "slider") page->findChild<QSlider*>("slider")->setValue(words[1].toInt());
        if (words[0].startsWith("preset")) page->findChild<QPushButton*>(words[0])->click();
        if (words[0] == "type") page->findChild<QLineEdit*>("scale")->setText(words[1]);
        if (words.last() == "drawAll") page->findChild<QPushButton*>("drawAll")->click();
        if (words[0] != "type") {
            QCOMPARE(page->findChild<QSlider*>("slider")->value(), percent);
            QCOMPARE(page->findChild<QLineEdit*>("scale")->text(), QString::number(percent));
        }
        sheet.accept();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(sheet.Result().zoomIndex, index);
        // Only "Dessiner tous les élements" switches the canvas on.
        QCOMPARE(sheet.Result().display.showCanvas, action.endsWith("drawAll"));
    }

    void optionsSheetThroughTheViewCommand() {
        CMainFrame* f = Start();
        CVemoView* v = f->ActiveView();
        v->SetZoomIndex(8);
        // Before the sheet, the transformation colour's red is 0 and its green 128. The default
        // colours button sets it to Rgb(0, 127, 0).
        QCOMPARE(RedOf(app_->Colors().transformationColor), 0);
        QCOMPARE(GreenOf(app_->Colors().transformationColor), 128);
        OnModal([](QWidget* w) {
            auto* sheet = qobject_cast<COptionsSheet*>(w);
            QVERIFY(sheet);
            QCOMPARE(sheet->windowTitle(), QString("Options d'affichage"));
            sheet->findChild<QSlider*>("slider")->setValue(120);
            sheet->findChild<QPushButton*>("defaultColors")->click();
            // The checkbox "layer3" controls layer index 2, as the checks after the sheet closes
            // show.
            sheet->findChild<QCheckBox*>("layer3")->setChecked(false);
            sheet->accept();
        });
        Trigger(IdOptions);
        QCOMPARE(app_->Colors().transformationColor, Rgb(0, 127, 0));
        // The slider's 120 snaps to 100 %, index 4, as in the draw page rows.
        QCOMPARE(v->ZoomIndex(), 4);
        QVERIFY(!v->Document()->IsLayerVisible(2));
        QVERIFY(v->Document()->IsLayerVisible(1));

        // Cancel changes nothing.
        OnModal([](QWidget* w) {
            w->findChild<QSlider*>("slider")->setValue(800);
            static_cast<QDialog*>(w)->reject();
        });
        Trigger(IdOptions);
        QCOMPARE(v->ZoomIndex(), 4);
    }

    void openModifySaveReopen() {
        const QString path = Path("carte.vemo");
        WriteCard(path, "Premier titre");
        CMainFrame* f = Start({path});
        QVERIFY(f);
        QCOMPARE(f->DocumentCount(), 1);
        CVemoDoc* doc = f->ActiveDocument();
        QCOMPARE(QString::fromStdString(doc->Title()), QString("Premier titre"));
        QVERIFY(f->RecentFilePaths().contains(QFileInfo(path).absoluteFilePath()));

        doc->SetTitle("Titre changé");
        doc->DocumentChanged();
        doc->UpdateAllViews(nullptr, HintRedrawAll);
        f->UpdateCommandStates();
        // The frame's title ends with the file name, marked with "*" while the card is modified.
        QVERIFY(f->windowTitle().endsWith("carte.vemo*"));
        Trigger(IdFileSave);
        QVERIFY(sink_.messages.isEmpty());
        QVERIFY(!doc->IsModified());
        QVERIFY(f->windowTitle().endsWith("carte.vemo"));

        Trigger(IdFileClose);
        // Polled with QTRY, as the window may close only once the event loop runs.
        QTRY_COMPARE(f->DocumentCount(), 0);
        QVERIFY(sink_.questions.isEmpty());  // saved: nothing to ask
        QVERIFY(f->OpenFile(path));
        QCOMPARE(QString::fromStdString(f->ActiveDocument()->Title()), QString("Titre changé"));
        // Opening it again activates the open document instead of reading it twice.
        QVERIFY(f->OpenFile(path));
        QCOMPARE(f->DocumentCount(), 1);
    }

    // Maximised, the card's window has no title bar of its own: the frame names the card, once.
    void maximisedWindowTitleNamesTheCardOnce() {
        // An empty title, so the frame's title shows the file name.
        WriteCard(Path("torchon.vemo"), "");
        CMainFrame* f = Start({Path("torchon.vemo")});
        QVERIFY(f);
        f->MdiArea()->activeSubWindow()->showMaximized();
        QApplication::processEvents();
        f->UpdateCommandStates();
        QCOMPARE(f->windowTitle(), QString("Mise en carte de dentelle - torchon.vemo"));
        f->ActiveDocument()->DocumentChanged();
        f->UpdateCommandStates();
        QApplication::processEvents();
        QCOMPARE(f->windowTitle(), QString("Mise en carte de dentelle - torchon.vemo*"));
        Trigger(IdFileNew);
        QApplication::processEvents();
        // The new card's window takes over the maximised state, and the frame now names that card.
        QCOMPARE(f->windowTitle(), QString("Mise en carte de dentelle - Vevira1"));
        f->MdiArea()->activeSubWindow()->showNormal();
        QApplication::processEvents();
        QCOMPARE(f->windowTitle(), QString("Mise en carte de dentelle - Vevira1"));
    }

    void failedSaveShowsItsMessageAndKeepsTheCardModified() {
        CMainFrame* f = Start();
        CVemoDoc* doc = f->ActiveDocument();
        doc->DocumentChanged();
        // The folder "absent" does not exist, so the save fails with a single message. The card
        // keeps no path and its default name.
        QVERIFY(!f->SaveAs(doc, Path("absent/carte.vemo")));
        QCOMPARE(sink_.messages.size(), 1);
        QVERIFY(!sink_.messages[0].isEmpty());
        QVERIFY(doc->IsModified());
        QVERIFY(f->PathOf(doc).isEmpty());
        QCOMPARE(QString::fromStdString(doc->DisplayName()), QString("Vevira1"));
    }

    void closingAModifiedCardAsksAndCancelKeepsIt() {
        CMainFrame* f = Start();
        f->ActiveDocument()->DocumentChanged();
        // Cancel leaves the card open after one question that names it. No then closes it without
        // saving.
        sink_.answer = MessageSink::Answer::Cancel;
        Trigger(IdFileClose);
        QCOMPARE(sink_.questions.size(), 1);
        QVERIFY(sink_.questions[0].contains("Vevira1"));
        QCOMPARE(f->DocumentCount(), 1);
        sink_.answer = MessageSink::Answer::No;
        Trigger(IdFileClose);
        QTRY_COMPARE(f->DocumentCount(), 0);
    }

    void corruptFileShowsTheMessageAndOpensNothing() {
        const QString bad = Path("abime.vemo");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 28 bytes, which the reader rejects with the exact message below, leaving the open card
        // and the recent-file list unchanged.
        file.write(QByteArray("\x01\x02 ceci n'est pas une carte", 28));
        file.close();

        CMainFrame* f = Start();
        QCOMPARE(f->DocumentCount(), 1);
        CVemoDoc* before = f->ActiveDocument();
        QVERIFY(!f->OpenFile(bad));
        QCOMPARE(sink_.messages, QStringList{"Format de fichier inattendu."});
        QCOMPARE(f->DocumentCount(), 1);
        QCOMPARE(f->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(f->ActiveDocument(), before);
        QVERIFY(!f->RecentFilePaths().contains(QFileInfo(bad).absoluteFilePath()));
    }

    // A card whose stream goes on after its last layer opens with what could be read, says so,
    // and is never saved over the damaged file without a name being asked.
    void damagedCardOpensRecoveredAndSaveAsksForAName() {
        CVemoDoc card;
        card.SetTitle("Abîmée");
        std::vector<uint8_t> contents = WriteDocument(card);
        // Five bytes after a complete document make the stream go on past its last layer.
        contents.insert(contents.end(), {1, 2, 3, 4, 5});
        const QString path = Path("abimee.vemo");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(contents.data()), qint64(contents.size()));
        file.close();

        CMainFrame* f = Start();
        QVERIFY(f->OpenFile(path));
        QCOMPARE(sink_.messages.size(), 1);
        QVERIFY(sink_.messages[0].startsWith("Une partie du fichier n'a pas pu être lue : "));
        CVemoDoc* doc = f->ActiveDocument();
        QCOMPARE(QString::fromStdString(doc->Title()), QString("Abîmée"));
        // The recovered card starts out modified, so saving it is required.
        QVERIFY(doc->IsModified());

        bool asked = false;
        OnModal([&asked](QWidget* dialog) {
            asked = true;
            // Queued, so the reject runs from the event loop after the handler returns.
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        Trigger(IdFileSave);
        QVERIFY(asked);
        QVERIFY(doc->IsModified());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file keeps its damaged size, since the refused name prompt wrote nothing.
        QCOMPARE(file.readAll().size(), qint64(contents.size()));  // the damaged file as it was
    }

    void corruptFileAloneOnTheCommandLineEndsTheProgram() {
        const QString bad = Path("vide.vemo");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        app_ = std::make_unique<CVemoApp>(SettingsFile());
        // A single empty file on the command line makes InitInstance fail, after one message.
        QVERIFY(!app_->InitInstance({"vemo", "--no-splash", bad}));
        QCOMPARE(sink_.messages.size(), 1);
    }

    void pointerMovesRepaintOnlyTheOverlay() {
        CMainFrame* f = Start();
        CVemoView* v = f->ActiveView();
        v->Document()->SetSnapMode(SnapCanvas);  // the attraction ring follows the pointer
        v->viewport()->repaint();
        const int painted = v->CardPaintCount();
        // Moves followed by forced repaints must leave the card's paint count as it was, with no
        // card region pending.
        for (int i = 0; i < 5; ++i) {
            QTest::mouseMove(v->viewport(), QPoint(100 + 30 * i, 120 + 10 * i));
            v->viewport()->repaint();
        }
        QCOMPARE(v->CardPaintCount(), painted);
        QVERIFY(v->PendingCardRegion().isEmpty());

        // A thread hint repaints part of the card, not all of it.
        CVemoThread* t = v->Document()->ActiveLayer().AddThread(std::make_unique<CVemoThread>(2));
        t->AddPin(CPin(100, -100, 0, 0, false));
        t->AddPin(CPin(200, -150, 0, 0, false));
        // A hint for one short thread marks a dirty rectangle narrower than half the viewport.
        v->OnUpdate(nullptr, ChangeNotice(HintThread, t));
        const QRect dirty = v->PendingCardRegion().boundingRect();
        QVERIFY(!dirty.isEmpty());
        QVERIFY(dirty.width() < v->viewport()->width() / 2);
    }

    void snapCommands() {
        CMainFrame* f = Start();
        CVemoView* v = f->ActiveView();
        QVERIFY(f->Action(IdSnapNone)->isChecked());
        // Snap to patterns stays disabled while the layer has no pattern.
        QVERIFY(!Enabled(IdSnapPatterns));  // the layer has no pattern
        DisplayOptions d = v->Display();
        d.showCanvas = false;
        v->SetDisplay(d);
        // Snapping to the canvas also switches on the canvas display, which was off, and the snap
        // actions stay mutually exclusive.
        Trigger(IdSnapCanvas);
        QCOMPARE(v->Document()->SnapMode(), SnapCanvas);
        QVERIFY(v->Display().showCanvas);
        QVERIFY(f->Action(IdSnapCanvas)->isChecked());
        QVERIFY(!f->Action(IdSnapNone)->isChecked());
    }

    void pinTypeButtonsSetTheTypeOfNewPins() {
        CMainFrame* f = Start();
        QVERIFY(f->Action(IdPinType0)->isChecked());
        // The pin type ids run on from IdPinType0, so + 3 selects type 3.
        Trigger(IdPinType0 + 3);
        QCOMPARE(f->ActiveView()->NewPinType(), 3);
        QVERIFY(f->Action(IdPinType0 + 3)->isChecked());
        QVERIFY(!f->Action(IdPinType0)->isChecked());
    }

    void helpOpensThePageOfTheCurrentMode() {
        CMainFrame* f = Start();
        Trigger(IdHelp);
        QTextBrowser* b = f->HelpBrowser();
        QVERIFY(b);
        // Thread mode opens the threads page, filler outline mode opens the fillers page, and the
        // finder always opens the index.
        QCOMPARE(b->source(), QUrl("qrc:/help/cordes.html"));
        QCOMPARE(b->documentTitle(), QString("Cordes et épingles"));
        f->ActiveView()->SetEditMode(EditMode::FillerOutline);
        Trigger(IdHelp);
        QCOMPARE(b->source(), QUrl("qrc:/help/remplissages.html"));
        Trigger(IdHelpFinder);
        QCOMPARE(b->source(), QUrl("qrc:/help/index.html"));
    }

    void contextMenuByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("popup");
        QTest::newRow("threads") << 1 << 1;
        // Popup 0 stands for no menu, as shown stays 0 when the handler is not called. The input
        // and drag modes show none.
        QTest::newRow("thread input") << 12 << 0;
        QTest::newRow("patterns") << 20 << 2;
        QTest::newRow("line drag") << 22 << 0;
        QTest::newRow("image") << 41 << 3;
        QTest::newRow("fillers") << 50 << 4;
        QTest::newRow("zone outline") << 52 << 0;
        QTest::newRow("transformation") << 70 << 5;
    }
    void contextMenuByMode() {
        QFETCH(int, mode);
        QFETCH(int, popup);
        CMainFrame* f = Start();
        CVemoView* v = f->ActiveView();
        QVERIFY(f->PopupMenu(ContextPopup::Threads) && f->PopupMenu(ContextPopup::Transformation));
        v->SetEditMode(static_cast<EditMode>(mode));
        int shown = 0;
        // The handler takes the place of showing the menu, so the test records which popup was
        // chosen.
        v->contextMenuHandler = [&shown](ContextPopup p, QPoint) { shown = static_cast<int>(p); };
        const QPoint at(40, 60);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, v->viewport()->mapToGlobal(at));
        QApplication::sendEvent(v->viewport(), &e);
        QCOMPARE(shown, popup);
        // The context point is the click converted to logical coordinates.
        QCOMPARE(v->ContextPoint(), v->ConvertClientPoint(at));
    }

    void splashGoesAtTheFirstKey() {
        CMainFrame* f = Start();
        f->ShowSplash();
        auto splashes = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QSplashScreen") && w->isVisible()) ++n;
            return n;
        };
        QCOMPARE(splashes(), 1);
        // A second request while a splash screen is shown adds none.
        f->ShowSplash();  // only one at a time
        QCOMPARE(splashes(), 1);
        // Any key press, even Shift, closes the splash screen, and the check polls until it is
        // gone.
        QTest::keyClick(f, Qt::Key_Shift);
        QTRY_COMPARE(splashes(), 0);
    }

    void newWindowShowsTheSameCard() {
        CMainFrame* f = Start();
        CVemoDoc* doc = f->ActiveDocument();
        Trigger(IdWindowNew);
        QCOMPARE(f->MdiArea()->subWindowList().size(), 2);
        QCOMPARE(f->ActiveDocument(), doc);
        QCOMPARE(f->DocumentCount(), 1);
        // The second window on the same card is titled with the card's name and ":2".
        QVERIFY(f->MdiArea()->currentSubWindow()->windowTitle().startsWith("Vevira1:2"));
    }
};

// QTEST_MAIN makes the application object. The moc include is needed because the Q_OBJECT class
// lives in this .cpp file.
QTEST_MAIN(EditorTest)
#include "editor_test.moc"
