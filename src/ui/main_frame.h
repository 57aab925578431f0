#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "editing/edit_mode.h"
#include "editing/view_options.h"
#include "ui/document_list.h"
#include "ui/modal_element_dialogs.h"
#include "ui/recent_files.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QTextBrowser;
class QToolBar;

namespace vemo {

class CAutosave;
class CVemoDoc;
class CVemoView;
struct RecoverableCard;
struct WindowPlacement;

// The multi-document main window: menus, the six toolbars and the status bar built from the
// command table, the open documents and their views.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Mise en carte de dentelle";

    // `colors` and `settings` belong to the application and outlive the frame.
    CMainFrame(ColorSet* colors, QSettings* settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Reads "Settings"/"WindowPos" and "VemoToolBars"; false leaves the default placement.
    bool RestoreLayout();
    // Writes them (the frame calls this when it closes).
    void SaveLayout();

    QAction* Action(int id) const { return actions_.value(id); }
    QToolBar* ToolBar(int id) const { return toolbars_.value(id); }
    QMdiArea* MdiArea() const { return mdi_; }
    CVemoView* ActiveView() const;
    CVemoDoc* ActiveDocument() const;
    ColorSet& Colors() { return *colors_; }
    QSettings& Settings() const { return *settings_; }
    QMenu* PopupMenu(vemo::ContextPopup popup) const { return popups_.value(popup); }

    // Documents.
    CVemoView* NewDocument();
    // Opens (or activates, when already open) a card; a failure shows its message and leaves
    // every open document as it was.
    CVemoView* OpenFile(const QString& path);
    void OpenWithDialog();
    bool Save(CVemoDoc* doc, bool askName);
    bool SaveAs(CVemoDoc* doc, const QString& path);
    QString PathOf(const CVemoDoc* doc) const;
    int DocumentCount() const { return docs_.Count(); }
    QStringList RecentFilePaths() const { return recent_.Paths(); }
    // Asks to save each modified document; false when the user cancels.
    bool SaveAllModified();
    // "Fermer": asks to save a modified card, then closes all its windows; false if cancelled.
    bool CloseDocument(CVemoDoc* doc);
    CVemoView* NewWindow();

    // Autosave of the modified cards into `recoveryFolder`, at the interval of the settings.
    void StartAutosave(const QString& recoveryFolder);
    CAutosave* Autosave() const { return autosave_.get(); }
    // Opens a card an editor left unsaved: modified, under its original name and file, and
    // taken over by this editor's autosave (its old snapshot goes once the new one is written).
    CVemoView* OpenRecovered(const RecoverableCard& card);
    // "Cascade": every card window at its cascade position, at a useful size.
    void CascadeWindows();

    void ToggleBar(int id);
    void ShowOptions();
    // The help page of a mode (none: the contents).
    void ShowHelp(std::optional<EditMode> mode);
    QTextBrowser* HelpBrowser() const;
    void ShowSplash();
    void About();

    // Refreshes the enabled and checked state of every command, and the titles.
    void UpdateCommandStates();
    // The same, once, when the event loop next runs.
    void ScheduleCommandUpdate();

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreatePopups();
    // Appends the commands `ids` to a menu or toolbar; 0 is a separator.
    void AddCommands(QWidget* target, std::initializer_list<int> ids);
    // A menu of the commands `ids` in the menu bar, or inside `parent` (then greyed as a whole
    // when none of its commands is enabled).
    QMenu* AddMenu(QMenu* parent, const QString& title, std::initializer_list<int> ids);
    CVemoView* AddView(OpenDoc& doc);
    // Puts a card window at the cascade position `index` of the workspace (window_placement.h).
    void PlaceWindow(QMdiSubWindow* sub, int index);
    void UpdateTitles();
    void RebuildWindowMenu();
    // Asks whether to save a modified card and saves it on "Oui"; false when the user cancels
    // or the save fails.
    bool OfferToSave(CVemoDoc* doc);
    void ViewClosing(QMdiSubWindow* sub, QCloseEvent* e);
    void ViewDestroyed(CVemoView* view);

    ColorSet* colors_;
    ModalElementDialogs elementDialogs_;  // every view's dialogs
    QSettings* settings_;
    QMdiArea* mdi_ = nullptr;
    QMap<int, QAction*> actions_;
    QMap<int, QToolBar*> toolbars_;
    QMap<vemo::ContextPopup, QMenu*> popups_;
    std::vector<QMenu*> submenus_;  // made by AddMenu inside another menu
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    DocumentList docs_;
    RecentFiles recent_;
    int untitledCounter_ = 0;
    bool updatePending_ = false;
    bool destroying_ = false;
    QPointer<QWidget> helpDialog_;
    QPointer<QWidget> splash_;
    std::unique_ptr<CAutosave> autosave_;
};

}  // namespace vemo
