#include "app/vemo_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <cstdio>

#include "model/document.h"
#include "model/document_observer.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/print_commands.h"
#include "ui/recovery_files.h"
#include "ui/recovery_offer.h"

namespace vemo {

namespace {

void Complain(const QString& text) {
    std::fprintf(stderr, "vemo: %s\n", qPrintable(text));
}

// `vemo --print` shows no window: a message box there would wait for a click that never comes
// (on a server, or from a script). Its messages go to stderr instead.
class StderrSink : public MessageSink {
public:
    void Warn(QWidget*, const QString& text) override { Complain(text); }
    void Inform(QWidget*, const QString& text) override { Complain(text); }
    Answer AskYesNoCancel(QWidget*, const QString& text) override {
        Complain(text);
        return Answer::No;
    }
};

}  // namespace

CVemoApp::CVemoApp(const QString& settingsFile) : settingsFile_(settingsFile) {
    settings_ = settingsFile.isEmpty()
                    ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                  kSettingsOrganization, kSettingsApplication)
                    : std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}

CVemoApp::~CVemoApp() = default;

bool CVemoApp::InitInstance(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Mise en carte de dentelle");
    parser.addHelpOption();
    const QCommandLineOption print("print", "Imprime le fichier puis quitte.", "fichier");
    const QCommandLineOption noSplash("no-splash", "Ne montre pas l'image de démarrage.");
    const QCommandLineOption capture(
        "capture", "Enregistre une image de la fenêtre après le démarrage, puis quitte.",
        "image.png");
    parser.addOption(print);
    parser.addOption(noSplash);
    parser.addOption(capture);
    // For the crash test only: the first card's title changed as the title dialog would, so a
    // started editor has a modified card to autosave.
    QCommandLineOption testEditTitle("test-edit-title", "", "titre");
    testEditTitle.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(testEditTitle);
    parser.addPositionalArgument("fichiers", "Cartes à ouvrir (*.vemo, *.vem).", "[fichier...]");
    if (!parser.parse(args)) {
        Complain(parser.errorText());
        return false;
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        exitCode_ = 0;
        return false;
    }

    frame_ = std::make_unique<CMainFrame>(&colors_, settings_.get());
    frame_->RestoreLayout();
    const bool printing = parser.isSet(print);
    if (!printing && !parser.isSet(noSplash) && !parser.isSet(capture)) frame_->ShowSplash();

    if (printing) {
        // Printed without a dialog and without showing the frame; the program then ends here,
        // with status 0 when the card was printed or written as a PDF.
        MessageSink& previous = MessageSink::Current();
        static StderrSink toStderr;
        MessageSink::Install(&toStderr);
        QString notice, error;
        const bool opened = frame_->OpenFile(parser.value(print)) != nullptr;
        const bool done = opened && PrintActiveCardDirect(*frame_, &notice, &error);
        MessageSink::Install(&previous);
        if (!done) {
            if (opened) Complain(error);
            return false;
        }
        if (!notice.isEmpty()) Complain(notice);
        exitCode_ = 0;
        return false;
    }
    // Tests keep their recovery folder beside their settings file.
    frame_->StartAutosave(settingsFile_.isEmpty()
                              ? DefaultRecoveryFolder()
                              : QFileInfo(settingsFile_).absolutePath() + "/recovery");
    const int recovered = OfferRecovery(*frame_);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        if (recovered == 0) frame_->NewDocument();
    } else {
        int opened = 0;
        for (const QString& f : files)
            if (frame_->OpenFile(f)) ++opened;
        if (opened == 0 && recovered == 0) return false;
    }
    if (parser.isSet(testEditTitle)) {
        if (CVemoDoc* doc = frame_->ActiveDocument()) {
            doc->SetTitle(parser.value(testEditTitle).toStdString());
            doc->SetModifiedFlag(true);
            doc->UpdateAllViews(nullptr, HintRedrawAll);
        }
    }
    if (frame_->isMaximized())
        frame_->showMaximized();
    else
        frame_->show();
    frame_->UpdateCommandStates();

    if (parser.isSet(capture)) {
        const QString out = parser.value(capture);
        QTimer::singleShot(1500, frame_.get(), [this, out] {
            if (!frame_->grab().save(out)) Complain("impossible d'écrire " + out);
            qApp->quit();
        });
    }
    return true;
}

}  // namespace vemo
