#include "app/vemo_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTimer>
#include <cstdio>

#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/print_commands.h"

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

CVemoApp::CVemoApp(const QString& settingsFile) {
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
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        frame_->NewDocument();
    } else {
        int opened = 0;
        for (const QString& f : files)
            if (frame_->OpenFile(f)) ++opened;
        if (opened == 0) return false;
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
