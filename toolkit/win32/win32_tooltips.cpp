#include "toolkit/win32/win32_tooltips.h"

#include <commctrl.h>

namespace tk::win32 {

namespace {

[[nodiscard]] TOOLINFOW ToolOf(HWND window) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

}  // namespace

Win32Tooltips::Win32Tooltips(HINSTANCE instance, HWND owner) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           instance, nullptr);
}

Win32Tooltips::~Win32Tooltips() {
    if (tip_) DestroyWindow(tip_);
}

void Win32Tooltips::Add(HWND window) {
    if (!tip_) return;
    TOOLINFOW tool = ToolOf(window);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Tooltips::Remove(HWND window) {
    if (!tip_) return;
    TOOLINFOW tool = ToolOf(window);
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Tooltips::Pop() {
    if (tip_) SendMessageW(tip_, TTM_POP, 0, 0);
}

}  // namespace tk::win32
