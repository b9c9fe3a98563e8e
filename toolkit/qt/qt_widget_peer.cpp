#include "toolkit/qt/qt_widget_peer.h"

#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_cursors.h"

namespace tk::qt {

namespace {

constexpr Aspect kAllAspects[] = {Aspect::Style,  Aspect::Bounds, Aspect::Enabled,   Aspect::Colour,
                                  Aspect::Font,   Aspect::Text,   Aspect::Selection, Aspect::Position,
                                  Aspect::Region, Aspect::Cursor, Aspect::Visible};

}  // namespace

WidgetPeer::WidgetPeer(WinControl& control, QWidget* widget, PeerContext context)
    : control_(control), context_(context), widget_(widget), standardCursor_(widget->cursor()) {}

WidgetPeer::~WidgetPeer() { delete widget_.data(); }

void WidgetPeer::PushAll() {
    for (Aspect aspect : kAllAspects) Changed(aspect);
}

void WidgetPeer::Changed(Aspect aspect) {
    if (widget_) Apply(aspect);
}

void WidgetPeer::Invalidate(const Rect& area) {
    if (widget_) widget_->update(ToQRect(area));
}

void WidgetPeer::Apply(Aspect aspect) {
    QWidget& w = *widget_;
    switch (aspect) {
        case Aspect::Bounds:
            if (const QRect r = ToQRect(control_.BoundsRect()); w.geometry() != r) w.setGeometry(r);
            break;
        case Aspect::Visible:
            w.setVisible(control_.Visible());
            break;
        case Aspect::Enabled:
            w.setEnabled(control_.Enabled());
            break;
        case Aspect::Cursor:
            ApplyCursor();
            break;
        case Aspect::Focus:
            // Told only when the model moved the focus here; Qt records it for an inactive window.
            if (!w.hasFocus()) w.setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

void WidgetPeer::ApplyCursor() { context_.cursors.Show(*widget_, control_.Cursor(), standardCursor_); }

}  // namespace tk::qt
