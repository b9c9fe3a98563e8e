#include "toolkit/qt/qt_x11.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>

namespace tk::qt {

xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace tk::qt
