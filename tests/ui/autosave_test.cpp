// Autosave and recovery: a real editor killed after one autosave, the next start's offer, a
// disk that fills during an autosave, and what a save or a clean close leaves behind.
#include <signal.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "io/document_file.h"
#include "model/document.h"
#include "ui/autosave.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/options_sheet.h"
#include "ui/recovery_dialog.h"
#include "ui/recovery_files.h"
#include "ui_test_support.h"

using namespace vemo;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string TitleIn(const QString& card) {
    DocumentLoad load = OpenDocument(card.toStdString());
    return load.document ? load.document->Title() : std::string("(illisible)");
}

// The editor's modified-card step for a title edit.
void EditTitle(CVemoDoc& doc, const std::string& title) {
    doc.SetTitle(title);
    doc.SetModifiedFlag(true);
}

}  // namespace

class AutosaveTest : public QObject, EditorSession {
    Q_OBJECT

private:
    // The in-process editor keeps its recovery folder beside its settings file: with the
    // settings in the data folder of the editors started below, both use the same folder.
    QString DataFolder() const { return Path("data/Vemo/vemo"); }
    QString RecoveryFolder() const { return DataFolder() + "/recovery"; }
    QString SettingsFile() const override { return DataFolder() + "/vemo.ini"; }
    void WriteCard(const QString& path, const std::string& title) {
        CVemoDoc doc;
        doc.SetTitle(title);
        QVERIFY(SaveDocument(doc, path.toStdString()).ok());
    }
    QStringList RecoveryFiles() const {
        return QDir(RecoveryFolder()).entryList({"*.vemo", "*.json", "*.tmp"}, QDir::Files);
    }
    // A snapshot as an editor that ended without closing would leave it.
    void LeaveSnapshot(const QString& id, const std::string& title, const QString& path) {
        QDir().mkpath(RecoveryFolder());
        WriteCard(RecoveryCardFile(RecoveryFolder(), id), title);
        QFile info(RecoveryInfoFile(RecoveryFolder(), id));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(FormatRecoveryInfo(
            {path, QFileInfo(path).fileName(), QDateTime::currentDateTimeUtc(), false}));
    }
    static void ClickOnModal(const char* button) {
        OnModal([button](QWidget* w) {
            auto* b = w->findChild<QPushButton*>(button);
            QVERIFY(b);
            b->click();
        });
    }

private slots:
    void init() {
        QVERIFY(OpenSession());
        QDir(Path("data")).removeRecursively();
        QVERIFY(QDir().mkpath(DataFolder()));
    }
    void cleanup() { CloseSession(); }

    // The real editor, killed after one autosave: the card's own file is untouched, the
    // snapshot holds the change, and the next start offers it and saves it to its file.
    void killedEditorIsOfferedAtTheNextStart() {
        const QString card = Path("carte.vemo");
        WriteCard(card, "Avant");
        const QByteArray before = ReadAll(card);

        QProcess vemo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_DATA_HOME", Path("data"));
        env.insert("VEMO_AUTOSAVE_SECONDS", "1");
        vemo.setProcessEnvironment(env);
        vemo.start(VEMO_EDITOR, {"--no-splash", "--test-edit-title", "Après la panne", card});
        QVERIFY(vemo.waitForStarted());
        // The sidecar is written after its card: once it is there, the snapshot is whole.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(RecoveryFolder()).entryList({"*.json"}).isEmpty(), 30000);
        ::kill(static_cast<pid_t>(vemo.processId()), SIGKILL);
        QVERIFY(vemo.waitForFinished());
        QCOMPARE(vemo.exitStatus(), QProcess::CrashExit);

        QCOMPARE(ReadAll(card), before);
        const std::vector<RecoverableCard> found = FindRecoverableCards(RecoveryFolder());
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found[0].info.path, QFileInfo(card).absoluteFilePath());
        QCOMPARE(found[0].info.name, QString("carte.vemo"));
        QVERIFY(qAbs(found[0].info.savedAt.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(TitleIn(found[0].cardFile), std::string("Après la panne"));

        // The next start: "Récupérer" opens it modified, under its name and file.
        ClickOnModal("recover");
        CMainFrame* f = Start();
        QVERIFY(f);
        QCOMPARE(f->DocumentCount(), 1);  // no empty new card beside it
        CVemoDoc* doc = f->ActiveDocument();
        QCOMPARE(doc->Title(), std::string("Après la panne"));
        QVERIFY(doc->IsModified());
        QCOMPARE(doc->DisplayName(), std::string("carte.vemo"));
        QCOMPARE(f->PathOf(doc), QFileInfo(card).absoluteFilePath());
        // It is this editor's now: the old snapshot gives way to a new one, not listed while
        // this editor runs.
        f->Autosave()->WaitForWrites();
        QCOMPARE(RecoveryFiles().size(), 2);
        QVERIFY(FindRecoverableCards(RecoveryFolder()).empty());

        // "Enregistrer" writes to the card's own file without asking, and the snapshot goes.
        f->UpdateCommandStates();
        f->Action(IdFileSave)->trigger();
        QVERIFY(sink_.messages.isEmpty());
        QCOMPARE(TitleIn(card), std::string("Après la panne"));
        f->Autosave()->WaitForWrites();
        QCOMPARE(RecoveryFiles(), QStringList());
    }

    // "Ignorer" leaves the snapshots for the next start, "Supprimer" deletes the ticked ones;
    // a running editor's snapshots are never offered.
    void recoveryChoices() {
        LeaveSnapshot("dead1-1", "Une", Path("une.vemo"));
        LeaveSnapshot("dead1-2", "Deux", Path("deux.vemo"));
        LeaveSnapshot("cafe-1", "Vivante", Path("vivante.vemo"));
        QLockFile live(RecoveryLockFile(RecoveryFolder(), "cafe"));
        QVERIFY(live.tryLock(0));

        ClickOnModal("ignore");
        CMainFrame* f = Start();
        QVERIFY(f);
        QCOMPARE(f->DocumentCount(), 1);
        QCOMPARE(f->ActiveDocument()->DisplayName(), std::string("Vevira1"));
        app_.reset();
        QCOMPARE(RecoveryFiles().size(), 6);

        OnModal([](QWidget* w) {
            auto* list = w->findChild<QTreeWidget*>("recoverableCards");
            QVERIFY(list);
            QCOMPARE(list->topLevelItemCount(), 2);
            for (int i = 0; i < 2; ++i)
                if (list->topLevelItem(i)->text(0) == "une.vemo")
                    list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
            w->findChild<QPushButton*>("delete")->click();
        });
        QVERIFY(Start());
        app_.reset();
        const std::vector<RecoverableCard> left = FindRecoverableCards(RecoveryFolder());
        QCOMPARE(left.size(), size_t(1));
        QCOMPARE(left[0].info.name, QString("une.vemo"));
        QVERIFY(QFile::exists(RecoveryCardFile(RecoveryFolder(), "cafe-1")));
    }

    // A full disk during an autosave (a file size limit makes every larger write fail): the
    // previous snapshot and the card stay as they were, the status bar says so, and the next
    // round after the disk has room writes again.
    void fullDiskKeepsThePreviousSnapshot() {
        const QString card = Path("carte.vemo");
        WriteCard(card, "Avant");
        const QByteArray before = ReadAll(card);
        CMainFrame* f = Start({card});
        QVERIFY(f);
        CAutosave* autosave = f->Autosave();
        CVemoDoc* doc = f->ActiveDocument();
        EditTitle(*doc, "Premier");
        autosave->SaveNow();
        autosave->WaitForWrites();
        const QStringList cards = QDir(RecoveryFolder()).entryList({"*.vemo"});
        QCOMPARE(cards.size(), 1);
        const QString snapshot = RecoveryFolder() + "/" + cards[0];
        const QByteArray first = ReadAll(snapshot);
        QCOMPARE(TitleIn(snapshot), std::string("Premier"));

        EditTitle(*doc, "Second");
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QSignalSpy failed(autosave, &CAutosave::writeFailed);
        autosave->SaveNow();
        autosave->WaitForWrites();
        setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, previousHandler);

        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QString("L'enregistrement automatique a échoué : Le "
                                                  "lecteur de disque de destination est plein."));
        QCOMPARE(f->statusBar()->currentMessage(), failed[0][0].toString());
        QCOMPARE(ReadAll(snapshot), first);
        QCOMPARE(ReadAll(card), before);
        QCOMPARE(QDir(RecoveryFolder()).entryList({"*.tmp", ".*.tmp"}, QDir::Files | QDir::Hidden),
                 QStringList());

        // The same bytes again: the failed write is not taken for done.
        autosave->SaveNow();
        autosave->WaitForWrites();
        QCOMPARE(TitleIn(snapshot), std::string("Second"));
        QCOMPARE(ReadAll(card), before);
    }

    // A card closed with "Non" to the save question leaves no snapshot; an unchanged card is
    // not written twice.
    void cleanCloseRemovesTheSnapshot() {
        CMainFrame* f = Start();
        QVERIFY(f);
        CAutosave* autosave = f->Autosave();
        EditTitle(*f->ActiveDocument(), "Essai");
        QSignalSpy written(autosave, &CAutosave::written);
        autosave->SaveNow();
        autosave->WaitForWrites();
        QTRY_COMPARE(written.size(), 1);
        autosave->SaveNow();
        autosave->WaitForWrites();
        QTest::qWait(50);
        QCOMPARE(written.size(), 1);
        QCOMPARE(RecoveryFiles().size(), 2);

        sink_.answer = MessageSink::Answer::No;
        QVERIFY(f->CloseDocument(f->ActiveDocument()));
        QTRY_COMPARE(f->DocumentCount(), 0);
        autosave->WaitForWrites();
        QCOMPARE(RecoveryFiles(), QStringList());
    }

    // The interval lives in the settings, is set in "Options" and applies at once; 0 stops.
    void optionsSetTheInterval() {
        CMainFrame* f = Start();
        QVERIFY(f);
        QCOMPARE(f->Autosave()->IntervalNow(), std::chrono::milliseconds(std::chrono::minutes(1)));
        OnModal([](QWidget* w) {
            auto* sheet = qobject_cast<COptionsSheet*>(w);
            QVERIFY(sheet);
            auto* minutes = sheet->findChild<QSpinBox*>("autosaveMinutes");
            QVERIFY(minutes);
            QCOMPARE(minutes->value(), 1);
            minutes->setValue(0);
            sheet->accept();
        });
        f->ShowOptions();
        QCOMPARE(f->Autosave()->IntervalNow(), std::chrono::milliseconds(0));
        QCOMPARE(CAutosave::IntervalMinutes(f->Settings()), 0);
        app_.reset();
        QVERIFY(Start());
        QCOMPARE(app_->MainFrame()->Autosave()->IntervalNow(), std::chrono::milliseconds(0));
    }
};

QTEST_MAIN(AutosaveTest)
#include "autosave_test.moc"
