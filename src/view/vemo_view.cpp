#include "view/vemo_view.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/thread.h"
#include "render/qt/qpainter_dc.h"
#include "render/recording_dc.h"
#include "view/attraction.h"
#include "view/pointer_cursors.h"

namespace vemo {

namespace {

constexpr int kRingRadius = 20;

}  // namespace

CVemoView::CVemoView(CVemoDoc* doc, const ColorSet* colors, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), colors_(colors) {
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

QPoint CVemoView::ScrollOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CVemoView::OnPrepareDC(DeviceContext& dc) const {
    const QPoint off = ScrollOffset();
    dc.SetViewportOrg({-off.x(), -off.y()});
    const Size page = doc_->PageSize();
    const DeviceCaps& caps = dc.Caps();
    const int64_t zoom = kZoomSteps[zoomIndex_];
    // Integer steps in this order: the device ratio, then the zoom, then the percent.
    const int64_t ex = int64_t{page.cx} * caps.horizontalPixels / (10 * caps.horizontalSizeMm);
    const int64_t ey = int64_t{page.cy} * caps.verticalPixels / (-10 * caps.verticalSizeMm);
    dc.SetWindowExt(page);
    dc.SetViewportExt(
        {static_cast<int32_t>(ex * zoom / 100), static_cast<int32_t>(ey * zoom / 100)});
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
    RecalcScrollSizes();
    OnUpdate(nullptr, HintRedrawAll, nullptr);
    emit stateChanged();
}

void CVemoView::ZoomIn() {
    if (CanZoomIn(zoomIndex_)) SetZoomIndex(zoomIndex_ + 1);
}

void CVemoView::ZoomOut() {
    if (CanZoomOut(zoomIndex_)) SetZoomIndex(zoomIndex_ - 1);
}

void CVemoView::SetEditMode(int mode) {
    editMode_ = mode;
    OnUpdate(nullptr, HintRedrawAll, nullptr);
    emit stateChanged();
}

void CVemoView::SetDisplay(const DisplayOptions& d) {
    display_ = d;
    RedrawAll();
}

void CVemoView::ResetEditState(bool redraw) {
    if (currentThread_ && redraw) OnUpdate(nullptr, HintThread, currentThread_);
    currentThread_ = nullptr;
    if (redraw) OnUpdate(nullptr, HintPin, &currentPin_);
    currentPin_ = CPin{};
    currentPin_.x = -100;
    currentPin_.y = -100;
    // No element in progress and no selection can exist before their modes do.
    if (editMode_ == ModeTransformation) editMode_ = ModeThreadSelect;
    emit stateChanged();
}

void CVemoView::RedrawAll() {
    InvalidateCard(QRegion(viewport()->rect()));
}

void CVemoView::InvalidateCard(const QRegion& r) {
    dirty_ += r;
    viewport()->update(r);
}

void CVemoView::InvalidateDocRect(const Rect& r) {
    RecordingDC dc(ScreenCaps());
    OnPrepareDC(dc);
    const Rect d = dc.LPtoDP(r);
    const QRect device = QRect(QPoint(std::min(d.left, d.right), std::min(d.top, d.bottom)),
                               QPoint(std::max(d.left, d.right), std::max(d.top, d.bottom)))
                             .adjusted(-1, -1, 1, 1);
    InvalidateCard(QRegion(device.intersected(viewport()->rect())));
}

void CVemoView::OnUpdate(DocumentObserver*, int hint, const void*) {
    switch (hint) {
        case HintReset:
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
    RedrawAll();
}

void CVemoView::PaintCard(QPainter& painter, const QRect& deviceRect) {
    painter.fillRect(deviceRect, Qt::white);
    QPainterDC dc(&painter, ScreenCaps(), false);
    dc.SetUpdateRect(deviceRect);
    OnPrepareDC(dc);
    const Size page = doc_->PageSize();
    Pen oldPen = dc.SelectPen(Pen::Solid(20, colors_->pageBorderColor));
    Brush oldBrush = dc.SelectBrush(kNullBrush);
    dc.Rectangle({0, 0, page.cx, -page.cy});
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

QRect CVemoView::RingDeviceRect(Point c) const {
    RecordingDC dc(ScreenCaps());
    OnPrepareDC(dc);
    const Rect r =
        dc.LPtoDP(Rect{c.x - kRingRadius, c.y + kRingRadius, c.x + kRingRadius, c.y - kRingRadius});
    return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                 QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom)))
        .adjusted(-2, -2, 2, 2);
}

void CVemoView::PaintPointerOverlay(QPainter& painter, const QRect& deviceRect) {
    QPainterDC dc(&painter, ScreenCaps(), false);
    dc.SetUpdateRect(deviceRect);
    OnPrepareDC(dc);
    dc.SetRop2Not(true);
    dc.SelectBrush(kNullBrush);
    dc.SelectPen(kBlackPen);
    const Point c = cursorPoint_;
    if (doc_->SnapMode() != 1)
        dc.Ellipse({c.x - kRingRadius, c.y + kRingRadius, c.x + kRingRadius, c.y - kRingRadius});
    if (editMode_ == ModeThreadInput && currentThread_ && !currentThread_->IsEmpty()) {
        dc.MoveTo(currentThread_->Pins().back().Position());
        dc.LineTo(c);
    }
}

void CVemoView::paintEvent(QPaintEvent* e) {
    const qreal dpr = devicePixelRatioF();
    const QSize want = viewport()->size() * dpr;
    if (cache_.size() != want) {
        cache_ = QPixmap(want);
        cache_.setDevicePixelRatio(dpr);
        dirty_ = QRegion(viewport()->rect());
    }
    if (!dirty_.isEmpty()) {
        QPainter cp(&cache_);
        cp.setClipRegion(dirty_);
        PaintCard(cp, dirty_.boundingRect());
        dirty_ = QRegion();
        ++cardPaints_;
    }
    QPainter p(viewport());
    p.drawPixmap(e->rect(), cache_,
                 QRectF(QPointF(e->rect().topLeft()) * dpr, QSizeF(e->rect().size()) * dpr));
    PaintPointerOverlay(p, e->rect());
}

void CVemoView::resizeEvent(QResizeEvent* e) {
    RecalcScrollSizes();
    QAbstractScrollArea::resizeEvent(e);
}

void CVemoView::scrollContentsBy(int dx, int dy) {
    if (!cache_.isNull()) {
        QRegion exposed;
        cache_.scroll(static_cast<int>(dx * cache_.devicePixelRatio()),
                      static_cast<int>(dy * cache_.devicePixelRatio()), cache_.rect(), &exposed);
        // The exposed region comes in the pixmap's pixels.
        const qreal dpr = cache_.devicePixelRatio();
        QRegion logical;
        for (const QRect& r : exposed)
            logical += QRect(QPointF(r.topLeft() / dpr).toPoint(), QSizeF(r.size() / dpr).toSize())
                           .adjusted(-1, -1, 1, 1);
        dirty_ += logical;
    }
    viewport()->update();
}

void CVemoView::UpdatePointerShape(QPoint client) {
    Q_UNUSED(client);
    // The hit tests of patterns, fillers, image handles and transformations join with their
    // modes; until then nothing lies under the pointer but the card.
    viewport()->setCursor(CursorFor(ChoosePointer(editMode_, PointerHits{})));
}

void CVemoView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint client = e->position().toPoint();
    shiftAtLastMove_ = e->modifiers() & Qt::ShiftModifier;
    const Point next = Attract(*doc_, ConvertClientPoint(client));
    UpdatePointerShape(client);
    if (next == cursorPoint_) return;
    QRegion overlay = QRegion(RingDeviceRect(cursorPoint_)) + RingDeviceRect(next);
    if (editMode_ == ModeThreadInput && currentThread_ && !currentThread_->IsEmpty()) {
        // The rubber band from the last pin: both its old and its new extent.
        const Point last = currentThread_->Pins().back().Position();
        for (Point end : {cursorPoint_, next}) {
            const QRect a = RingDeviceRect(last), b = RingDeviceRect(end);
            overlay += a.united(b);
        }
    }
    cursorPoint_ = next;
    viewport()->update(overlay);
}

void CVemoView::mousePressEvent(QMouseEvent* e) {
    cursorPoint_ = Attract(*doc_, ConvertClientPoint(e->position().toPoint()));
    QAbstractScrollArea::mousePressEvent(e);
}

void CVemoView::mouseReleaseEvent(QMouseEvent* e) {
    cursorPoint_ = Attract(*doc_, ConvertClientPoint(e->position().toPoint()));
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void CVemoView::contextMenuEvent(QContextMenuEvent* e) {
    QPoint client = viewport()->mapFrom(this, e->pos());
    QPoint global = e->globalPos();
    if (e->reason() == QContextMenuEvent::Keyboard) {
        client = QPoint(5, 5);
        global = viewport()->mapToGlobal(client);
    }
    contextPoint_ = ConvertClientPoint(client);
    const int popup = ContextPopupFor(editMode_);
    if (popup != 0 && contextMenuHandler) contextMenuHandler(popup, global);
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

bool CVemoView::event(QEvent* e) {
    return QAbstractScrollArea::event(e);
}

}  // namespace vemo
