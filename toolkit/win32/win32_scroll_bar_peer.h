#pragma once

#include "toolkit/controls/scroll_bar.h"
#include "toolkit/win32/win32_window_peer.h"

namespace tk::win32 {

// A scroll bar as a native horizontal SCROLLBAR control.
class ScrollBarPeer final : public WindowPeer {
public:
    ScrollBarPeer(ScrollBar& bar, PeerContext context, HWND parent);
    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    void Apply(Aspect aspect) override;
    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    [[nodiscard]] int Requested(WORD code) const;

    ScrollBar& bar_;
};

}  // namespace tk::win32
