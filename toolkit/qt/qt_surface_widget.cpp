#include "toolkit/qt/qt_surface_widget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_canvas.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_cursors.h"
#include "toolkit/qt/qt_mouse_input.h"

namespace tk::qt {

SurfaceWidget::SurfaceWidget(WinControl& control, PeerContext context, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), control_(control), context_(context), pictures_(WindowPictures::For(*this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the model paints every pixel
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void SurfaceWidget::RefreshCursor() {
    const int number = underMouse() ? CursorAt(control_, FromQPoint(mapFromGlobal(QCursor::pos())))
                                    : InheritedCursor(control_);
    context_.cursors.Show(*this, number, Qt::ArrowCursor);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    if (pictures_) pictures_->BeginPaint(event->rect());
    QPainter painter(this);
    QtCanvas canvas(painter, context_.fonts, pictures_.get());
    control_.PaintSurface(canvas, FromQRect(event->rect()));
    painter.setClipping(false);
    PaintOver(painter, event->rect());
    if (pictures_) pictures_->EndPaint();
}

void SurfaceWidget::hideEvent(QHideEvent* event) {
    if (pictures_) pictures_->Hide();
    QWidget::hideEvent(event);
}

void SurfaceWidget::Forward(QMouseEvent& event) {
    if (!TakeMouse(event)) ForwardMouse(control_, *this, event, context_.cursors, Qt::ArrowCursor);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) { Forward(*event); }

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { Forward(*event); }

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) { Forward(*event); }

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) { Forward(*event); }

void SurfaceWidget::leaveEvent(QEvent* event) {
    MouseLeave(control_);
    QWidget::leaveEvent(event);
}

bool SurfaceWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    ShowHint(control_, *this, *static_cast<QHelpEvent*>(event));
    return true;
}

}  // namespace tk::qt
