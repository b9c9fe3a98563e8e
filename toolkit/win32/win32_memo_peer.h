#pragma once

#include "toolkit/controls/memo.h"
#include "toolkit/win32/win32_window_peer.h"

namespace tk::win32 {

// A memo as a native multi-line EDIT control without scroll bars; its mouse input reaches the
// model as well.
class MemoPeer final : public WindowPeer {
public:
    MemoPeer(Memo& memo, PeerContext context, HWND parent);
    ~MemoPeer() override;
    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    void Apply(Aspect aspect) override;
    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void ApplyColour();

    Memo& memo_;
    bool pushing_ = false;  // the model is setting the text: the memo's report is no typing
    HBRUSH ground_ = nullptr;
};

}  // namespace tk::win32
