#include "toolkit/qt/qt_mouse_input.h"

#include <QToolTip>
#include <cmath>

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_cursors.h"

namespace tk::qt {

int InheritedCursor(const Control& control) {
    for (const Control* c = &control; c; c = c->Parent())
        if (c->Cursor() != cursor::Default) return c->Cursor();
    return cursor::Default;
}

namespace {

// A press whose handler opened a dialog or menu sees its release go there, which leaves the
// model's capture behind with the left button up. Drops such a capture, so that input again
// reaches the control under the pointer.
void DropStaleCapture(const QMouseEvent& event) {
    Control* held = CaptureControl();
    if (!held) return;
    const bool press =
        event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
    const Qt::MouseButtons before = press ? event.buttons() & ~event.button() : event.buttons();
    if (!(before & Qt::LeftButton)) ForgetControl(*held);
}

// The logical pixel that holds the device pixel under the pointer. Qt rounds the position on its way
// to the widget: the right and bottom halves of a dense window's last logical pixel come just outside
// the window.
Point InsideLogicalPixel(QPointF at, const QWidget& widget) {
    const auto cut = [&widget](double v, int extent) {
        const int p = static_cast<int>(std::floor(v));
        return p == extent && widget.devicePixelRatioF() > 1.0 ? extent - 1 : p;
    };
    return {cut(at.x(), widget.width()), cut(at.y(), widget.height())};
}

}  // namespace

void ForwardMouse(WinControl& control, QWidget& widget, const QMouseEvent& event, QtCursors& cursors,
                  const QCursor& standard) {
    if (event.type() != QEvent::MouseButtonRelease) DropStaleCapture(event);
    const Point p = InsideLogicalPixel(event.position(), widget);
    const ShiftState shift = ShiftOf(event.modifiers(), event.buttons());
    const std::optional<MouseButton> button = ButtonOf(event.button());
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:  // the second press of a double click is a press too
            if (button) MouseDown(control, *button, shift, p);
            break;
        case QEvent::MouseMove:
            MouseMove(control, shift, p);
            break;
        case QEvent::MouseButtonRelease:
            if (button) MouseUp(control, *button, shift, p);
            break;
        default:
            return;
    }
    cursors.Show(widget, CursorAt(control, p), standard);
}

void ShowHint(WinControl& control, QWidget& widget, const QHelpEvent& event) {
    const Point p = FromQPoint(event.pos());
    const std::string hint = HintAt(control, p);
    if (hint.empty()) {
        QToolTip::hideText();
        return;
    }
    // The tip goes once the pointer leaves the control it belongs to.
    const Control* child = control.GraphicChildAt(p);
    const QRect area = child ? ToQRect(child->BoundsRect()) : widget.rect();
    QToolTip::showText(event.globalPos(), ToQString(hint), &widget, area);
}

MouseFilter::MouseFilter(WinControl& control, QtCursors& cursors, QCursor standard, QObject* parent)
    : QObject(parent), control_(control), cursors_(cursors), standard_(std::move(standard)) {}

bool MouseFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            ForwardMouse(control_, *widget, *static_cast<QMouseEvent*>(event), cursors_, standard_);
            return false;
        case QEvent::Leave:
            MouseLeave(control_);
            return false;
        case QEvent::ToolTip:
            ShowHint(control_, *widget, *static_cast<QHelpEvent*>(event));
            return true;
        default:
            return false;
    }
}

HintFilter::HintFilter(WinControl& control, QObject* parent) : QObject(parent), control_(control) {}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || event->type() != QEvent::ToolTip) return false;
    ShowHint(control_, *widget, *static_cast<QHelpEvent*>(event));
    return true;
}

}  // namespace tk::qt
