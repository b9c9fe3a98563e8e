#pragma once

#include <optional>

#include "toolkit/controls/form.h"
#include "toolkit/win32/win32_direct_surface.h"
#include "toolkit/win32/win32_surface_peer.h"

namespace tk::win32 {

// A form as a top-level WS_POPUP window whose client area lies at the form's bounds.
class FormPeer final : public SurfacePeer {
public:
    FormPeer(Form& form, PeerContext context);

    void BringToFront() override;
    void BeginCaptionDrag(Point screen) override;
    Canvas* DirectCanvas() override;

    // Runs a nested message loop until the window is hidden or the program quits.
    void RunModal();

protected:
    void Apply(Aspect aspect) override;
    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    [[nodiscard]] RECT WindowRectOf(const Rect& client) const;
    void ApplyBounds();
    void ApplyVisible();
    void ApplyStyle();
    void ApplyRegion();
    void ApplyIcon();
    bool HitTest(LPARAM lParam, LRESULT& result);
    // A right button on the caption surface still reaches the model, which opens pop-up menus.
    bool CaptionButton(UINT message, WPARAM wParam, LPARAM lParam);

    // A caption drag moves the window by hand: Wine hands the system's move to the X window manager,
    // which loses the motions that come before it has taken the pointer.
    bool CaptionMove(UINT message, WPARAM wParam);

    struct Move {
        POINT pressAt;
        Point windowAt;
    };

    Form& form_;
    std::optional<DirectSurface> direct_;
    std::optional<Move> move_;
};

}  // namespace tk::win32
