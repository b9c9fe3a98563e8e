#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/controls/control.h"
#include "toolkit/qt/qt_peer_context.h"
#include "toolkit/qt/qt_window_pictures.h"

namespace tk::qt {

// A widget whose face the model paints: the control's ground and its graphic children,
// which get the mouse through the model's dispatch. Takes no keyboard focus.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(WinControl& control, PeerContext context, QWidget* parent, Qt::WindowFlags flags = {});

    // Shows the cursor of what lies under the pointer, or the control's own when it is elsewhere.
    void RefreshCursor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

    // Lets a form take mouse events for itself (a move by hand); true when it did.
    virtual bool TakeMouse(QMouseEvent& event) {
        (void)event;
        return false;
    }
    // Paints over the model's surface within `area`.
    virtual void PaintOver(QPainter& painter, const QRect& area) {
        (void)painter;
        (void)area;
    }

    WinControl& control_;
    PeerContext context_;

private:
    void Forward(QMouseEvent& event);

    std::unique_ptr<WindowPictures> pictures_;  // on X11 only
};

}  // namespace tk::qt
