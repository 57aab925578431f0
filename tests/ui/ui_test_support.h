#pragma once

// Shared pieces of the editor's offscreen tests.

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/vemo_app.h"
#include "model/document.h"
#include "model/snap_mode.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "view/vemo_view.h"

namespace vemo {

// Keeps every message and question instead of showing a box; answers questions with `answer`.
class RecordingSink : public MessageSink {
public:
    void Warn(QWidget*, const QString& text) override { messages << text; }
    void Inform(QWidget*, const QString& text) override { messages << text; }
    Answer AskYesNoCancel(QWidget*, const QString& text) override {
        questions << text;
        return answer;
    }
    QStringList messages;
    QStringList questions;
    Answer answer = Answer::No;
};

// Runs `body` on the next modal dialog once it is open.
template <typename F>
void OnModal(F body) {
    QTimer::singleShot(0, [body] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        body(w);
    });
}

// The editor of one test function, offscreen: its settings and files in a temporary folder,
// its messages and questions recorded in `sink_`. A test class derives from it, calls
// OpenSession() from init() and CloseSession() from cleanup().
class EditorSession {
protected:
    virtual ~EditorSession() = default;

    // A fresh sink installed; false when the temporary folder could not be made.
    bool OpenSession() {
        sink_ = RecordingSink();
        MessageSink::Install(&sink_);
        return dir_.isValid();
    }
    // Ends the editor (closing its windows) and uninstalls the sink.
    void CloseSession() {
        app_.reset();
        MessageSink::Install(nullptr);
    }
    // Starts the editor as "vemo --no-splash ARGS", its main window shown and activated (the
    // keys reach the commands of the active window; not every platform activates one). Null
    // when the start failed.
    CMainFrame* Start(QStringList args = {}) {
        app_ = std::make_unique<CVemoApp>(SettingsFile());
        args.prepend("--no-splash");
        args.prepend("vemo");
        if (!app_->InitInstance(args)) return nullptr;
        CMainFrame* f = app_->MainFrame();
        QTEST_ASSERT(QTest::qWaitForWindowExposed(f));
        f->activateWindow();
        (void)QTest::qWaitForWindowActive(f);
        return f;
    }

    // Start() on a new card, ready for pointer and key events: the window active, the view
    // focused, attraction `snap`; frame_, view_ and doc_ name them. False when the start failed.
    bool StartEditing(SnapMode snap) {
        frame_ = Start();
        if (!frame_ || !QTest::qWaitForWindowActive(frame_)) return false;
        view_ = frame_->ActiveView();
        doc_ = view_->Document();
        doc_->SetSnapMode(snap);
        view_->setFocus();
        return true;
    }

    CMainFrame* Frame() const { return app_->MainFrame(); }
    CVemoView* View() const { return Frame()->ActiveView(); }
    CVemoDoc& Doc() const { return *Frame()->ActiveDocument(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Where Start() keeps the editor's settings (and so its recovery folder, beside them).
    virtual QString SettingsFile() const { return Path("vemo.ini"); }

    // A command with the enabling and check states the event loop would have refreshed by then.
    void Trigger(int id) {
        Frame()->UpdateCommandStates();
        Frame()->Action(id)->trigger();
    }
    // As a click in a menu: the command must be enabled.
    void TriggerEnabled(int id) {
        Frame()->UpdateCommandStates();
        QAction* a = Frame()->Action(id);
        QVERIFY(a && a->isEnabled());
        a->trigger();
    }
    bool Enabled(int id) {
        Frame()->UpdateCommandStates();
        return Frame()->Action(id)->isEnabled();
    }
    bool Checked(int id) {
        Frame()->UpdateCommandStates();
        return Frame()->Action(id)->isChecked();
    }

    QTemporaryDir dir_;
    RecordingSink sink_;
    std::unique_ptr<CVemoApp> app_;
    CMainFrame* frame_ = nullptr;  // set by StartEditing()
    CVemoView* view_ = nullptr;
    CVemoDoc* doc_ = nullptr;
};

}  // namespace vemo
