#include "app/vemo_app.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTimer>
#include <cstdio>

#include "ui/command_ids.h"
#include "ui/main_frame.h"

namespace vemo {

namespace {

void Complain(const QString& text) {
    std::fprintf(stderr, "vemo: %s\n", qPrintable(text));
}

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
    parser.addPositionalArgument("fichiers", "Cartes à ouvrir (*.vemo).", "[fichier...]");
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
        if (!frame_->OpenFile(parser.value(print))) return false;
        QAction* printAction = frame_->Action(IdFilePrint);
        frame_->UpdateCommandStates();
        if (!printAction || !printAction->isEnabled()) {
            Complain("l'impression n'est pas disponible dans cette version.");
            return false;
        }
        printAction->trigger();
        QTimer::singleShot(0, frame_.get(), &QWidget::close);
        return true;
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
