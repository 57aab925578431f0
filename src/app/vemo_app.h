#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "editing/view_options.h"

class QSettings;

namespace vemo {

class CMainFrame;

// The editor's application object: the colour set, the settings, the main frame and the
// command line (`vemo [--no-splash] [FILE...]`, `vemo --print FILE`). The editor autosaves
// its modified cards and offers at start those an earlier editor left (ui/autosave.h).
class CVemoApp : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kSettingsOrganization = "Vemo";
    static constexpr const char* kSettingsApplication = "vemo";

    // `settingsFile` empty: the user's own settings; otherwise an INI file (tests).
    explicit CVemoApp(const QString& settingsFile = QString());
    ~CVemoApp() override;

    // Start-up; false when the program must end (bad command line, nothing could be opened,
    // --print done or impossible). `args` includes the program name.
    bool InitInstance(const QStringList& args);

    // The status to end with when InitInstance said no (0 after --help and after --print).
    int ExitCode() const { return exitCode_; }
    CMainFrame* MainFrame() const { return frame_.get(); }
    ColorSet& Colors() { return colors_; }
    QSettings& Settings() { return *settings_; }

private:
    int exitCode_ = 2;
    QString settingsFile_;
    ColorSet colors_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace vemo
