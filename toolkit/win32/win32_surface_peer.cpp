#include "toolkit/win32/win32_surface_peer.h"

#include "toolkit/win32/win32_canvas.h"

namespace tk::win32 {

SurfacePeer::SurfacePeer(WinControl& control, PeerContext context, HWND parent)
    : WindowPeer(control, context) {
    const Rect& b = control.BoundsRect();
    Attach(CreateWindowExW(0, kSurfaceClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, b.left,
                           b.top, b.Width(), b.Height(), parent, nullptr, context.instance, nullptr),
           false);
    PushAll();
}

SurfacePeer::SurfacePeer(WinControl& control, PeerContext context, std::nullptr_t)
    : WindowPeer(control, context) {}

void SurfacePeer::Apply(Aspect aspect) {
    if (aspect == Aspect::Colour) {
        InvalidateRect(Hwnd(), nullptr, FALSE);
        return;
    }
    WindowPeer::Apply(aspect);
}

void SurfacePeer::Paint() {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(Hwnd(), &ps);
    const Rect area{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
    back_.Reserve({control_.Width(), control_.Height()});
    if (!area.Empty() && back_.Dc()) {
        Win32Canvas canvas(back_, context_.fonts);
        canvas.SetViewport({0, 0}, area);
        control_.PaintSurface(canvas, area);
        BitBlt(dc, area.left, area.top, area.Width(), area.Height(), back_.Dc(), area.left, area.top,
               SRCCOPY);
    }
    EndPaint(Hwnd(), &ps);
}

bool SurfacePeer::Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_PAINT:
            Paint();
            result = 0;
            return true;
        case WM_ERASEBKGND:
            result = 1;  // the model paints every pixel
            return true;
        default:
            result = 0;
            return ForwardMouse(message, wParam, lParam);
    }
}

}  // namespace tk::win32
