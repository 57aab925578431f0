#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "editing/card_painter.h"
#include "editing/edit_mode.h"
#include "editing/thread_editor.h"
#include "editing/view_geometry.h"
#include "editing/view_options.h"
#include "model/document_observer.h"
#include "model/pin.h"
#include "render/device_context.h"
#include "render/qt/band_painter.h"
#include "view/drag_pacing.h"

class QTimer;

namespace vemo {

class CVemoDoc;
class CVemoThread;
class ElementDialogs;
class ThreadMode;
class FillerMode;
class ImageMode;
class PatternMode;
class TransformationMode;

// The editing view of a document. It holds only editing state; the card is drawn into a
// cached pixmap, and what follows the pointer (the attraction ring, rubber bands) is painted
// over that cache, so pointer moves never redraw the card. Update hints repaint only their
// regions of the cache.
class CVemoView : public QAbstractScrollArea, public DocumentObserver {
    Q_OBJECT
public:
    // `colors` belongs to the application and outlives the view.
    CVemoView(CVemoDoc* doc, const ColorSet* colors, QWidget* parent = nullptr);
    ~CVemoView() override;

    CVemoDoc* Document() const { return doc_; }

    void OnInitialUpdate();
    void OnUpdate(DocumentObserver* sender, const ChangeNotice& change) override;
    // Sets the mapping of the view on `dc`: the page fills the zoomed true size, y upwards,
    // the page's top-left corner at minus the scroll position (none when printing).
    void OnPrepareDC(DeviceContext& dc) const;
    void RecalcScrollSizes();
    ScrollSizes CurrentScrollSizes() const { return scrollSizes_; }
    // A client-area pixel in document units (no attraction).
    Point ConvertClientPoint(QPoint client) const;
    // The screen's size in pixels and millimetres, as the mapping sees it.
    DeviceCaps ScreenCaps() const;
    // The whole page at the view's zoom, with the view's frame.
    QSize sizeHint() const override;

    int ZoomIndex() const { return zoomIndex_; }
    void SetZoomIndex(int index);  // recomputes the scroll sizes and redraws
    void ZoomIn();
    void ZoomOut();

    // Typed as vemo::EditMode: inside the class, EditMode names this function.
    vemo::EditMode EditMode() const { return editMode_; }
    void SetEditMode(vemo::EditMode mode);
    // Drops the current thread, pin, element in progress and selection; mode 70 becomes 1.
    void ResetEditState(bool redraw);

    const DisplayOptions& Display() const { return display_; }
    void SetDisplay(const DisplayOptions& d);
    PrintOptions& Print() { return print_; }
    // A print job or a preview: isPrinting on and the zoom at 100 % until OnEndPrinting, which
    // restores the zoom. The screen is not redrawn for either.
    void OnBeginPrinting();
    void OnEndPrinting();
    bool IsPrinting() const { return printing_; }
    // One printed page on a context made for the printer (its caps, its origin at the top-left
    // of the printable area): the mapping at 100 %, then the card with the print switches.
    void OnPrint(DeviceContext& dc) const;
    int NewPinType() const { return newPinType_; }
    void SetNewPinType(int t) { newPinType_ = t; }
    // The thread modes' event handling and commands.
    ThreadMode& Threads() { return *threadMode_; }
    // The image mode's event handling, and its toolbar button: into mode 41 with the image
    // shown, or back to the mode the selection calls for.
    ImageMode& ImageEditing() { return *imageMode_; }
    // The pattern modes' event handling and commands.
    PatternMode& Patterns() { return *patternMode_; }
    TransformationMode& TransformationEditing() { return *transformationMode_; }
    // The filler modes' event handling and commands.
    FillerMode& Fillers() { return *fillerMode_; }
    void ToggleImageMode();
    CVemoThread* CurrentThread() const { return currentThread_; }
    const std::optional<CPin>& CurrentPin() const { return currentPin_; }
    Point CursorPoint() const { return cursorPoint_; }
    Point ContextPoint() const { return contextPoint_; }

    // Repaints the whole card (colours or layer visibility changed).
    void RedrawAll();
    // Counts full and partial card paints, for the tests of the cache.
    int CardPaintCount() const { return cardPaints_; }
    // When a transformation drag redraws the card live and when it waits for the pointer to
    // rest; the budget is most of a frame on a machine, fixed by the tests.
    DragPacing& Pacing() { return dragPacing_; }
    QRegion PendingCardRegion() const { return dirty_; }

    // The dialogs the editing steps ask for, set by the frame; none (every dialog answered as
    // cancelled) until then. They outlive the view.
    ElementDialogs* Dialogs() const { return dialogs_; }
    void SetDialogs(ElementDialogs* dialogs) { dialogs_ = dialogs; }

    // Set by the frame: shows a context menu at a global position, and opens
    // the help page of a mode.
    std::function<void(ContextPopup popup, QPoint global)> contextMenuHandler;
    std::function<void(vemo::EditMode mode)> helpHandler;

signals:
    // The editing state changed: the frame refreshes its commands.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void InvalidateCard(const QRegion& r);
    void InvalidateDocRects(const std::vector<Rect>& rects);
    // Reads the view only through its arguments and its constant members: it may run in two
    // bands at once.
    void PaintCard(QPainter& painter, const QRect& deviceRect, const DeviceCaps& caps,
                   const CardViewState& state) const;
    void PaintPointerOverlay(QPainter& painter, const QRect& deviceRect);
    // The device pixels the overlays cover now, through a context with the view's mapping.
    QRegion OverlayRegion(const DeviceContext& mapping) const;
    CardViewState CardState() const;
    // `at`: the pointer in document units, not attracted.
    void UpdatePointerShape(Point at);
    QPoint ScrollOffset() const;

    CVemoDoc* doc_;
    const ColorSet* colors_;
    ElementDialogs* dialogs_ = nullptr;
    int zoomIndex_ = kDefaultZoomIndex;
    // The thread modes' state holds the mode, the current thread and pin and the type of new
    // pins; the references below name its fields, so that there is one copy of each.
    ThreadEditState threadState_;
    vemo::EditMode& editMode_ = threadState_.mode;
    CVemoThread*& currentThread_ = threadState_.currentThread;
    std::optional<CPin>& currentPin_ = threadState_.currentPin;  // none until a pin is current
    int& newPinType_ = threadState_.newPinType;
    std::unique_ptr<ThreadMode> threadMode_;
    std::unique_ptr<ImageMode> imageMode_;
    std::unique_ptr<PatternMode> patternMode_;
    std::unique_ptr<TransformationMode> transformationMode_;
    std::unique_ptr<FillerMode> fillerMode_;
    Point cursorPoint_{-100, 100};
    bool shiftAtLastMove_ = false;
    Point contextPoint_{0, 0};
    DisplayOptions display_;
    PrintOptions print_;
    bool printing_ = false;
    int zoomBeforePrinting_ = kDefaultZoomIndex;
    ScrollSizes scrollSizes_;

    QImage cache_;  // the card as last drawn, in the viewport's device pixels
    QImage frame_;  // during a transformation drag: the card and its overlays, copied to the window
    BandPainter bands_;
    QRegion dirty_;
    int cardPaints_ = 0;
    DragPacing dragPacing_;
    // Pointer still for this long during a drag: the card waiting in dragPacing_ is drawn.
    static constexpr int kRestDelayMs = 80;
    QTimer* restTimer_ = nullptr;
};

}  // namespace vemo
