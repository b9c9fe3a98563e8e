#include "toolkit/qt/qt_pointer_warp.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

// The X server places the pointer on the pixel itself; Qt's own call takes logical points only.
bool X11WarpPointer(Point pixel) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return false;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!root) return false;
    xcb_warp_pointer(connection, XCB_NONE, root->root, 0, 0, 0, 0, static_cast<int16_t>(pixel.x),
                     static_cast<int16_t>(pixel.y));
    xcb_flush(connection);
    return true;
}

}  // namespace

void WarpPointer(Point pixel) {
    if (X11WarpPointer(pixel)) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    QCursor::setPos(static_cast<int>(std::floor(pixel.x / ratio)),
                    static_cast<int>(std::floor(pixel.y / ratio)));
}

}  // namespace tk::qt
