#include "toolkit/qt/qt_scroll_bar_peer.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_focus_input.h"
#include "toolkit/qt/qt_mouse_input.h"

namespace tk::qt {

namespace {

// Qt's styles draw no focus on a scroll bar; a dotted frame inside the thumb, as native bars
// mark theirs, shows which bar the keys move.
class FocusMarkedBar final : public QScrollBar {
public:
    explicit FocusMarkedBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus()) return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect thumb =
            style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(thumb.adjusted(1, 1, -2, -2));
    }
};

}  // namespace

ScrollBarPeer::ScrollBarPeer(ScrollBar& bar, PeerContext context, QWidget* parent)
    : WidgetPeer(bar, new FocusMarkedBar(parent), context), bar_(bar) {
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
