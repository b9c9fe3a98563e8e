#pragma once

#include <optional>

#include "toolkit/controls/form.h"
#include "toolkit/win32/win32_direct_surface.h"
#include "toolkit/win32/win32_surface_peer.h"

namespace tk::win32 {

// A form as a top-level WS_POPUP window whose client area lies at the form's bounds, in the
// logical pixels of the monitor it is on (toolkit/screen/logical_desktop.h), drawn at that monitor's
// scale: its client area covers the screen pixels those logical pixels do there.
class FormPeer final : public SurfacePeer {
public:
    FormPeer(Form& form, PeerContext context);

    [[nodiscard]] double Ratio() const override { return ratio_; }

    void BringToFront() override;
    void BeginCaptionDrag(Point screen) override;
    Canvas* DirectCanvas() override;

    // Runs a nested message loop until the window is hidden or the program quits.
    void RunModal();

protected:
    void Apply(Aspect aspect) override;
    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // Where the window lies for a logical place: its screen pixels, with the frame, on its monitor.
    struct Place {
        Rect client;
        RECT window;
        int monitor;
        double ratio;
    };
    [[nodiscard]] Place PlaceOf(const Rect& logical) const;
    // The client area's screen pixels as the window lies now.
    [[nodiscard]] Rect ClientPixels() const;
    // The model hears of a place the system gave the window.
    void TakePlace();
    void SetWindowRect(const RECT& r);
    void RescaleAll();
    bool DpiChanged(WPARAM wParam, LPARAM lParam);
    bool DpiScaledSize(WPARAM wParam, LPARAM lParam);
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
        POINT clientAt;  // the client area's first screen pixel at the press
    };

    Form& form_;
    double ratio_ = 1.0;
    int monitor_ = -1;
    bool placing_ = false;  // the window is being put where the model has it
    std::optional<DirectSurface> direct_;
    std::optional<Move> move_;
};

}  // namespace tk::win32
