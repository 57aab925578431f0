#include "view/vemo_view.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>

#include "editing/card_painter.h"
#include "model/bezier_pattern.h"
#include "model/document.h"
#include "model/document_drawing.h"
#include "model/filler.h"
#include "model/layer_operations.h"
#include "model/thread.h"
#include "render/qt/band_painter.h"
#include "render/qt/image_scroll.h"
#include "render/qt/large_image.h"
#include "render/qt/qpainter_dc.h"
#include "render/recording_dc.h"
#include "view/filler_mode.h"
#include "view/image_mode.h"
#include "view/pattern_mode.h"
#include "view/pointer_cursors.h"
#include "view/thread_mode.h"
#include "view/transformation_mode.h"

namespace vemo {

namespace {

// A document rectangle (any corner order) as the device pixels it covers, with a pixel of
// margin for rounding.
QRect DeviceRect(const DeviceContext& dc, const Rect& r) {
    const Rect d = dc.LPtoDP(r);
    return QRect(QPoint(std::min(d.left, d.right), std::min(d.top, d.bottom)),
                 QPoint(std::max(d.left, d.right), std::max(d.top, d.bottom)))
        .adjusted(-1, -1, 1, 1);
}

}  // namespace

CVemoView::CVemoView(CVemoDoc* doc, const ColorSet* colors, QWidget* parent)
    : QAbstractScrollArea(parent),
      doc_(doc),
      colors_(colors),
      threadMode_(std::make_unique<ThreadMode>(*this, *doc, threadState_)) {
    imageMode_ = std::make_unique<ImageMode>(*doc_, editMode_);
    patternMode_ = std::make_unique<PatternMode>(*this, *doc_, editMode_);
    transformationMode_ = std::make_unique<TransformationMode>(*doc_, editMode_);
    fillerMode_ = std::make_unique<FillerMode>(*this, *doc_, editMode_);
    restTimer_ = new QTimer(this);
    restTimer_->setSingleShot(true);
    restTimer_->setInterval(kRestDelayMs);
    connect(restTimer_, &QTimer::timeout, this, [this] { InvalidateDocRects(dragPacing_.Rest()); });
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(CursorFor(PointerShape::Default));
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    doc_->AddObserver(this);
}

CVemoView::~CVemoView() {
    doc_->RemoveObserver(this);
}

void CVemoView::OnInitialUpdate() {
    RecalcScrollSizes();
    RedrawAll();
}

DeviceCaps CVemoView::ScreenCaps() const {
    const QScreen* s = screen();
    const QSize px = s ? s->geometry().size() : QSize(1024, 768);
    const double dpiX = s ? s->logicalDotsPerInchX() : 96.0;
    const double dpiY = s ? s->logicalDotsPerInchY() : 96.0;
    // Millimetres from the logical resolution, so that 100 % shows the card at the size the
    // desktop calls true, whatever the monitor reports.
    return {px.width(),
            px.height(),
            static_cast<int32_t>(std::lround(px.width() * 25.4 / dpiX)),
            static_cast<int32_t>(std::lround(px.height() * 25.4 / dpiY)),
            static_cast<int32_t>(std::lround(dpiX)),
            static_cast<int32_t>(std::lround(dpiY))};
}

QSize CVemoView::sizeHint() const {
    RecordingDC dc(ScreenCaps());
    OnPrepareDC(dc);
    const Size page = ComputeScrollSizes(dc, *doc_, {1, 1}).total;
    return QSize(page.cx, page.cy) + QSize(2 * frameWidth(), 2 * frameWidth());
}

QPoint CVemoView::ScrollOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

CardViewState CVemoView::CardState() const {
    CardViewState st;
    st.editMode = editMode_;
    st.zoomIndex = zoomIndex_;
    const QPoint off = ScrollOffset();
    st.scrollPosition = {off.x(), off.y()};
    st.currentThread = currentThread_;
    st.currentPin = currentPin_;
    st.cursorPoint = cursorPoint_;
    const PatternEditState& ps = patternMode_->State();
    st.selection.assign(ps.selection.begin(), ps.selection.end());
    if (editMode_ == EditMode::PatternSecondEnd) {
        st.band = CardViewState::Band::Line;
        st.bandFrom = ps.bandStart;
    } else if (editMode_ == EditMode::PatternRubberBand) {
        st.band = CardViewState::Band::Rectangle;
        st.bandFrom = ps.bandStart;
    } else if (editMode_ == EditMode::PatternBezier && ps.selection.size() == 1) {
        const auto* bezier = dynamic_cast<const CBezierPattern*>(ps.selection[0]);
        if (bezier && !bezier->ControlPoints().empty()) {
            st.band = CardViewState::Band::Line;
            st.bandFrom = bezier->ControlPoints().back();
        }
    }
    if (FamilyOf(editMode_) == ModeFamily::Fillers) {
        st.elementInProgress = fillerMode_->Current();
        // While a zone is drawn or a tally placed: the rubber band from its last point.
        const bool drawing =
            editMode_ == EditMode::FillerOutline || editMode_ == EditMode::TallyPlace;
        if (drawing && st.elementInProgress && st.elementInProgress->PointCount() > 0) {
            st.band = CardViewState::Band::Line;
            st.bandFrom = st.elementInProgress->Points().back().Position();
        }
    }
    return st;
}

void CVemoView::OnPrepareDC(DeviceContext& dc) const {
    PrepareCardDC(dc, *doc_, CardState());
}

Point CVemoView::ConvertClientPoint(QPoint client) const {
    RecordingDC dc(ScreenCaps());
    OnPrepareDC(dc);
    return dc.DPtoLP(Point{client.x(), client.y()});
}

void CVemoView::RecalcScrollSizes() {
    RecordingDC dc(ScreenCaps());
    OnPrepareDC(dc);
    const QSize client = viewport()->size();
    scrollSizes_ = ComputeScrollSizes(dc, *doc_, {client.width(), client.height()});
    horizontalScrollBar()->setRange(0, std::max(0, scrollSizes_.total.cx - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, scrollSizes_.total.cy - client.height()));
    horizontalScrollBar()->setPageStep(scrollSizes_.page.cx);
    verticalScrollBar()->setPageStep(scrollSizes_.page.cy);
    horizontalScrollBar()->setSingleStep(std::max(1, scrollSizes_.line.cx));
    verticalScrollBar()->setSingleStep(std::max(1, scrollSizes_.line.cy));
}

void CVemoView::SetZoomIndex(int index) {
    zoomIndex_ = std::clamp(index, 0, kMaxZoomIndex);
    OnUpdate(nullptr, HintRedrawAll);  // recomputes the scroll sizes too
    emit stateChanged();
}

void CVemoView::ZoomIn() {
    if (CanZoomIn(zoomIndex_)) SetZoomIndex(zoomIndex_ + 1);
}

void CVemoView::ZoomOut() {
    if (CanZoomOut(zoomIndex_)) SetZoomIndex(zoomIndex_ - 1);
}

void CVemoView::OnBeginPrinting() {
    if (printing_) return;
    printing_ = true;
    zoomBeforePrinting_ = zoomIndex_;
    zoomIndex_ = kDefaultZoomIndex;  // set directly: SetZoomIndex would redraw the screen
}

void CVemoView::OnEndPrinting() {
    if (!printing_) return;
    printing_ = false;
    zoomIndex_ = zoomBeforePrinting_;
}

void CVemoView::OnPrint(DeviceContext& dc) const {
    CardViewState st = CardState();
    st.isPrinting = true;
    PrepareCardDC(dc, *doc_, st);
    OnDraw(dc, *doc_, st, *colors_, display_, print_);
}

void CVemoView::ToggleImageMode() {
    const CardViewState st = CardState();
    vemo::EditMode back = EditMode::ThreadSelect;
    if (!st.selection.empty())
        back = EditMode::PatternSelect;
    else if (fillerMode_->Current())
        back = EditMode::FillerSelect;
    imageMode_->Editor().Toggle(back);
    if (editMode_ == EditMode::Image) display_.showImage = true;
    RedrawAll();
    emit stateChanged();
}

void CVemoView::SetEditMode(vemo::EditMode mode) {
    editMode_ = mode;
    OnUpdate(nullptr, HintRedrawAll);
    emit stateChanged();
}

void CVemoView::SetDisplay(const DisplayOptions& d) {
    display_ = d;
    RedrawAll();
}

void CVemoView::ResetEditState(bool redraw) {
    if (currentThread_ && redraw) OnUpdate(nullptr, ChangeNotice(HintThread, currentThread_));
    currentThread_ = nullptr;
    if (redraw && currentPin_) OnUpdate(nullptr, ChangeNotice::Pin(*currentPin_));
    currentPin_.reset();
    // No element in progress can exist before its mode does.
    patternMode_->Reset(redraw);
    fillerMode_->Reset(redraw);
    if (editMode_ == EditMode::Transformation) editMode_ = EditMode::ThreadSelect;
    emit stateChanged();
}

void CVemoView::RedrawAll() {
    InvalidateCard(QRegion(viewport()->rect()));
}

void CVemoView::InvalidateCard(const QRegion& r) {
    dirty_ += r;
    viewport()->update(r);
}

void CVemoView::InvalidateDocRects(const std::vector<Rect>& rects) {
    if (rects.empty()) return;
    // One mapping and one repaint request for all of them: a long thread brings one per segment.
    RecordingDC dc(ScreenCaps());
    OnPrepareDC(dc);
    const QRect client = viewport()->rect();
    QRegion region;
    for (const Rect& r : rects) region += DeviceRect(dc, r).intersected(client);
    InvalidateCard(region);
}

void CVemoView::OnUpdate(DocumentObserver*, const ChangeNotice& change) {
    switch (change.kind) {
        case HintReset:
            editMode_ = BaseModeOf(editMode_);
            ResetEditState(false);
            break;
        case HintShowCanvas:
            display_.showCanvas = true;
            break;
        case HintShowPatterns:
            display_.showPatterns = true;
            break;
        default:
            break;
    }
    threadMode_->DocumentUpdated(change.kind);
    patternMode_->DocumentUpdated(change.kind);
    fillerMode_->DocumentUpdated(change.kind);
    const HintRegion region = RegionForHint(change);
    if (region.wholeWindow) {
        // The page size or the active layer's canvas step (the scroll line) may have changed.
        RecalcScrollSizes();
        RedrawAll();
    } else {
        InvalidateDocRects(region.rects);
    }
    emit stateChanged();  // the document changed: titles and enabling follow
}

void CVemoView::PaintCard(QPainter& painter, const QRect& deviceRect, const DeviceCaps& caps,
                          const CardViewState& state) const {
    painter.fillRect(deviceRect, Qt::white);
    QPainterDC dc(&painter, caps, false);
    dc.SetUpdateRect(deviceRect);
    PrepareCardDC(dc, *doc_, state);
    DrawCard(dc, *doc_, state, *colors_, display_, print_);
}

QRegion CVemoView::OverlayRegion(const DeviceContext& mapping) const {
    QRegion region;
    for (const Rect& r : OverlayRects(*doc_, CardState())) region += DeviceRect(mapping, r);
    for (const Rect& r : imageMode_->FrameRects()) region += DeviceRect(mapping, r);
    // A transformation's frame may reach anywhere: its control points bend the whole image.
    if (transformationMode_->Dragging()) region += viewport()->rect();
    return region;
}

void CVemoView::PaintPointerOverlay(QPainter& painter, const QRect& deviceRect) {
    QPainterDC dc(&painter, ScreenCaps(), false);
    dc.SetUpdateRect(deviceRect);
    OnPrepareDC(dc);
    DrawOverlays(dc, *doc_, CardState(), *colors_);
    imageMode_->DrawFrame(dc);
    transformationMode_->DrawFrame(dc);
}

void CVemoView::paintEvent(QPaintEvent* e) {
    const qreal dpr = devicePixelRatioF();
    const QSize want = viewport()->size() * dpr;
    if (cache_.size() != want) {
        // An image rather than a pixmap: the device context writes thin lines straight into
        // its pixels. On raster window systems both are copied to the window alike.
        cache_ = LargeImage(want, QImage::Format_RGB32);
        cache_.setDevicePixelRatio(dpr);
        dirty_ = QRegion(viewport()->rect());
    }
    if (!dirty_.isEmpty()) {
        QElapsedTimer took;
        took.start();
        // Everything the paint reads of the view is taken here: the bands may run beside it.
        const QRect box = dirty_.boundingRect();
        const DeviceCaps caps = ScreenCaps();
        const CardViewState state = CardState();
        const bool shared = PrepareSharedDrawing(*doc_);
        bands_.Paint(
            cache_, dirty_,
            [&](QPainter& painter) {
                // Antialiased, the pin and pattern marks are stamped from prepared images
                // instead of stroked as curves: smoother and faster.
                painter.setRenderHint(QPainter::Antialiasing);
                PaintCard(painter, box, caps, state);
            },
            shared);
        dragPacing_.CardPainted(std::chrono::nanoseconds(took.nsecsElapsed()));
        dirty_ = QRegion();
        ++cardPaints_;
    }
    const QRect r = e->rect();
    const QRectF pixels(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr);
    QPainter p(viewport());
    if (!transformationMode_->Dragging()) {
        frame_ = QImage();  // kept for the drag only
        p.drawImage(r, cache_, pixels);
        PaintPointerOverlay(p, r);
        return;
    }
    // The drag's hatched frame may cover the whole window. Drawn over a copy of the card in an
    // image, the device context inverts its hatch straight in the pixels; on the window the
    // engine composes the pattern through its slow generic path.
    if (frame_.size() != cache_.size()) {
        frame_ = LargeImage(cache_.size(), cache_.format());
        frame_.setDevicePixelRatio(dpr);
    }
    {
        QPainter fp(&frame_);
        fp.setCompositionMode(QPainter::CompositionMode_Source);
        fp.drawImage(r, cache_, pixels);
        fp.setCompositionMode(QPainter::CompositionMode_SourceOver);
        fp.setClipRect(r);
        PaintPointerOverlay(fp, r);
    }
    p.drawImage(r, frame_, pixels);
}

void CVemoView::resizeEvent(QResizeEvent* e) {
    RecalcScrollSizes();
    QAbstractScrollArea::resizeEvent(e);
}

void CVemoView::scrollContentsBy(int dx, int dy) {
    if (!cache_.isNull()) {
        const QRegion exposed =
            ScrollImage(cache_, static_cast<int>(dx * cache_.devicePixelRatio()),
                        static_cast<int>(dy * cache_.devicePixelRatio()));
        // The exposed region comes in the image's pixels.
        const qreal dpr = cache_.devicePixelRatio();
        QRegion logical;
        for (const QRect& r : exposed)
            logical += QRect(QPointF(r.topLeft() / dpr).toPoint(), QSizeF(r.size() / dpr).toSize())
                           .adjusted(-1, -1, 1, 1);
        dirty_ += logical;
    }
    viewport()->update();
}

void CVemoView::UpdatePointerShape(Point at) {
    PointerHits hits;
    if (editMode_ == EditMode::PatternSelect) {
        const int32_t tolerance = patternMode_->Tolerance();
        hits.onSelectedPatternHandle = patternMode_->Editor().OnSelectedHandle(at, tolerance);
        hits.onSelectedPattern = patternMode_->Editor().OnSelectedPattern(at, tolerance);
    }
    if (FamilyOf(editMode_) == ModeFamily::Image) {
        if (imageMode_->Dragging()) return;  // the pointer of the grab stays to the button-up
        hits = imageMode_->Hits(at, shiftAtLastMove_);
    }
    if (FamilyOf(editMode_) == ModeFamily::Transformation) {
        if (transformationMode_->Dragging()) return;
        hits = transformationMode_->Hits(at);
    }
    if (FamilyOf(editMode_) == ModeFamily::Fillers) {
        if (fillerMode_->Dragging()) return;
        hits = fillerMode_->Hits(at);
    }
    viewport()->setCursor(CursorFor(ChoosePointer(editMode_, hits)));
}

void CVemoView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint client = e->position().toPoint();
    shiftAtLastMove_ = e->modifiers() & Qt::ShiftModifier;
    // One mapping serves the whole move: nothing below scrolls, zooms or resizes the page.
    RecordingDC mapping(ScreenCaps());
    OnPrepareDC(mapping);
    const Point at = mapping.DPtoLP(Point{client.x(), client.y()});
    const Point next = AttractPoint(*doc_, at);
    UpdatePointerShape(at);
    if (next == cursorPoint_) return;
    // Only the overlay moves: the cached card is copied back under its old and new places.
    QRegion overlay = OverlayRegion(mapping);
    cursorPoint_ = next;
    if (FamilyOf(editMode_) == ModeFamily::Image) imageMode_->Drag(next);
    if (FamilyOf(editMode_) == ModeFamily::Patterns) patternMode_->PointerMove(next);
    if (FamilyOf(editMode_) == ModeFamily::Fillers) fillerMode_->PointerMove(next);
    // A control point rebuilds the layer: the card itself changes where the layer's content
    // was and now is, at once while the card keeps up with the hand, else once it rests.
    if (FamilyOf(editMode_) == ModeFamily::Transformation) {
        InvalidateDocRects(dragPacing_.Step(transformationMode_->Drag(next)));
        if (dragPacing_.Waiting()) restTimer_->start();
    }
    overlay += OverlayRegion(mapping);
    viewport()->update(overlay);
}

void CVemoView::mousePressEvent(QMouseEvent* e) {
    cursorPoint_ = AttractPoint(*doc_, ConvertClientPoint(e->position().toPoint()));
    if (FamilyOf(editMode_) == ModeFamily::Threads) {
        threadMode_->ButtonDown(cursorPoint_, e->button(), e->modifiers());
        return;
    }
    if (FamilyOf(editMode_) == ModeFamily::Patterns) {
        patternMode_->ButtonDown(cursorPoint_, e->button(), e->modifiers());
        return;
    }
    if (FamilyOf(editMode_) == ModeFamily::Fillers) {
        fillerMode_->ButtonDown(cursorPoint_, e->button());
        return;
    }
    if (FamilyOf(editMode_) == ModeFamily::Image) {
        if (e->button() == Qt::LeftButton && imageMode_->Press(cursorPoint_, e->modifiers())) {
            RecordingDC mapping(ScreenCaps());
            OnPrepareDC(mapping);
            viewport()->update(OverlayRegion(mapping));
            emit stateChanged();
        }
        return;
    }
    if (FamilyOf(editMode_) == ModeFamily::Transformation) {
        if (e->button() == Qt::LeftButton && transformationMode_->Press(cursorPoint_)) {
            RedrawAll();  // the card loses the transformation's own drawing during the drag
            emit stateChanged();
        }
        return;
    }
    QAbstractScrollArea::mousePressEvent(e);
}

// Replaces the second button-down of a double click (the default would press again).
void CVemoView::mouseDoubleClickEvent(QMouseEvent* e) {
    cursorPoint_ = AttractPoint(*doc_, ConvertClientPoint(e->position().toPoint()));
    if (e->button() != Qt::LeftButton) return;
    if (FamilyOf(editMode_) == ModeFamily::Threads) threadMode_->DoubleClick(cursorPoint_);
    if (FamilyOf(editMode_) == ModeFamily::Patterns) patternMode_->DoubleClick(cursorPoint_);
    if (FamilyOf(editMode_) == ModeFamily::Fillers) fillerMode_->DoubleClick(cursorPoint_);
}

void CVemoView::mouseReleaseEvent(QMouseEvent* e) {
    cursorPoint_ = AttractPoint(*doc_, ConvertClientPoint(e->position().toPoint()));
    if (FamilyOf(editMode_) == ModeFamily::Patterns) {
        if (e->button() == Qt::LeftButton) patternMode_->ButtonUp(cursorPoint_);
        UpdatePointerShape(ConvertClientPoint(e->position().toPoint()));
        return;
    }
    if (FamilyOf(editMode_) == ModeFamily::Fillers) {
        if (e->button() == Qt::LeftButton) fillerMode_->ButtonUp(cursorPoint_);
        UpdatePointerShape(ConvertClientPoint(e->position().toPoint()));
        return;
    }
    if (FamilyOf(editMode_) == ModeFamily::Image) {
        // Every view, this one included, redraws its card with the image where it now lies.
        if (e->button() == Qt::LeftButton) imageMode_->Release(cursorPoint_);
        UpdatePointerShape(ConvertClientPoint(e->position().toPoint()));
        return;
    }
    if (FamilyOf(editMode_) == ModeFamily::Transformation) {
        if (e->button() == Qt::LeftButton) {
            restTimer_->stop();
            InvalidateDocRects(dragPacing_.Rest());
            transformationMode_->Release(cursorPoint_);
        }
        UpdatePointerShape(ConvertClientPoint(e->position().toPoint()));
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void CVemoView::contextMenuEvent(QContextMenuEvent* e) {
    QPoint client = e->pos();  // mouse events reach the view through its viewport
    QPoint global = e->globalPos();
    if (e->reason() == QContextMenuEvent::Keyboard) {
        client = QPoint(5, 5);
        global = viewport()->mapToGlobal(client);
    }
    contextPoint_ = ConvertClientPoint(client);
    const ContextPopup popup = ContextPopupFor(editMode_);
    if (popup != ContextPopup::None && contextMenuHandler) contextMenuHandler(popup, global);
    e->accept();
}

bool CVemoView::viewportEvent(QEvent* e) {
    switch (e->type()) {
        case QEvent::QueryWhatsThis:
            e->accept();
            return true;
        case QEvent::WhatsThis:
            // Shift+F1 then a click on the card: the help of the current mode.
            if (helpHandler) helpHandler(editMode_);
            QWhatsThis::leaveWhatsThisMode();
            e->accept();
            return true;
        default:
            return QAbstractScrollArea::viewportEvent(e);
    }
}

}  // namespace vemo
