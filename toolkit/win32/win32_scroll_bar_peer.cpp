#include "toolkit/win32/win32_scroll_bar_peer.h"

#include "toolkit/controls/form.h"
#include "toolkit/dispatch.h"
#include "toolkit/screen/window_scale.h"

namespace tk::win32 {

ScrollBarPeer::ScrollBarPeer(ScrollBar& bar, PeerContext context, HWND parent)
    : WindowPeer(bar, context), bar_(bar) {
    const Rect b = ScaledRect(bar.BoundsRect(), Ratio());
    Attach(CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | SBS_HORZ,
                           b.left, b.top, b.Width(), b.Height(), parent, nullptr, context.instance, nullptr),
           true);
    PushAll();
}

void ScrollBarPeer::Apply(Aspect aspect) {
    if (aspect != Aspect::Position) {
        WindowPeer::Apply(aspect);
        return;
    }
    // No page: the thumb reaches the maximum, as the model's range says. Setting it sends nothing.
    SCROLLINFO info{
        sizeof(info), SIF_RANGE | SIF_POS | SIF_PAGE, bar_.Min(), bar_.Max(), 0, bar_.Position(), 0};
    SetScrollInfo(Hwnd(), SB_CTL, &info, TRUE);
}

int ScrollBarPeer::Requested(WORD code) const {
    switch (code) {
        case SB_LINELEFT:
            return bar_.Position() - bar_.SmallChange();
        case SB_LINERIGHT:
            return bar_.Position() + bar_.SmallChange();
        case SB_PAGELEFT:
            return bar_.Position() - bar_.LargeChange();
        case SB_PAGERIGHT:
            return bar_.Position() + bar_.LargeChange();
        case SB_LEFT:
            return bar_.Min();
        case SB_RIGHT:
            return bar_.Max();
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(Hwnd(), SB_CTL, &info);
            return info.nTrackPos;
        }
        default:
            return bar_.Position();
    }
}

bool ScrollBarPeer::Message(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A click gives the bar the focus before the bar follows the pointer.
            if (GetFocus() != Hwnd()) SetFocus(Hwnd());
            return false;
        case WM_KEYDOWN:
            // The bar's keys are the model's, as on every platform.
            if (Form* form = bar_.OwnerForm()) KeyDown(*form, static_cast<int>(wParam), KeyShift());
            result = 0;
            return true;
        default:
            return false;
    }
}

bool ScrollBarPeer::Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_HSCROLL) return false;
    const int wanted = Requested(LOWORD(wParam));
    if (wanted != bar_.Position()) ScrollBarMoved(bar_, wanted);
    // The model may have clamped the request or refused it: show what it holds.
    Apply(Aspect::Position);
    result = 0;
    return true;
}

}  // namespace tk::win32
