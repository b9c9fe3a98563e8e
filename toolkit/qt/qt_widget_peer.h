#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "toolkit/controls/control.h"
#include "toolkit/peer.h"
#include "toolkit/qt/qt_peer_context.h"

namespace tk::qt {

// The peer of one windowed control: owns its widget and pushes model state into it without
// letting the widget report the pushed state back as input.
class WidgetPeer : public Peer {
public:
    ~WidgetPeer() override;
    WidgetPeer(const WidgetPeer&) = delete;
    WidgetPeer& operator=(const WidgetPeer&) = delete;

    [[nodiscard]] QWidget* Widget() const { return widget_; }

    void Changed(Aspect aspect) final;
    void Invalidate(const Rect& area) override;

protected:
    // Owns `widget`; Qt may delete it first, together with its parent widget.
    WidgetPeer(WinControl& control, QWidget* widget, PeerContext context);

    // Pushes every aspect once; the kind's constructor calls it after making its widget ready.
    void PushAll();
    // Applies one aspect; kinds handle their own and hand the rest on to this one.
    virtual void Apply(Aspect aspect);
    // Shows the control's own cursor; number 0 keeps the widget's own, as a native control does.
    virtual void ApplyCursor();

    WinControl& control_;
    PeerContext context_;

private:
    QPointer<QWidget> widget_;
    QCursor standardCursor_;  // the widget's own cursor, as Qt made it
};

}  // namespace tk::qt
