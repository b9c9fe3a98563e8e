#include "toolkit/qt/qt_scroll_bar_peer.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_focus_input.h"
#include "toolkit/qt/qt_mouse_input.h"

namespace tk::qt {

ScrollBarPeer::ScrollBarPeer(ScrollBar& bar, PeerContext context, QWidget* parent)
    : WidgetPeer(bar, new QScrollBar(Qt::Horizontal, parent), context), bar_(bar) {
    auto* widget = static_cast<QScrollBar*>(Widget());
    widget->installEventFilter(new HintFilter(bar, widget));
    // A click gives the bar the focus; Tab and the bar's keys are the model's.
    widget->setFocusPolicy(Qt::ClickFocus);
    widget->installEventFilter(new FocusFilter(bar, true, widget));
    QObject::connect(widget, &QScrollBar::valueChanged, [&bar](int value) { ScrollBarMoved(bar, value); });
    PushAll();
}

void ScrollBarPeer::Apply(Aspect aspect) {
    if (aspect != Aspect::Position) {
        WidgetPeer::Apply(aspect);
        return;
    }
    auto* widget = static_cast<QScrollBar*>(Widget());
    const QSignalBlocker quiet(widget);
    widget->setRange(bar_.Min(), bar_.Max());
    widget->setSingleStep(bar_.SmallChange());
    widget->setPageStep(bar_.LargeChange());
    widget->setValue(bar_.Position());
}

}  // namespace tk::qt
