#include "toolkit/qt/qt_surface_peer.h"

#include "toolkit/qt/qt_surface_widget.h"

namespace tk::qt {

SurfacePeer::SurfacePeer(WinControl& control, PeerContext context, QWidget* parent)
    : WidgetPeer(control, new SurfaceWidget(control, context, parent), context) {
    PushAll();
}

void SurfacePeer::ApplyCursor() { static_cast<SurfaceWidget*>(Widget())->RefreshCursor(); }

}  // namespace tk::qt
