#include "toolkit/win32/win32_backend.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/dispatch.h"
#include "toolkit/screen/logical_desktop.h"
#include "toolkit/screen/win32/win32_api.h"
#include "toolkit/screen/win32/win32_dpi.h"
#include "toolkit/screen/win32/win32_screen.h"
#include "toolkit/screen/window_scale.h"
#include "toolkit/stacking.h"
#include "toolkit/win32/win32_cursors.h"
#include "toolkit/win32/win32_edit_peer.h"
#include "toolkit/win32/win32_font_dialog.h"
#include "toolkit/win32/win32_fonts.h"
#include "toolkit/win32/win32_form_peer.h"
#include "toolkit/win32/win32_memo_peer.h"
#include "toolkit/win32/win32_menu.h"
#include "toolkit/win32/win32_scroll_bar_peer.h"
#include "toolkit/win32/win32_shell.h"
#include "toolkit/win32/win32_surface_peer.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_timers.h"
#include "toolkit/win32/win32_tooltips.h"

namespace tk {

namespace {

constexpr const wchar_t* kHelperClass = L"HuewickHelper";

[[nodiscard]] HWND HwndOf(const WinControl* control) {
    const auto* peer = control ? dynamic_cast<const win32::WindowPeer*>(control->GetPeer()) : nullptr;
    return peer ? peer->Hwnd() : nullptr;
}

LRESULT CALLBACK HelperProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        if (auto* timers = reinterpret_cast<win32::Win32Timers*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            timers->Tick(wParam);
        return 0;
    }
    // Sent to every top-level window when a monitor came, went, moved or changed its size in pixels.
    if (message == WM_DISPLAYCHANGE) {
        App().GetScreen().MonitorsChanged();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

[[nodiscard]] HWND MakeHelper(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &HelperProcedure;
    wc.hInstance = instance;
    wc.lpszClassName = kHelperClass;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, kHelperClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

// The screen pixel of a logical point of the desktop, in the frame of the monitor it lies on.
[[nodiscard]] Point PixelOf(const std::vector<Monitor>& monitors, Point logical) {
    const Rect at = Rect::FromBounds(logical.x, logical.y, 1, 1);
    const Rect pixels = WindowPixels(monitors, at, MonitorForWindow(monitors, at, -1));
    return {pixels.left, pixels.top};
}

// Another program (a clipboard manager, or one pasting right now) may hold
// the clipboard open for a moment; a copy must not be lost to that.
[[nodiscard]] bool OpenClipboardSoon(HWND owner) {
    constexpr int kTries = 50;
    constexpr DWORD kPauseMs = 5;
    for (int i = 0; i < kTries; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(kPauseMs);
    }
    return false;
}

}  // namespace

struct Win32Backend::Helper {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND window = MakeHelper(instance);
    ~Helper() { DestroyWindow(window); }
};

Win32Backend::Win32Backend()
    : helper_(std::make_unique<Helper>()),
      fonts_(std::make_unique<win32::Win32Fonts>()),
      cursors_(std::make_unique<win32::Win32Cursors>(helper_->instance)),
      tooltips_(std::make_unique<win32::Win32Tooltips>(helper_->instance, helper_->window)),
      timers_(std::make_unique<win32::Win32Timers>(helper_->window)) {
    win32::RegisterWindowClasses(helper_->instance);
    SetWindowLongPtrW(helper_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(timers_.get()));
}

Win32Backend::~Win32Backend() {
    timers_->Clear();
    SetWindowLongPtrW(helper_->window, GWLP_USERDATA, 0);
}

void* Win32Backend::WindowOf(const WinControl& control) { return HwndOf(&control); }

void* Win32Backend::OwnerWindow() const {
    const HWND active = HwndOf(App().ActiveForm());
    return active ? active : helper_->window;
}

std::unique_ptr<Peer> Win32Backend::CreatePeer(WinControl& control) {
    const win32::PeerContext context{helper_->instance, *fonts_, *cursors_, *tooltips_, Source()};
    if (auto* form = dynamic_cast<Form*>(&control)) return std::make_unique<win32::FormPeer>(*form, context);
    const HWND parent = HwndOf(control.Parent());
    if (auto* bar = dynamic_cast<ScrollBar*>(&control))
        return std::make_unique<win32::ScrollBarPeer>(*bar, context, parent);
    if (auto* edit = dynamic_cast<Edit*>(&control))
        return std::make_unique<win32::EditPeer>(*edit, context, parent);
    if (auto* memo = dynamic_cast<Memo*>(&control))
        return std::make_unique<win32::MemoPeer>(*memo, context, parent);
    return std::make_unique<win32::SurfacePeer>(control, context, parent);
}

Size Win32Backend::TextExtent(const Font& font, std::string_view text) {
    return fonts_->TextExtent(font, text, ScreenPixelRatio());
}

Size Win32Backend::ScreenSize() {
    const Rect primary = LogicalGeometry(Source().Monitors().front());
    return {primary.Width(), primary.Height()};
}

// The system's resolution is the primary monitor's, whose logical pixels are that over its scale.
int Win32Backend::ScreenPixelsPerInch() {
    return static_cast<int>(std::lround(win32::SystemDpi() / ScreenPixelRatio()));
}

// The process is aware of each monitor's resolution and scales its windows itself.
double Win32Backend::ScreenPixelRatio() { return Source().Monitors().front().pixelRatio; }

ScreenSource& Win32Backend::Source() {
    if (!source_) source_ = win32::MakeScreenSource();
    return *source_;
}

// Windows keeps the pointer on the screen and sends the window under it a mouse move.
void Win32Backend::WarpPointer(Point pixel) { SetCursorPos(pixel.x, pixel.y); }

void Win32Backend::CursorChanged(int number) {
    cursors_->Forget(number);
    POINT at{};
    GetCursorPos(&at);
    const HWND under = WindowFromPoint(at);
    if (win32::WindowPeer::FromHwnd(under))
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void Win32Backend::SetClipboardText(std::string_view text) {
    const std::wstring wide = win32::Widen(text);
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return;
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboardSoon(helper_->window)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it took it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    CloseClipboard();
}

void Win32Backend::ShellOpen(std::string_view text) { win32::OpenLink(text); }

bool Win32Backend::RunFontDialog(Font& font) {
    const HWND owner = HwndOf(DialogOwner());
    return win32::ChooseFontFor(font, *fonts_, owner ? owner : helper_->window, ScreenPixelRatio());
}

void Win32Backend::Popup(PopupMenu& menu, Point screen) {
    // The choice runs after the menu has closed, as the model expects.
    if (MenuItem* item =
            win32::TrackPopup(menu, PixelOf(Source().Monitors(), screen), static_cast<HWND>(OwnerWindow())))
        MenuChosen(*item);
}

void Win32Backend::RunModal(Form& form) {
    if (auto* peer = dynamic_cast<win32::FormPeer*>(form.GetPeer())) peer->RunModal();
}

void Win32Backend::TimerChanged(Timer& timer) { timers_->Update(timer); }

void Win32Backend::SetTitle(std::string_view title) {
    SetWindowTextW(helper_->window, win32::Widen(title).c_str());
}

void Win32Backend::DrawShown() {
    // Paints at once what waits to be painted in each shown window of this thread and its children.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (IsWindowVisible(window))
                RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
}

void Win32Backend::RunLoop() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Backend::Quit() { PostQuitMessage(0); }

void Win32Backend::EndProcess(int code) { ExitProcess(static_cast<UINT>(code)); }

}  // namespace tk
