// vemo: the pricking-card editor.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/vemo_app.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(vemo::CVemoApp::kSettingsOrganization);
    QApplication::setApplicationName(vemo::CVemoApp::kSettingsApplication);
    QApplication::setApplicationVersion("2.0.0");
    QApplication::setDesktopFileName("vemo");
    // The interface is French; the platform's own dialogs follow when their texts are there.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    vemo::CVemoApp app;
    if (!app.InitInstance(QApplication::arguments())) return app.ExitCode();
    return QApplication::exec();
}
