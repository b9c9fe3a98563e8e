#include "toolkit/win32/win32_memo_peer.h"

#include "toolkit/controls/menu.h"
#include "toolkit/dispatch.h"
#include "toolkit/screen/window_scale.h"
#include "toolkit/win32/win32_fonts.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_text_box_menu.h"

namespace tk::win32 {

namespace {

[[nodiscard]] std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

MemoPeer::MemoPeer(Memo& memo, PeerContext context, HWND parent) : WindowPeer(memo, context), memo_(memo) {
    const Rect b = ScaledRect(memo.BoundsRect(), Ratio());
    const DWORD style =
        WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    Attach(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", nullptr, style, b.left, b.top, b.Width(), b.Height(),
                           parent, nullptr, context.instance, nullptr),
           true);
    // What a paste leaves in the memo is held to the limit the Qt backend keeps (typing is held
    // to it too; the edit counts a line break as two units).
    SendMessageW(Hwnd(), EM_SETLIMITTEXT, kMemoPasteLimit, 0);
    PushAll();
}

MemoPeer::~MemoPeer() {
    if (ground_) DeleteObject(ground_);
}

void MemoPeer::Apply(Aspect aspect) {
    switch (aspect) {
        case Aspect::Text: {
            const std::wstring text = WithCrLf(Widen(memo_.Text()));
            if (TextOf(Hwnd()) == text) break;
            pushing_ = true;
            SetWindowTextW(Hwnd(), text.c_str());
            pushing_ = false;
            break;
        }
        case Aspect::Colour:
            ApplyColour();
            break;
        case Aspect::Font:
            SendMessageW(Hwnd(), WM_SETFONT,
                         reinterpret_cast<WPARAM>(context_.fonts.Get(memo_.GetFont(), Ratio())), TRUE);
            ApplyColour();
            break;
        default:
            WindowPeer::Apply(aspect);
            break;
    }
}

void MemoPeer::ApplyColour() {
    if (ground_) DeleteObject(ground_);
    ground_ = CreateSolidBrush(memo_.Colour());
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool MemoPeer::Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, memo_.GetFont().colour);
        SetBkColor(dc, memo_.Colour());
        result = reinterpret_cast<LRESULT>(ground_);
        return true;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE || pushing_) return false;
    MemoTyped(memo_, Narrow(WithoutCr(TextOf(Hwnd()))));
    result = 0;
    return true;
}

bool MemoPeer::Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_CONTEXTMENU && memo_.ExtraMenu()) {
        // The choice runs after the menu has closed, as the model expects.
        if (MenuItem* item = TrackTextBoxMenu(Hwnd(), *memo_.ExtraMenu(), ContextMenuPoint(Hwnd(), lParam)))
            MenuChosen(*item);
        result = 0;
        return true;
    }
    // The edit keeps its own handling of the mouse; the model sees the events as well.
    ForwardMouse(message, wParam, lParam);
    return false;
}

}  // namespace tk::win32
