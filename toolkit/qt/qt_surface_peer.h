#pragma once

#include "toolkit/qt/qt_widget_peer.h"

namespace tk::qt {

// A panel, or any windowed control the model paints itself, as a child widget.
class SurfacePeer final : public WidgetPeer {
public:
    SurfacePeer(WinControl& control, PeerContext context, QWidget* parent);

protected:
    void ApplyCursor() override;
};

}  // namespace tk::qt
