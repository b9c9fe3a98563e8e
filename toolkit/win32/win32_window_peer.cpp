#include "toolkit/win32/win32_window_peer.h"

#include <commctrl.h>
#include <windowsx.h>

#include <optional>

#include "toolkit/controls/form.h"
#include "toolkit/dispatch.h"
#include "toolkit/screen/window_scale.h"
#include "toolkit/win32/win32_cursors.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_tooltips.h"

namespace tk::win32 {

namespace {

constexpr Aspect kAllAspects[] = {Aspect::Style,  Aspect::Bounds, Aspect::Enabled,   Aspect::Colour,
                                  Aspect::Font,   Aspect::Text,   Aspect::Selection, Aspect::Position,
                                  Aspect::Region, Aspect::Cursor, Aspect::Visible};

[[nodiscard]] ShiftState ShiftOf(WPARAM keys) {
    ShiftState s;
    if (keys & MK_SHIFT) s = s | Shift::Shift;
    if (keys & MK_CONTROL) s = s | Shift::Ctrl;
    if (GetKeyState(VK_MENU) < 0) s = s | Shift::Alt;
    if (keys & MK_LBUTTON) s = s | Shift::Left;
    if (keys & MK_RBUTTON) s = s | Shift::Right;
    if (keys & MK_MBUTTON) s = s | Shift::Middle;
    return s;
}

struct ButtonMessage {
    MouseButton button;
    bool press;
    WPARAM flag;
};

[[nodiscard]] std::optional<ButtonMessage> ButtonOf(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return ButtonMessage{MouseButton::Left, true, MK_LBUTTON};
        case WM_LBUTTONUP:
            return ButtonMessage{MouseButton::Left, false, MK_LBUTTON};
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return ButtonMessage{MouseButton::Right, true, MK_RBUTTON};
        case WM_RBUTTONUP:
            return ButtonMessage{MouseButton::Right, false, MK_RBUTTON};
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return ButtonMessage{MouseButton::Middle, true, MK_MBUTTON};
        case WM_MBUTTONUP:
            return ButtonMessage{MouseButton::Middle, false, MK_MBUTTON};
        default:
            return std::nullopt;
    }
}

constexpr WPARAM kButtonFlags = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

// The system also reports a move when a window appears under a resting pointer; the model hears
// of moves only when the pointer moved, as on the other platforms.
[[nodiscard]] bool PointerMoved(HWND hwnd, POINT pixel) {
    static std::optional<POINT> last;
    POINT screen = pixel;
    ClientToScreen(hwnd, &screen);
    const bool moved = !last || last->x != screen.x || last->y != screen.y;
    last = screen;
    return moved;
}

}  // namespace

WindowPeer::WindowPeer(WinControl& control, PeerContext context) : control_(control), context_(context) {}

WindowPeer::~WindowPeer() {
    if (!hwnd_) return;
    context_.tooltips.Remove(hwnd_);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    if (native_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native_));
    DestroyWindow(hwnd_);
}

WindowPeer* WindowPeer::FromHwnd(HWND hwnd) {
    return hwnd ? reinterpret_cast<WindowPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

void WindowPeer::Attach(HWND hwnd, bool native) {
    hwnd_ = hwnd;
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (native)
        native_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
    standardCursor_ = native ? nullptr : LoadCursorW(nullptr, IDC_ARROW);
    context_.tooltips.Add(hwnd_);
}

void WindowPeer::PushAll() {
    for (Aspect aspect : kAllAspects) Changed(aspect);
}

void WindowPeer::Changed(Aspect aspect) {
    if (hwnd_) Apply(aspect);
}

void WindowPeer::Invalidate(const Rect& area) {
    if (!hwnd_) return;
    const Rect pixels = ScaledRect(area, Ratio());
    const RECT r{pixels.left, pixels.top, pixels.right, pixels.bottom};
    InvalidateRect(hwnd_, &r, FALSE);
}

void WindowPeer::Apply(Aspect aspect) {
    switch (aspect) {
        case Aspect::Bounds: {
            const Rect b = ScaledRect(control_.BoundsRect(), Ratio());
            SetWindowPos(hwnd_, nullptr, b.left, b.top, b.Width(), b.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            break;
        }
        case Aspect::Visible:
            ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
            break;
        case Aspect::Enabled:
            EnableWindow(hwnd_, control_.Enabled());
            break;
        case Aspect::Cursor:
            RefreshCursor();
            break;
        case Aspect::Focus:
            // Focusing a window of an inactive one would activate it; activation brings the focus.
            if (GetFocus() != hwnd_ && GetActiveWindow() == GetAncestor(hwnd_, GA_ROOT)) SetFocus(hwnd_);
            break;
        default:
            break;
    }
}

bool WindowPeer::Reflect(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

double WindowPeer::Ratio() const {
    const Form* form = control_.OwnerForm();
    const auto* peer = form && form != &control_ ? dynamic_cast<const WindowPeer*>(form->GetPeer()) : nullptr;
    return peer ? peer->Ratio() : 1.0;
}

void WindowPeer::Rescale() {
    if (!hwnd_) return;
    Apply(Aspect::Bounds);
    Apply(Aspect::Font);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

Point WindowPeer::LogicalAt(POINT pixel) const { return LogicalPointOf({pixel.x, pixel.y}, Ratio()); }

bool WindowPeer::Message(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT WindowPeer::Default(UINT message, WPARAM wParam, LPARAM lParam) const {
    return native_ ? CallWindowProcW(native_, hwnd_, message, wParam, lParam)
                   : DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool WindowPeer::SetPointerCursor(HCURSOR standard) {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(hwnd_, &at);
    const int number = CursorAt(control_, LogicalAt(at));
    const HCURSOR cursor = context_.cursors.For(number, standard);
    if (!cursor) return false;
    SetCursor(cursor);
    return true;
}

void WindowPeer::RefreshCursor() {
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) != hwnd_) return;
    SendMessageW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void WindowPeer::UpdateHint(Point p) {
    const std::wstring hint = Widen(HintAt(control_, p));
    if (hint == hint_) return;
    hint_ = hint;
    context_.tooltips.Pop();
}

bool WindowPeer::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT pixel{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const Point p = LogicalAt(pixel);
    const std::optional<ButtonMessage> button = ButtonOf(message);
    if (message != WM_MOUSEMOVE && !button) {
        if (message != WM_MOUSELEAVE) return false;
        tracking_ = false;
        MouseLeave(control_);
        return true;
    }
    // A press whose handler opened a menu or dialog sees its release go there: the model's capture
    // is then left behind with the left button up. Drop it so input reaches the pointer's control.
    if (Control* held = CaptureControl(); held && !(button && !button->press)) {
        const WPARAM before = button ? wParam & ~button->flag : wParam;
        if (!(before & MK_LBUTTON)) ForgetControl(*held);
    }
    const ShiftState shift = ShiftOf(wParam);
    if (!button) {
        if (!PointerMoved(hwnd_, pixel)) return true;
        if (!tracking_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
            tracking_ = TrackMouseEvent(&track) != FALSE;
        }
        MouseMove(control_, shift, p);
        UpdateHint(p);
        return true;
    }
    // A button the system reports held but never pressed here (Wine loses the release of a press
    // that closed a full-screen window) must not keep the capture, or the next click goes here.
    if (button->press) {
        pressed_ = (pressed_ & wParam) | button->flag;
        SetCapture(hwnd_);
        MouseDown(control_, button->button, shift, p);
        return true;
    }
    pressed_ &= wParam & ~button->flag;
    if (!(pressed_ & kButtonFlags) && GetCapture() == hwnd_) ReleaseCapture();
    MouseUp(control_, button->button, shift, p);
    return true;
}

bool WindowPeer::Focus(UINT message, WPARAM wParam) {
    if (!control_.TabStop()) return false;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            clickFocus_ = GetFocus() != hwnd_;
            return false;
        case WM_SETFOCUS: {
            const bool byClick = clickFocus_;
            clickFocus_ = false;
            FocusEntered(control_, byClick);
            return false;
        }
        case WM_KEYDOWN: {
            // Tab moves the focus in the model's tab order; no dialog manager runs here.
            const ShiftState shift = KeyShift();
            if (wParam != VK_TAB || shift.Has(Shift::Ctrl) || shift.Has(Shift::Alt)) return false;
            if (Form* form = control_.OwnerForm()) KeyDown(*form, vk::Tab, shift);
            return true;
        }
        case WM_CHAR:
            return wParam == L'\t';  // the Tab's character: no tab in the text, no beep
        default:
            return false;
    }
}

bool WindowPeer::Common(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (Focus(message, wParam)) {
        result = 0;
        return true;
    }
    switch (message) {
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code != TTN_GETDISPINFOW || header->hwndFrom != context_.tooltips.Window())
                return false;
            POINT at{};
            GetCursorPos(&at);
            ScreenToClient(hwnd_, &at);
            hint_ = Widen(HintAt(control_, LogicalAt(at)));
            reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = hint_.data();
            result = 0;
            return true;
        }
        case WM_HSCROLL:
        case WM_COMMAND:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORSCROLLBAR: {
            WindowPeer* child = FromHwnd(reinterpret_cast<HWND>(lParam));
            return child && child != this && child->Reflect(message, wParam, lParam, result);
        }
        case WM_SETCURSOR: {
            const UINT hit = LOWORD(lParam);
            if (reinterpret_cast<HWND>(wParam) != hwnd_ || (hit != HTCLIENT && hit != HTCAPTION))
                return false;
            if (!SetPointerCursor(standardCursor_)) return false;
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

ShiftState KeyShift() {
    ShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s = s | Shift::Shift;
    if (GetKeyState(VK_CONTROL) < 0) s = s | Shift::Ctrl;
    if (GetKeyState(VK_MENU) < 0) s = s | Shift::Alt;
    return s;
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPeer* peer = WindowPeer::FromHwnd(hwnd);
    if (!peer || peer->hwnd_ != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    if (peer->Common(message, wParam, lParam, result) || peer->Message(message, wParam, lParam, result))
        return result;
    return peer->Default(message, wParam, lParam);
}

void RegisterWindowClasses(HINSTANCE instance) {
    for (const wchar_t* name : {kFormClass, kSurfaceClass}) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &WindowProcedure;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }
}

}  // namespace tk::win32
