#include "toolkit/qt/qt_manual_move.h"

#include <QMouseEvent>

#include "toolkit/dispatch.h"

namespace tk::qt {

void ManualMove::Begin(Point screen) {
    active_ = true;
    pressAt_ = {screen.x, screen.y};
    windowAt_ = {form_.Left(), form_.Top()};
    widget_.grabMouse();
}

bool ManualMove::Take(const QMouseEvent& event) {
    if (!active_) return false;
    if (event.type() == QEvent::MouseMove) {
        const QPoint topLeft = windowAt_ + (event.globalPosition().toPoint() - pressAt_);
        Moved(form_, {topLeft.x(), topLeft.y()});
    } else if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton) {
        End();
    }
    return true;
}

void ManualMove::End() {
    active_ = false;
    widget_.releaseMouse();
}

}  // namespace tk::qt
