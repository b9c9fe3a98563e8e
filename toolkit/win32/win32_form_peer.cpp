#include "toolkit/win32/win32_form_peer.h"

#include <windowsx.h>

#include <cstddef>
#include <vector>

#include "toolkit/dispatch.h"
#include "toolkit/screen/logical_desktop.h"
#include "toolkit/screen/win32/win32_dpi.h"
#include "toolkit/screen/window_scale.h"
#include "toolkit/stacking.h"
#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

[[nodiscard]] DWORD StyleOf(const Form& form) {
    DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    if (!form.Borderless()) style |= WS_CAPTION | (form.BorderIcons() ? WS_SYSMENU : 0);
    return style;
}

// A screen cover is a tool window, which the taskbar does not list.
[[nodiscard]] DWORD ExStyleOf(const Form& form) {
    return (form.StayOnTop() ? WS_EX_TOPMOST : 0) | (form.ScreenCover() ? WS_EX_TOOLWINDOW : 0);
}

// The shape at `ratio` screen pixels per logical pixel.
[[nodiscard]] HRGN ShapeOf(const Region& region, POINT clientOffset, double ratio) {
    if (region.kind == Region::Kind::RoundRect) {
        const Rect r = ScaledRect(region.rect, ratio).Offset(clientOffset.x, clientOffset.y);
        return CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, ScaledEdge(region.ellipse.width, ratio),
                                  ScaledEdge(region.ellipse.height, ratio));
    }
    std::vector<POINT> points;
    points.reserve(region.points.size());
    for (Point p : region.points)
        points.push_back({ScaledEdge(p.x, ratio) + clientOffset.x, ScaledEdge(p.y, ratio) + clientOffset.y});
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
}

// The same region with runs that touch in a row joined. Wine's polygon of a shape whose corners
// meet (a ruler at its minimum width) leaves such runs apart, and its window regions refuse them.
[[nodiscard]] HRGN Joined(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<std::byte> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size == 0 || GetRegionData(region, size, data) != size) return region;
    auto* rects = reinterpret_cast<RECT*>(data->Buffer);
    DWORD kept = 0;
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        RECT& last = rects[kept - (kept > 0 ? 1 : 0)];
        if (kept > 0 && last.top == rects[i].top && last.bottom == rects[i].bottom &&
            last.right == rects[i].left) {
            last.right = rects[i].right;
            continue;
        }
        rects[kept++] = rects[i];
    }
    data->rdh.nCount = kept;
    data->rdh.nRgnSize = kept * sizeof(RECT);
    const HRGN joined = ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) + kept * sizeof(RECT), data);
    if (!joined) return region;
    DeleteObject(region);
    return joined;
}

// The region in window coordinates, built from the shape the model rasterises.
[[nodiscard]] HRGN RegionOf(const Region& region, POINT clientOffset, double ratio) {
    return Joined(ShapeOf(region, clientOffset, ratio));
}

void RescaleChildren(const WinControl& parent) {
    for (Control* child : parent.Children()) {
        if (!child->IsWindowed()) continue;
        auto& windowed = static_cast<WinControl&>(*child);
        if (auto* peer = dynamic_cast<WindowPeer*>(windowed.GetPeer())) peer->Rescale();
        RescaleChildren(windowed);
    }
}

}  // namespace

FormPeer::FormPeer(Form& form, PeerContext context) : SurfacePeer(form, context, nullptr), form_(form) {
    const Place place = PlaceOf(form.BoundsRect());
    ratio_ = place.ratio;
    monitor_ = place.monitor;
    const RECT& r = place.window;
    Attach(CreateWindowExW(ExStyleOf(form), kFormClass, Widen(form.Caption()).c_str(), StyleOf(form), r.left,
                           r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, context.instance,
                           nullptr),
           false);
    ApplyIcon();
    PushAll();
}

FormPeer::Place FormPeer::PlaceOf(const Rect& logical) const {
    const std::vector<Monitor> monitors = context_.screen.Monitors();
    const int on = MonitorForWindow(monitors, logical, monitor_);
    // Off every monitor (a window put far away) it keeps its scale.
    const double ratio = on >= 0 ? monitors[static_cast<std::size_t>(on)].pixelRatio : ratio_;
    const Rect client = on >= 0 ? WindowPixels(monitors, logical, on) : ScaledRect(logical, ratio);
    const RECT r{client.left, client.top, client.right, client.bottom};
    // The system draws the frame at the resolution of the monitor the window is on.
    return {client, WindowRectAround(r, StyleOf(form_), ExStyleOf(form_), DpiOfRatio(ratio)), on, ratio};
}

Rect FormPeer::ClientPixels() const {
    RECT r{};
    GetClientRect(Hwnd(), &r);
    MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

void FormPeer::SetWindowRect(const RECT& r) {
    const bool placing = placing_;
    placing_ = true;
    SetWindowPos(Hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    placing_ = placing;
}

void FormPeer::TakePlace() {
    const Rect place = LogicalPlace(context_.screen.Monitors(), ClientPixels(), monitor_);
    if (Point{place.left, place.top} != Point{form_.Left(), form_.Top()})
        Moved(form_, {place.left, place.top});
}

void FormPeer::RescaleAll() {
    RescaleChildren(form_);
    ApplyRegion();
    InvalidateRect(Hwnd(), nullptr, FALSE);
}

void FormPeer::Apply(Aspect aspect) {
    switch (aspect) {
        case Aspect::Bounds:
            ApplyBounds();
            break;
        case Aspect::Visible:
            ApplyVisible();
            break;
        case Aspect::Text:
            SetWindowTextW(Hwnd(), Widen(form_.Caption()).c_str());
            break;
        case Aspect::Style:
            ApplyStyle();
            break;
        case Aspect::Region:
            ApplyRegion();
            break;
        default:
            SurfacePeer::Apply(aspect);
            break;
    }
}

void FormPeer::ApplyVisible() {
    if (form_.Visible()) {
        // An owned window lies above its owner, also when the owner stays on top of everything else.
        const Form* ownerForm = OwnerOf(form_);
        const auto* ownerPeer = ownerForm ? dynamic_cast<const WindowPeer*>(ownerForm->GetPeer()) : nullptr;
        const HWND owner = ownerPeer ? ownerPeer->Hwnd() : nullptr;
        SetWindowLongPtrW(Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        ShowWindow(Hwnd(), SW_SHOW);
        return;
    }
    // A hidden window keeps the pointer's capture, and the release that would end it goes elsewhere.
    if (const HWND held = GetCapture(); held && (held == Hwnd() || IsChild(Hwnd(), held))) ReleaseCapture();
    ShowWindow(Hwnd(), SW_HIDE);
}

void FormPeer::ApplyBounds() {
    const Rect before = ClientPixels();
    const Place place = PlaceOf(form_.BoundsRect());
    RECT now{};
    GetWindowRect(Hwnd(), &now);
    if (!EqualRect(&now, &place.window)) SetWindowRect(place.window);
    monitor_ = place.monitor;
    if (place.ratio != ratio_) {
        ratio_ = place.ratio;
        RescaleAll();
        return;
    }
    // What was drawn directly goes with a change of size; the system would keep the part that
    // stays inside the window.
    if (before.Width() != place.client.Width() || before.Height() != place.client.Height())
        InvalidateRect(Hwnd(), nullptr, FALSE);
}

bool FormPeer::DpiChanged(WPARAM, LPARAM lParam) {
    // Our own placing crossed monitors: the model's place holds, at its monitor's scale.
    if (placing_) return true;
    // The user moved the window onto a monitor of another scale, or its monitor's scale changed: it
    // takes the rectangle the system suggests, and the scale of the monitor it is then on.
    SetWindowRect(*reinterpret_cast<const RECT*>(lParam));
    TakePlace();
    ApplyBounds();
    return true;
}

// Asked before a change of scale: the client area is to keep its logical size exactly.
bool FormPeer::DpiScaledSize(WPARAM wParam, LPARAM lParam) {
    const int dpi = static_cast<int>(wParam);
    const Size client = ScaledSize({form_.Width(), form_.Height()}, RatioOfDpi(dpi));
    const RECT r =
        WindowRectAround({0, 0, client.width, client.height}, StyleOf(form_), ExStyleOf(form_), dpi);
    auto* size = reinterpret_cast<SIZE*>(lParam);
    size->cx = r.right - r.left;
    size->cy = r.bottom - r.top;
    return true;
}

void FormPeer::ApplyStyle() {
    const DWORD style = StyleOf(form_) | (GetWindowLongW(Hwnd(), GWL_STYLE) & WS_VISIBLE);
    SetWindowLongW(Hwnd(), GWL_STYLE, static_cast<LONG>(style));
    SetWindowLongW(Hwnd(), GWL_EXSTYLE, static_cast<LONG>(ExStyleOf(form_)));
    SetWindowPos(Hwnd(), form_.StayOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ApplyBounds();
}

void FormPeer::ApplyRegion() {
    const std::optional<Region>& region = form_.GetRegion();
    if (!region) {
        SetWindowRgn(Hwnd(), nullptr, TRUE);
        return;
    }
    RECT frame{};
    GetWindowRect(Hwnd(), &frame);
    const Rect client = ClientPixels();
    // The system owns the region once it is set.
    SetWindowRgn(Hwnd(), RegionOf(*region, {client.left - frame.left, client.top - frame.top}, ratio_), TRUE);
}

void FormPeer::ApplyIcon() {
    if (form_.IconResource().empty()) return;
    const auto icon = reinterpret_cast<HICON>(LoadImageA(context_.instance, form_.IconResource().c_str(),
                                                         IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    if (!icon) return;
    SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void FormPeer::BringToFront() {
    SetWindowPos(Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(Hwnd());
}

void FormPeer::BeginCaptionDrag(Point screen) {
    // As a press on a caption starts it.
    ReleaseCapture();
    const Rect client = ClientPixels();
    const int x = client.left + ScaledEdge(screen.x - form_.Left(), ratio_);
    const int y = client.top + ScaledEdge(screen.y - form_.Top(), ratio_);
    PostMessageW(Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(x, y));
}

Canvas* FormPeer::DirectCanvas() {
    const Rect client = ClientPixels();
    BackBuffer().Reserve({client.Width(), client.Height()});
    if (!BackBuffer().Dc()) return nullptr;
    if (!direct_ || direct_->Ratio() != ratio_) direct_.emplace(Hwnd(), BackBuffer(), context_.fonts, ratio_);
    direct_->SetViewport({0, 0}, form_.ClientRect());
    return &*direct_;
}

void FormPeer::RunModal() {
    MSG msg{};
    while (form_.Visible()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
            return;
        }
        if (got < 0) return;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool FormPeer::HitTest(LPARAM lParam, LRESULT& result) {
    const LRESULT answer = DefWindowProcW(Hwnd(), WM_NCHITTEST, 0, lParam);
    if (answer != HTCLIENT) return false;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(Hwnd(), &at);
    result = tk::HitTest(form_, LogicalAt(at));
    return true;
}

bool FormPeer::CaptionButton(UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam != HTCAPTION) return false;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(Hwnd(), &at);
    const WPARAM keys =
        (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    const UINT client = message == WM_NCRBUTTONDOWN ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    return ForwardMouse(client, keys | (client == WM_RBUTTONDOWN ? MK_RBUTTON : 0), MAKELPARAM(at.x, at.y));
}

bool FormPeer::CaptionMove(UINT message, WPARAM wParam) {
    if (message == WM_SYSCOMMAND) {
        if ((wParam & 0xFFF0) != SC_MOVE || GetKeyState(VK_LBUTTON) >= 0) return false;
        POINT at{};
        GetCursorPos(&at);
        const Rect client = ClientPixels();
        move_ = Move{at, {client.left, client.top}};
        SetCapture(Hwnd());
        return true;
    }
    if (!move_) return false;
    switch (message) {
        case WM_MOUSEMOVE: {
            POINT at{};
            GetCursorPos(&at);
            const Rect client = ClientPixels();
            const Rect moved = Rect::FromBounds(move_->clientAt.x + at.x - move_->pressAt.x,
                                                move_->clientAt.y + at.y - move_->pressAt.y, client.Width(),
                                                client.Height());
            const Rect place = LogicalPlace(context_.screen.Monitors(), moved, monitor_);
            Moved(form_, {place.left, place.top});
            return true;
        }
        case WM_LBUTTONUP:
            move_.reset();
            ReleaseCapture();
            return true;
        case WM_CAPTURECHANGED:
            move_.reset();
            return false;
        default:
            return false;
    }
}

bool FormPeer::Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (CaptionMove(message, wParam)) return true;
    switch (message) {
        case WM_NCHITTEST:
            return HitTest(lParam, result);
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
            return CaptionButton(message, wParam, lParam);
        case WM_ACTIVATE: {
            if (LOWORD(wParam) == WA_INACTIVE) return false;
            Activated(form_);
            // The focus goes where the model keeps it, not to the window as the default would put it.
            WinControl* focused = form_.ActiveControl();
            const auto* peer = focused ? dynamic_cast<const WindowPeer*>(focused->GetPeer()) : nullptr;
            SetFocus(peer ? peer->Hwnd() : Hwnd());
            return true;
        }
        case WM_CLOSE:
            CloseRequested(form_);
            return true;
        case WM_MOVE:
            // Our own placements arrive here too: the model has them already.
            if (!placing_ && IsWindowVisible(Hwnd())) TakePlace();
            return true;
        case WM_DPICHANGED:
            return DpiChanged(wParam, lParam);
        case WM_GETDPISCALEDSIZE:
            result = TRUE;
            return DpiScaledSize(wParam, lParam);
        case WM_KEYDOWN:
            KeyDown(form_, static_cast<int>(wParam), KeyShift());
            return true;
        case WM_SYSKEYDOWN:  // keys with Alt; the system's own Alt keys keep working
            KeyDown(form_, static_cast<int>(wParam), KeyShift());
            return false;
        default:
            return SurfacePeer::Message(message, wParam, lParam, result);
    }
}

}  // namespace tk::win32
