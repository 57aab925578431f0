/*
 * Serves as the application's main window. It builds one QAction per command-table row and places
 * them in menus, submenus, context popups and toolbars. It keeps their enabled, checked and label
 * states current by evaluating every row's rules again on triggers, menu openings, view state
 * changes and clipboard changes. It owns the open documents and their MDI views: it opens, saves,
 * recovers and closes cards, and asks to save before a modified card loses its last window or the
 * program quits. The constructor's order matters, because menus, toolbars and popups look up
 * actions that CreateActions must already have made.
 */
#include "ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "dialogs/dialog_messages.h"
#include "io/document_file.h"
#include "io/legacy_file.h"
#include "model/document.h"
#include "ui/autosave.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"
#include "ui/lock_key_panes.h"
#include "ui/mdi_titles.h"
#include "ui/message_sink.h"
#include "ui/options_sheet.h"
#include "ui/toolbar_icons.h"
#include "ui/window_placement.h"
#include "view/vemo_view.h"

// The help pages live in this library; a static library needs its resources named once.
static void InitUiResources() {
    // Called from outside namespace vemo because Q_INIT_RESOURCE must be used at global scope.
    Q_INIT_RESOURCE(ui_resources);
}

namespace vemo {

namespace {

// These keys are used in QSettings for the saved window placement and the toolbar and dock state.
constexpr const char* kWindowPosKey = "Settings/WindowPos";
constexpr const char* kToolBarsKey = "VemoToolBars/State";

// The absolute path is the key for finding an already open card and for the recent list. This way
// a relative and an absolute spelling of one file match.
QString NativePathOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

std::string ToFileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The active window, or while the frame itself is not active the one that was.
QMdiSubWindow* ActiveSubWindow(const QMdiArea& mdi) {
    QMdiSubWindow* sub = mdi.activeSubWindow();
    return sub ? sub : mdi.currentSubWindow();
}

// No mode sends the user to the index page. The return after the switch covers a family value
// outside the listed ones.
const char* HelpPage(std::optional<EditMode> mode) {
    if (!mode) return "qrc:/help/index.html";
    switch (FamilyOf(*mode)) {
        case ModeFamily::Threads:
            return "qrc:/help/cordes.html";
        case ModeFamily::Patterns:
            return "qrc:/help/motifs.html";
        case ModeFamily::Image:
            return "qrc:/help/image.html";
        case ModeFamily::Fillers:
            return "qrc:/help/remplissages.html";
        case ModeFamily::Transformation:
            return "qrc:/help/transformation.html";
    }
    return "qrc:/help/index.html";
}

}  // namespace

CMainFrame::CMainFrame(ColorSet* colors, QSettings* settings, QWidget* parent)
    : QMainWindow(parent), colors_(colors), settings_(settings), recent_(settings) {
    InitUiResources();
    InstallMdiTitleTexts(this);
    // The dialogs' range messages are the program's messages like any other.
    DialogMessages::SetHook(
        [](QWidget* parent, const QString& text) { MessageSink::Current().Warn(parent, text); });
    setObjectName("CMainFrame");
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(ApplicationPicture(64)));
    setAcceptDrops(true);
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // Activating another window changes which document the rules see, so the states are updated at
    // once rather than later.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandStates(); });
    // "C&oller" goes by what the clipboard holds, which another program may change.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &CMainFrame::ScheduleCommandUpdate);

    // The frame starts at 90% of the primary screen's free area. For example, 1920×1040 gives
    // 1728×936, and RestoreLayout can later replace this.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        resize(s->availableGeometry().size() * 0.9);
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreatePopups();
    // Sets the first states, with no document open.
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The views observe the documents: they go first.
    destroying_ = true;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    docs_.Clear();
}

// --- Commands ------------------------------------------------------------------------------

void CMainFrame::CreateActions() {
    // The status text is split at its first newline: the first part becomes the status tip and the
    // rest the tooltip. For example, "Pour ajouter un nouveau calque\nNouveau calque" gives the
    // tooltip "Nouveau calque". Without a second part the tooltip is the menu text with '&'
    // removed, cut at the tab, so "Su&pprimer\tSuppr" gives "Supprimer".
    for (const CommandRow& row : CommandTable()) {
        auto* action = new QAction(row.text, this);
        const QString status = row.status.section('\n', 0, 0).trimmed();
        const QString tip = row.status.section('\n', 1).trimmed();
        action->setStatusTip(status);
        action->setToolTip(tip.isEmpty() ? QString(row.text).remove('&').section('\t', 0, 0) : tip);
        if (!row.icon.isEmpty()) action->setIcon(ToolbarIcon(row.icon));
        action->setIconVisibleInMenu(false);
        action->setShortcuts(row.keys);
        action->setCheckable(static_cast<bool>(row.checked));
        action->setData(row.id);
        // The row is looked up by id when the action fires. Its rule is checked again then, rather
        // than trusting the action's last computed enabled state, and every state is refreshed
        // after it runs.
        connect(action, &QAction::triggered, this, [this, id = row.id] {
            const CommandRow* r = FindCommand(id);
            if (!r || !r->run) return;
            if (r->enabled && !r->enabled(*this)) return;
            r->run(*this);
            UpdateCommandStates();
        });
        addAction(action);  // keys without a menu item still reach the window
        actions_.insert(row.id, action);
    }
}

// An action is enabled only if its row has a run function and its rule, when present, returns
// true. A label function overrides the text, and an empty label puts the table text back.
void CMainFrame::UpdateCommandStates() {
    for (const CommandRow& row : CommandTable()) {
        QAction* a = actions_.value(row.id);
        if (!a) continue;
        a->setEnabled(row.run && (!row.enabled || row.enabled(*this)));
        if (row.checked) a->setChecked(row.checked(*this));
        if (row.label) {
            const QString text = row.label(*this);
            a->setText(text.isEmpty() ? row.text : text);
        }
    }
    // A submenu with nothing to do is greyed as a whole; the latest made first, so that a
    // submenu inside another is settled before its parent looks at it.
    for (auto it = submenus_.rbegin(); it != submenus_.rend(); ++it) {
        bool any = false;
        for (const QAction* a : (*it)->actions())
            any = any || (!a->isSeparator() && a->isEnabled());
        (*it)->menuAction()->setEnabled(any);
    }
    UpdateTitles();
}

void CMainFrame::ScheduleCommandUpdate() {
    // One refresh for a burst of changes (an edit sends several hints).
    if (updatePending_) return;
    updatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        updatePending_ = false;
        UpdateCommandStates();
    });
}

void CMainFrame::AddCommands(QWidget* target, std::initializer_list<int> ids) {
    for (int id : ids) {
        // Id 0 stands for a separator. An id with no action is skipped without notice.
        if (id == 0) {
            // What QMenu::addSeparator and QToolBar::addSeparator both do.
            auto* separator = new QAction(target);
            separator->setSeparator(true);
            target->addAction(separator);
        } else if (QAction* a = actions_.value(id)) {
            target->addAction(a);
        }
    }
}

QMenu* CMainFrame::AddMenu(QMenu* parent, const QString& title, std::initializer_list<int> ids) {
    QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    // Only submenus are recorded, so top-level menus are never greyed as a whole.
    if (parent) submenus_.push_back(menu);
    AddCommands(menu, ids);
    // Every menu evaluates the rules again just before it opens, so what it shows reflects the
    // current moment.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    return menu;
}

void CMainFrame::CreateMenus() {
    QMenu* file =
        AddMenu(nullptr, "&Fichier",
                {IdFileNew, IdFileOpen, IdFileClose, IdFileSave, IdFileSaveAs, 0, IdExportXml,
                 IdImportXml, IdImportImage, 0, IdFilePrint, IdFilePrintPreview, IdFilePrintSetup,
                 IdExportPdf, IdCalibratePrinter, 0});
    // The recent-files submenu holds paths, not commands. It is not in submenus_ and is never
    // greyed.
    recent_.ShowIn(file->addMenu("Fichiers &récents"), [this](const QString& path) {
        OpenFile(path);
        UpdateCommandStates();
    });
    AddCommands(file, {0, IdAppExit});

    QMenu* edit = AddMenu(nullptr, "&Edition", {IdEditUndo, IdEditRedo, 0});
    AddMenu(edit, "&Couper", {IdEditCut, IdCutFromPin});
    AddMenu(edit, "&Copier", {IdEditCopy, IdCopyFromPin});
    AddCommands(edit, {IdEditPaste, IdEditPasteSpecial, 0, IdCopyCardPicture});

    QMenu* view = AddMenu(nullptr, "&Affichage", {});
    AddMenu(view, "Barre d'outils ",
            {IdViewToolbar, IdToolbarPins, IdToolbarThreads, IdToolbarPatterns, IdToolbarFillers,
             IdToolbarLayers, 0, IdViewStatusBar});
    AddCommands(view, {0, IdZoomIn, IdZoomOut, 0, IdOptions});

    AddMenu(nullptr, "&Vevirale", {IdDocTitle, IdDocPageSetup, IdDocMove});

    QMenu* thread = AddMenu(
        nullptr, "&Corde",
        {IdThreadNew, IdThreadSelectMode, 0, IdThreadNext, IdThreadPrevious, 0, IdContinueInput});
    AddMenu(thread, "Prolonger en &copiant", {IdRepeatFromStart, IdRepeatFromPin});
    AddMenu(thread, "S&upprimer", {IdThreadDeleteAll, IdThreadDeleteFromPin});
    AddCommands(thread, {IdThreadModify, 0, IdExtendAll, IdSortThreads, 0, IdCancelInput});

    QMenu* pin = AddMenu(nullptr, "E&pingle",
                         {IdPinNext, IdPinPrevious, IdPinModify, IdPinHide, IdPinMask, 0});
    // The nine pin types use consecutive ids starting at IdPinType0.
    AddMenu(pin, "&Type des nouvelles épingles",
            {IdPinType0, IdPinType0 + 1, IdPinType0 + 2, IdPinType0 + 3, IdPinType0 + 4,
             IdPinType0 + 5, IdPinType0 + 6, IdPinType0 + 7, IdPinType0 + 8});

    QMenu* pattern =
        AddMenu(nullptr, "&Motif",
                {IdPatternLine, IdPatternArc, IdPatternBezier, 0, IdPatternSelectMode,
                 IdPatternModify, IdPatternDelete, 0, IdPatternGroup, IdPatternUngroup});
    AddMenu(pattern, "A&ligner", {IdAlignLeft, IdAlignRight, IdAlignTop, IdAlignBottom});
    AddMenu(pattern, "&Centrer", {IdCentreVertical, IdCentreHorizontal});
    AddMenu(pattern, "S&ymétrie", {IdPatternMirrorV, IdPatternMirrorH});
    AddCommands(pattern, {IdPatternRotate});

    QMenu* filler = AddMenu(nullptr, "&Remplissage", {IdFillerMat, IdFillerGrille});
    AddMenu(filler, "&Point d'esprit",
            {IdTallyButton, IdTallyOval, IdTallyTriangle, IdTallySquare, IdTallyLozenge,
             IdTallyCrescent});
    AddCommands(filler, {IdText, 0, IdFillerSelectMode, IdFillerModify});
    AddMenu(filler, "S&ymétrie", {IdFillerMirrorV, IdFillerMirrorH});
    AddCommands(filler, {IdFillerRotate, IdFillerDelete});

    AddMenu(nullptr, "Cal&que",
            {IdLayerNew,
             IdLayerImport,
             IdLayerDuplicate,
             IdLayerDelete,
             IdLayerMerge,
             0,
             IdLayer1,
             IdLayer1 + 1,
             IdLayer1 + 2,
             IdLayer1 + 3,
             IdLayer1 + 4,
             IdLayer1 + 5,
             IdLayer1 + 6,
             IdLayer1 + 7,
             0,
             IdLayerCanvas,
             IdLayerMove,
             IdLayerRotate,
             IdCompensate,
             0,
             IdTransAdd,
             IdTransDelete,
             IdTransProperties});

    AddMenu(nullptr, "A&ttraction", {IdSnapNone, IdSnapCanvas, IdSnapPatterns});

    windowMenu_ =
        AddMenu(nullptr, "Fe&nêtre", {IdWindowNew, IdWindowCascade, IdWindowTile, IdWindowArrange});
    // Besides the state update that AddMenu connects, the window list is rebuilt each time this
    // menu opens.
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::RebuildWindowMenu);

    AddMenu(nullptr, "&?", {IdHelpFinder, IdContextHelp, 0, IdAppAbout});
}

void CMainFrame::CreatePopups() {
    // The lists map to ContextPopup values 1 to 5 in this order, so their order must follow that
    // enum. The first list is the one read back below as ContextPopup::Threads.
    const std::initializer_list<int> lists[5] = {
        // The thread commands; their deletions, cuts and copies follow in submenus.
        {IdThreadSelectMode, IdContinueInput, 0, IdPinModify, IdPinHide, IdPinMask, 0,
         IdThreadModify},
        {IdPatternModify,
         IdPatternDelete,
         0,
         IdPatternGroup,
         IdPatternUngroup,
         0,
         IdAlignLeft,
         IdAlignRight,
         IdAlignTop,
         IdAlignBottom,
         IdCentreVertical,
         IdCentreHorizontal,
         0,
         IdPatternMirrorV,
         IdPatternMirrorH,
         IdPatternRotate,
         0,
         IdEditCut,
         IdEditCopy,
         IdEditPaste},
        {IdDeleteImage},
        {IdFillerModify, IdFillerAddPoint, IdFillerDeletePoint, 0, IdFillerMirrorV, IdFillerMirrorH,
         IdFillerRotate, IdFillerDelete, 0, IdEditCut, IdEditCopy, IdEditPaste},
        {IdTransProperties, IdTransAddControlPoint, IdTransDeleteControlPoint, 0, IdTransDelete},
    };
    for (int i = 0; i < 5; ++i) {
        auto* menu = new QMenu(this);
        AddCommands(menu, lists[i]);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        popups_.insert(static_cast<ContextPopup>(i + 1), menu);
    }
    // Three items read "Toute la corde": each under the heading that says what it does, as in
    // the menus "Corde" and "Edition".
    QMenu* threads = popups_.value(ContextPopup::Threads);
    // These submenus are added through AddMenu, so they join submenus_ and grey out when none of
    // their items applies.
    AddMenu(threads, "S&upprimer", {IdThreadDeleteAll, IdThreadDeleteFromPin});
    AddCommands(threads, {0});
    AddMenu(threads, "&Couper", {IdEditCut, IdCutFromPin});
    AddMenu(threads, "C&opier", {IdEditCopy, IdCopyFromPin});
    AddCommands(threads, {IdEditPaste, IdEditPasteSpecial});
}

void CMainFrame::CreateToolBars() {
    struct Bar {
        int id;
        const char* title;
        std::initializer_list<int> buttons;
    };
    const Bar bars[6] = {
        {IdViewToolbar,
         "Général",
         {IdFileNew, IdFileOpen, IdFileSave, 0, IdEditCut, IdEditCopy, IdEditPaste, 0, IdImageMode,
          IdZoomIn, IdZoomOut, 0, IdFilePrint, 0, IdAppAbout, IdContextHelp}},
        {IdToolbarPins,
         "Epingle",
         {IdPinType0, IdPinType0 + 1, IdPinType0 + 2, IdPinType0 + 3, IdPinType0 + 4,
          IdPinType0 + 5, IdPinType0 + 6, IdPinType0 + 7, IdPinType0 + 8, 0, IdPinPrevious,
          IdPinNext, IdPinModify}},
        {IdToolbarThreads,
         "Corde",
         {IdThreadNew, IdThreadPrevious, IdThreadNext, IdContinueInput, 0, IdRepeatFromStart,
          IdRepeatFromPin, 0, IdThreadDeleteAll, IdThreadDeleteFromPin, 0, IdExtendAll,
          IdSortThreads, 0, IdThreadModify, IdThreadSelectMode}},
        {IdToolbarPatterns,
         "Motif",
         {IdPatternLine,
          IdPatternArc,
          IdPatternBezier,
          0,
          IdPatternDelete,
          IdPatternModify,
          0,
          IdPatternGroup,
          IdPatternUngroup,
          0,
          IdAlignLeft,
          IdAlignRight,
          IdAlignTop,
          IdAlignBottom,
          IdCentreHorizontal,
          IdCentreVertical,
          0,
          IdPatternMirrorV,
          IdPatternMirrorH,
          IdPatternRotate,
          0,
          IdPatternSelectMode}},
        {IdToolbarFillers,
         "Remplissage",
         {IdFillerMat, IdFillerGrille, 0, IdTallyButton, IdTallyOval, IdTallyTriangle,
          IdTallySquare, IdTallyLozenge, IdTallyCrescent, IdText, 0, IdFillerDelete, IdFillerModify,
          0, IdFillerMirrorV, IdFillerMirrorH, IdFillerRotate, 0, IdFillerSelectMode}},
        {IdToolbarLayers,
         "Calque",
         {IdLayer1, IdLayer1 + 1, IdLayer1 + 2, IdLayer1 + 3, IdLayer1 + 4, IdLayer1 + 5,
          IdLayer1 + 6, IdLayer1 + 7, 0, IdTransMode}},
    };
    // The frame's width at this point sets the row limit. For example, with a limit of 1700 and
    // bars 600, 500 and 700 wide, the third bar would reach 1800, so it starts a second row.
    const int rowLimit = width();
    int rowWidth = 0;
    for (const Bar& b : bars) {
        auto* bar = new QToolBar(QString::fromUtf8(b.title), this);
        // saveState and restoreState identify toolbars by their object names, so each bar's name
        // is fixed by its id.
        bar->setObjectName(QString("toolbar%1").arg(b.id));
        bar->setIconSize(QSize(16, 15));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        bar->setMovable(true);
        bar->setFloatable(true);
        AddCommands(bar, b.buttons);
        // Each bar docks at the top, to the right of the previous one; a row that would run
        // past the frame's width wraps, as dock rows do, instead of hiding buttons.
        const int width = bar->sizeHint().width();
        if (rowWidth > 0 && rowWidth + width > rowLimit) {
            addToolBarBreak(Qt::TopToolBarArea);
            rowWidth = 0;
        }
        rowWidth += width;
        addToolBar(Qt::TopToolBarArea, bar);
        toolbars_.insert(b.id, bar);
        // Showing or hiding a bar, including from its own menu, refreshes the check marks on the
        // toolbar toggles.
        connect(bar, &QToolBar::visibilityChanged, this, [this] { UpdateCommandStates(); });
    }
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusbar59393");
    QLabel* panes[3];
    int i = 0;
    for (const char* text : {"MAJ", "NUM", "DEF"}) {
        auto* pane = new QLabel(text, bar);
        pane->setObjectName(QString("pane") + text);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(40);
        bar->addPermanentWidget(pane);
        panes[i++] = pane;
    }
    // The status bar parents the panes object and the labels, so it deletes them.
    new LockKeyPanes(panes[0], panes[1], panes[2], LockKeyPanes::PlatformSource(), bar);
    // When a temporary message clears, "Prêt" is put back, so the message area never stays blank.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& m) {
        if (m.isEmpty()) bar->showMessage("Prêt");
    });
    bar->showMessage("Prêt");
}

void CMainFrame::ToggleBar(int id) {
    // The status bar has its own id. Any other id is looked up among the toolbars, and an unknown
    // id does nothing.
    QWidget* bar = id == IdViewStatusBar ? static_cast<QWidget*>(statusBar()) : toolbars_.value(id);
    if (bar) bar->setVisible(!bar->isVisible());
}

// --- Views and documents -------------------------------------------------------------------

CVemoView* CMainFrame::ActiveView() const {
    QMdiSubWindow* sub = ActiveSubWindow(*mdi_);
    return sub ? qobject_cast<CVemoView*>(sub->widget()) : nullptr;
}

CVemoDoc* CMainFrame::ActiveDocument() const {
    CVemoView* v = ActiveView();
    return v ? v->Document() : nullptr;
}

QString CMainFrame::PathOf(const CVemoDoc* doc) const {
    // Returns an empty string for a card never saved under a name, or a document that is not
    // known.
    const OpenDoc* d = docs_.Find(doc);
    return d ? d->path : QString();
}

CVemoView* CMainFrame::AddView(OpenDoc& od) {
    auto* view = new CVemoView(od.doc.get(), colors_);
    view->SetDialogs(&elementDialogs_);
    QMdiSubWindow* sub = mdi_->addSubWindow(view);
    // Closing the subwindow deletes it and the view inside. The view's destroyed signal then
    // reaches ViewDestroyed.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(QIcon(ApplicationPicture(32)));
    // The filter lets eventFilter see this subwindow's Close event and ask about saving.
    sub->installEventFilter(this);
    od.views.push_back(view);
    connect(view, &CVemoView::stateChanged, this, &CMainFrame::ScheduleCommandUpdate);
    connect(view, &QObject::destroyed, this, [this, view] { ViewDestroyed(view); });
    // The view does not hold the popups. It asks the frame to show the one for its context at the
    // given screen point.
    view->contextMenuHandler = [this](ContextPopup popup, QPoint global) {
        if (QMenu* m = popups_.value(popup)) m->popup(global);
    };
    view->helpHandler = [this](EditMode mode) { ShowHelp(mode); };
    view->show();
    sub->show();
    mdi_->setActiveSubWindow(sub);
    view->OnInitialUpdate();
    // The new window takes the last cascade slot, at index count − 1.
    PlaceWindow(sub, static_cast<int>(mdi_->subWindowList().size()) - 1);
    view->setFocus();
    UpdateCommandStates();
    return view;
}

void CMainFrame::PlaceWindow(QMdiSubWindow* sub, int index) {
    // Before the frame is first shown its layout has not run: run it, so that the workspace
    // has its size.
    if (!mdi_->isVisible() && layout()) layout()->activate();
    const QSize area = mdi_->contentsRect().size();
    // A useful window: room for a good part of a card and its scroll bars.
    constexpr Size kUseful{480, 360};
    // The cascade step is the style's title bar height, and never less than 8 pixels.
    const int step =
        std::max(sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub), 8);
    const QSize wanted = sub->sizeHint();
    const Rect r = CascadeSlot({area.width(), area.height()}, index,
                               {wanted.width(), wanted.height()}, kUseful, step);
    // The window is brought back to normal first, so the rectangle set next applies to a normal
    // window.
    if (sub->isMaximized() || sub->isMinimized()) sub->showNormal();
    sub->setGeometry(r.left, r.top, r.Width(), r.Height());
}

void CMainFrame::CascadeWindows() {
    // Bottom of the stack first, so the active window ends at the last position, on top.
    const auto subs = mdi_->subWindowList(QMdiArea::StackingOrder);
    for (int i = 0; i < subs.size(); ++i) {
        PlaceWindow(subs[i], i);
        subs[i]->raise();
    }
}

void CMainFrame::ViewDestroyed(CVemoView* view) {
    // A card closed with the user's answer, or with the frame: its snapshot is not needed.
    const std::optional<QString> closedId = docs_.RemoveView(view);
    if (closedId && autosave_) autosave_->Forget(*closedId);
    // Later: the window that held the view is half destroyed at this point.
    if (!destroying_) ScheduleCommandUpdate();
}

CVemoView* CMainFrame::NewDocument() {
    OpenDoc& od = docs_.Add(std::make_unique<CVemoDoc>());
    // The counter only goes up, so names are Vevira1, Vevira2 and so on, and closing a card never
    // frees its number.
    od.doc->SetDisplayName(QString("Vevira%1").arg(++untitledCounter_).toStdString());
    return AddView(od);
}

CVemoView* CMainFrame::OpenFile(const QString& path) {
    const QString full = NativePathOf(path);
    // An already open card is not read again: its first window is brought forward instead.
    if (const OpenDoc* open = docs_.FindByPath(full)) {
        CVemoView* v = open->views.front();
        mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
        return v;
    }
    // A 1.x card opens as a new untitled card holding it: saving asks for a .vemo name.
    const bool legacy = QFileInfo(full).suffix().compare("vem", Qt::CaseInsensitive) == 0;
    DocumentLoad load =
        legacy ? OpenLegacyDocument(ToFileName(full)) : OpenDocument(ToFileName(full));
    if (!load.document) {
        MessageSink::Current().Warn(this, QString::fromStdString(load.message));
        // A card that cannot be read leaves the recent list.
        recent_.Remove(full);
        return nullptr;
    }
    OpenDoc& od = docs_.Add(std::move(load.document));
    // A 1.x card keeps no path, so its first save asks for a name.
    if (!legacy) od.path = full;
    // Save asks for a name while partlyRead is set, so a card read only in part cannot silently
    // overwrite its file.
    od.partlyRead = load.PartlyRead();
    recent_.Add(full);
    CVemoView* view = AddView(od);
    // The warning comes after the view, so the card already shows behind the message.
    if (load.PartlyRead()) MessageSink::Current().Warn(this, QString::fromStdString(load.warning));
    return view;
}

CVemoView* CMainFrame::OpenRecovered(const RecoverableCard& card) {
    // Reads the recovery snapshot. The card gets back the name and path it had, and is marked
    // modified so that closing it asks to save. askName, or a partial read, makes the first save
    // ask for a name.
    DocumentLoad load = OpenDocument(ToFileName(card.cardFile));
    if (!load.document) {
        MessageSink::Current().Warn(this, QString::fromStdString(load.message));
        return nullptr;
    }
    OpenDoc& od = docs_.Add(std::move(load.document));
    od.doc->SetDisplayName(card.info.name.toStdString());
    od.doc->SetModifiedFlag(true);
    if (!card.info.path.isEmpty()) od.path = NativePathOf(card.info.path);
    od.partlyRead = card.info.askName || load.PartlyRead();
    if (autosave_) {
        // The recovered card gets a fresh recovery id, under which it is handed to the autosave.
        od.recoveryId = autosave_->NewCardId();
        autosave_->Adopt(od.recoveryId, card);
    }
    CVemoView* view = AddView(od);
    if (load.PartlyRead()) MessageSink::Current().Warn(this, QString::fromStdString(load.warning));
    return view;
}

void CMainFrame::StartAutosave(const QString& recoveryFolder) {
    // The callback lists the open cards each time autosave runs. A card without a recovery id is
    // given one on its first listing.
    autosave_ = std::make_unique<CAutosave>(recoveryFolder, [this] {
        std::vector<CAutosave::Card> cards;
        for (const auto& d : docs_) {
            if (d->recoveryId.isEmpty()) d->recoveryId = autosave_->NewCardId();
            cards.push_back({d->doc.get(), d->recoveryId, d->path, d->partlyRead});
        }
        return cards;
    });
    // A failed write is shown in the status bar for ten seconds instead of a dialog.
    connect(autosave_.get(), &CAutosave::writeFailed, this,
            [this](const QString& message) { statusBar()->showMessage(message, 10000); });
    autosave_->SetInterval(CAutosave::Interval(*settings_));
}

void CMainFrame::OpenWithDialog() {
    const QString path = QFileDialog::getOpenFileName(
        this, "Ouvrir", QString(),
        "Cartes Vemo (*.vemo *.vem);;Fichiers Vemo (*.vemo);;Fichiers Vemo 1.x (*.vem);;"
        "Tous les fichiers (*)");
    if (!path.isEmpty()) OpenFile(path);
}

// A name is asked when the card has no path, when Save As was chosen, or when it was read only in
// part. The suggestion is the display name plus ".vemo", such as "Vevira3.vemo". A name with no
// suffix gets ".vemo", so "carte" becomes "carte.vemo", while "carte.txt" is kept as it is.
bool CMainFrame::Save(CVemoDoc* doc, bool askName) {
    OpenDoc* od = docs_.Find(doc);
    if (!od) return false;
    QString path = od->path;
    if (path.isEmpty() || askName || od->partlyRead) {
        const QString suggested =
            path.isEmpty() ? QString::fromStdString(doc->DisplayName()) + ".vemo" : path;
        path = QFileDialog::getSaveFileName(this, "Enregistrer sous", suggested,
                                            "Fichiers Vemo (*.vemo)");
        if (path.isEmpty()) return false;
        if (QFileInfo(path).suffix().isEmpty()) path += ".vemo";
    }
    return SaveAs(doc, path);
}

// On failure the card keeps its old path and flags. On success it takes the new path, loses its
// partial-read mark and its autosave snapshot, and joins the recent list.
bool CMainFrame::SaveAs(CVemoDoc* doc, const QString& path) {
    OpenDoc* od = docs_.Find(doc);
    if (!od) return false;
    const QString full = NativePathOf(path);
    const IoStatus st = SaveDocument(*doc, ToFileName(full));
    if (!st.ok()) {
        MessageSink::Current().Warn(this, QString::fromStdString(st.message));
        return false;
    }
    od->path = full;
    od->partlyRead = false;
    if (autosave_) autosave_->Forget(od->recoveryId);
    recent_.Add(full);
    for (CVemoView* v : od->views) v->RedrawAll();  // "#F" in the title follows the name
    UpdateCommandStates();
    return true;
}

// Returns true when the caller may go on (saved, or the user declined). It returns false when the
// user cancelled or the save did not happen.
bool CMainFrame::OfferToSave(CVemoDoc* doc) {
    const QString q = QString("Enregistrer les modifications de %1 ?")
                          .arg(QString::fromStdString(doc->DisplayName()));
    switch (MessageSink::Current().AskYesNoCancel(this, q)) {
        case MessageSink::Answer::Yes:
            return Save(doc, false);
        case MessageSink::Answer::No:
            return true;
        case MessageSink::Answer::Cancel:
            return false;
    }
    return false;
}

// Stops at the first card whose question is cancelled. Marking the cards as asked keeps
// ViewClosing from asking again while their windows close.
bool CMainFrame::SaveAllModified() {
    for (const auto& d : docs_) {
        if (!d->doc->IsModified()) continue;
        if (!OfferToSave(d->doc.get())) return false;
        d->askedToClose = true;
    }
    docs_.SetAskedToClose(true);
    return true;
}

bool CMainFrame::CloseDocument(CVemoDoc* doc) {
    OpenDoc* od = docs_.Find(doc);
    if (!od) return false;
    // A modified card is offered for saving once, here. askedToClose then stops each window's
    // close from asking again.
    if (doc->IsModified() && !OfferToSave(doc)) return false;
    od->askedToClose = true;
    const std::vector<CVemoView*> views = od->views;  // closing a view edits the list
    for (CVemoView* v : views)
        if (QWidget* sub = v->parentWidget()) sub->close();
    return true;
}

CVemoView* CMainFrame::NewWindow() {
    CVemoView* active = ActiveView();
    // Opens a second window on the active view's document. With no active view it returns null.
    OpenDoc* od = active ? docs_.Find(active->Document()) : nullptr;
    return od ? AddView(*od) : nullptr;
}

void CMainFrame::ViewClosing(QMdiSubWindow* sub, QCloseEvent* e) {
    auto* view = qobject_cast<CVemoView*>(sub->widget());
    OpenDoc* od = view ? docs_.Find(view->Document()) : nullptr;
    // Asks only when this is the card's last window, no earlier question covered it, and the card
    // is modified. Ignoring the event keeps the window open.
    if (!od || od->views.size() > 1 || od->askedToClose || !od->doc->IsModified()) return;
    if (!OfferToSave(od->doc.get())) e->ignore();
}

void CMainFrame::UpdateTitles() {
    docs_.UpdateWindowTitles();
    QMdiSubWindow* active = ActiveSubWindow(*mdi_);
    if (active && qobject_cast<CVemoView*>(active->widget())) {
        // The frame title shows the active card's window title only while the active subwindow
        // holds a view.
        setWindowTitle(QString("%1 - %2").arg(kTitle, active->windowTitle()));
    } else {
        setWindowTitle(kTitle);
    }
}

void CMainFrame::RebuildWindowMenu() {
    // The previous window entries, including their separator, are removed and deleted later,
    // because one of them may be the action still being triggered.
    for (QAction* a : windowListActions_) {
        windowMenu_->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    const auto subs = mdi_->subWindowList();
    if (subs.isEmpty()) return;
    windowListActions_ << windowMenu_->addSeparator();
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        // Entries are numbered from 1 with a mnemonic, so "&1 title" can be chosen with the key 1.
        QAction* a = windowMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
        windowListActions_ << a;
    }
}

// --- Options, help, splash -----------------------------------------------------------------

void CMainFrame::ShowOptions() {
    CVemoView* view = ActiveView();
    if (!view) return;
    CVemoDoc* doc = view->Document();
    OptionsData data;
    data.display = view->Display();
    data.zoomIndex = view->ZoomIndex();
    data.colors = *colors_;
    // The sheet shows the visibility of eight layers, indices 0 to 7, of the active document.
    for (int i = 0; i < 8; ++i) data.layers[i] = doc->IsLayerVisible(i);
    data.autosaveMinutes = CAutosave::IntervalMinutes(*settings_);
    COptionsSheet sheet(data, this);
    if (sheet.exec() != QDialog::Accepted) return;
    const OptionsData r = sheet.Result();
    // The interval is stored first, and the running autosave then reads it back from the settings.
    CAutosave::SetIntervalMinutes(*settings_, r.autosaveMinutes);
    if (autosave_) autosave_->SetInterval(CAutosave::Interval(*settings_));
    *colors_ = r.colors;
    for (int i = 0; i < 8; ++i) doc->SetLayerVisible(i, r.layers[i]);
    view->SetDisplay(r.display);
    // The colours belong to the application: every view of every document shows them.
    docs_.RedrawAllViews();
    // The zoom is set last, after the display and colours have been applied.
    view->SetZoomIndex(r.zoomIndex);
}

void CMainFrame::ShowHelp(std::optional<EditMode> mode) {
    // The dialog is built once and kept between uses. The browser is found again through its
    // object name.
    if (!helpDialog_) {
        auto* dialog = new QDialog(this);
        dialog->setObjectName("helpDialog");
        dialog->setWindowTitle("Aide - Mise en carte de dentelle");
        dialog->resize(640, 560);
        auto* layout = new QVBoxLayout(dialog);
        auto* browser = new QTextBrowser(dialog);
        browser->setObjectName("helpBrowser");
        browser->setOpenLinks(true);
        layout->addWidget(browser);
        helpDialog_ = dialog;
    }
    HelpBrowser()->setSource(QUrl(HelpPage(mode)));
    helpDialog_->show();
    helpDialog_->raise();
    helpDialog_->activateWindow();
}

QTextBrowser* CMainFrame::HelpBrowser() const {
    return helpDialog_ ? helpDialog_->findChild<QTextBrowser*>("helpBrowser") : nullptr;
}

void CMainFrame::ShowSplash() {
    // At most one splash is shown at a time.
    if (splash_) return;
    QPixmap picture(480, 300);
    picture.fill(QColor(250, 244, 228));
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(24, 58, ApplicationPicture(184));
        QFont title("Liberation Serif");
        title.setPixelSize(30);
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(110, 40, 30));
        p.drawText(QRect(220, 90, 250, 80), Qt::AlignLeft | Qt::TextWordWrap,
                   "Mise en carte de dentelle");
        QFont small("Liberation Sans");
        small.setPixelSize(14);
        p.setFont(small);
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(220, 180, 250, 60), Qt::AlignLeft | Qt::TextWordWrap,
                   "Vemo 2 — dentelle aux fuseaux");
    }
    auto* splash = new QSplashScreen(picture);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setCursor(Qt::ArrowCursor);
    splash->show();
    splash_ = splash;
    // The splash closes after seven seconds, or earlier on the first key or click anywhere,
    // through the application filter.
    QTimer::singleShot(7000, splash, &QWidget::close);
    qApp->installEventFilter(this);
}

void CMainFrame::About() {
    MessageSink::Current().Inform(
        this,
        "Mise en carte de dentelle\nVemo version 2.0\n\nCartons de dentelle aux fuseaux : "
        "épingles, cordes, motifs, remplissages et calques.");
}

// --- Settings ------------------------------------------------------------------------------

bool CMainFrame::RestoreLayout() {
    // Returns whether a saved placement was found. The toolbar state is restored in either case,
    // when one is stored.
    bool placed = false;
    const auto placement = ParseWindowPos(settings_->value(kWindowPosKey).toString().toStdString());
    if (placement) {
        const Rect& r = placement->normal;
        // The saved rectangle holds edges. Left 100 and right 900 give a width of 800.
        QRect g(r.left, r.top, r.right - r.left, r.bottom - r.top);
        // A place saved on a screen that is gone keeps its size on the primary screen.
        bool onScreen = false;
        for (const QScreen* s : QGuiApplication::screens())
            onScreen = onScreen || s->availableGeometry().intersects(g);
        if (!onScreen && QGuiApplication::primaryScreen())
            g.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        setGeometry(g);
        if (placement->flags & WindowPlacement::kRestoreToMaximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        placed = true;
    }
    const QByteArray state = settings_->value(kToolBarsKey).toByteArray();
    // restoreState matches bars by object name, so it relies on the names set in CreateToolBars.
    if (!state.isEmpty()) restoreState(state);
    return placed;
}

void CMainFrame::SaveLayout() {
    settings_->setValue(kToolBarsKey, saveState());
    WindowPlacement p;
    const bool maximized = isMaximized();
    p.flags = maximized ? WindowPlacement::kRestoreToMaximized : 0;
    p.showCmd = maximized ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
    // A maximized or minimized frame stores its normal geometry, so the next start has a real size
    // to return to.
    const QRect g = maximized || isMinimized() ? normalGeometry() : geometry();
    p.normal = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    settings_->setValue(kWindowPosKey, QString::fromStdString(FormatWindowPos(p)));
    // The settings are written to storage now, not left for a later sync.
    settings_->sync();
}

// --- Events --------------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* e) {
    // The layout is saved before the questions, so it is kept even when the close is then
    // cancelled.
    SaveLayout();
    if (!SaveAllModified()) {
        // Cancelling clears the asked marks, so later window closes ask again.
        docs_.SetAskedToClose(false);
        e->ignore();
        return;
    }
    if (helpDialog_) helpDialog_->close();
    e->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
    // Every local file dropped is opened in turn. Other URLs are ignored.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
    e->acceptProposedAction();
    UpdateCommandStates();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* e) {
    // A subwindow's Close event is passed on, never swallowed here. ViewClosing only marks it
    // ignored when the user cancels.
    if (e->type() == QEvent::Close) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
            ViewClosing(sub, static_cast<QCloseEvent*>(e));
            return false;
        }
    }
    // The first key or mouse press anywhere closes the splash and removes the application-wide
    // filter that the splash installed.
    if (splash_) {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
                splash_->close();
                qApp->removeEventFilter(this);
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace vemo
