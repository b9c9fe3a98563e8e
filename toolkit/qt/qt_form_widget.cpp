#include "toolkit/qt/qt_form_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fullscreen_monitors.h"

namespace tk::qt {

FormWidget::FormWidget(Form& form, PeerContext context)
    : SurfaceWidget(form, context, nullptr, Qt::Window),
      form_(form),
      overlay_(*this, context.fonts),
      move_(form, *this) {
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // A form that handles keys takes the focus so that they reach it.
    if (form.OnKeyDown) setFocusPolicy(Qt::StrongFocus);
}

bool FormWidget::TakeMouse(QMouseEvent& event) { return move_.Take(event); }

void FormWidget::PaintOver(QPainter& painter, const QRect& area) { overlay_.PaintOver(painter, area); }

void FormWidget::closeEvent(QCloseEvent* event) {
    // The model decides what a close request does; the window stays unless it hides it.
    event->ignore();
    CloseRequested(form_);
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key());
    if (key == 0) {
        SurfaceWidget::keyPressEvent(event);
        return;
    }
    KeyDown(form_, key, ShiftOf(event->modifiers(), Qt::NoButton));
}

bool FormWidget::event(QEvent* event) {
    // Tab reaches the model, which moves the focus, rather than Qt's own focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return SurfaceWidget::event(event);
}

bool FormWidget::focusNextPrevChild(bool next) {
    // The model's tab order rules where it has controls to visit; Qt must pick no successor.
    if (!form_.TabOrderList().empty()) return true;
    return SurfaceWidget::focusNextPrevChild(next);
}

void FormWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Made active, the window is the window manager's, which takes the request now.
        if (windowState() & Qt::WindowFullScreen) SpreadOverMonitors(*this);
        Activated(form_);
    }
    SurfaceWidget::changeEvent(event);
}

void FormWidget::moveEvent(QMoveEvent* event) {
    SurfaceWidget::moveEvent(event);
    // Qt reports our own placements at once; only the window system's reports can be user moves.
    if (!event->spontaneous() || !isVisible()) return;
    const QPoint topLeft = geometry().topLeft();
    if (topLeft == QPoint(form_.Left(), form_.Top())) {
        awaitingPlacement_ = false;
        return;
    }
    if (!awaitingPlacement_) Moved(form_, FromQPoint(topLeft));
}

void FormWidget::hideEvent(QHideEvent* event) {
    SurfaceWidget::hideEvent(event);
    if (onHidden_ && !event->spontaneous()) onHidden_();
}

}  // namespace tk::qt
