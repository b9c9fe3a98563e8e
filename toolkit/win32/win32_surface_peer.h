#pragma once

#include "toolkit/screen/win32/win32_dib.h"
#include "toolkit/win32/win32_window_peer.h"

namespace tk::win32 {

// A windowed control the model paints (a panel, and the ground of a form): its graphic children
// are painted into a back buffer and shown with one copy, and its mouse input goes to the model.
class SurfacePeer : public WindowPeer {
public:
    SurfacePeer(WinControl& control, PeerContext context, HWND parent);

protected:
    // For a subclass that makes its own window.
    SurfacePeer(WinControl& control, PeerContext context, std::nullptr_t);

    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Apply(Aspect aspect) override;
    [[nodiscard]] Dib& BackBuffer() { return back_; }

private:
    void Paint();

    Dib back_;
};

}  // namespace tk::win32
