#pragma once

#include "toolkit/controls/scroll_bar.h"
#include "toolkit/qt/qt_widget_peer.h"

namespace tk::qt {

// A horizontal QScrollBar; user moves become ScrollBarMoved, model pushes stay silent.
class ScrollBarPeer final : public WidgetPeer {
public:
    ScrollBarPeer(ScrollBar& bar, PeerContext context, QWidget* parent);

protected:
    void Apply(Aspect aspect) override;

private:
    ScrollBar& bar_;
};

}  // namespace tk::qt
