#pragma once

#include "toolkit/controls/form.h"
#include "toolkit/qt/qt_widget_peer.h"

namespace tk::qt {

class FormWidget;

// A form as a top-level window placed at the form's bounds in screen coordinates.
class FormPeer final : public WidgetPeer {
public:
    FormPeer(Form& form, PeerContext context);

    void BringToFront() override;
    void BeginCaptionDrag(Point screen) override;
    Canvas* DirectCanvas() override;

    // Runs a nested event loop until the window is hidden.
    void RunModal();

protected:
    void Apply(Aspect aspect) override;
    void ApplyCursor() override;

private:
    [[nodiscard]] FormWidget& Window() const;
    void ApplyBounds();
    // Whether the window is to be on the screen now.
    [[nodiscard]] bool Mapped() const;
    void ApplyVisible();
    void ApplyStyle();
    // Gives the window the flags the model asks for; whether they changed.
    bool ApplyFlags();
    void ApplyRegion();
    void ApplyIcon();
    // Puts the window below the stay-on-top layer when it lies outside it and nobody else does.
    void KeepLayer();

    Form& form_;
};

}  // namespace tk::qt
