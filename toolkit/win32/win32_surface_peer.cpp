#include "toolkit/win32/win32_surface_peer.h"

#include "toolkit/screen/window_scale.h"
#include "toolkit/win32/win32_canvas.h"

namespace tk::win32 {

SurfacePeer::SurfacePeer(WinControl& control, PeerContext context, HWND parent)
    : WindowPeer(control, context) {
    const Rect b = ScaledRect(control.BoundsRect(), Ratio());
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
    const Rect pixels{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
    RECT client{};
    GetClientRect(Hwnd(), &client);
    back_.Reserve({client.right, client.bottom});
    if (!pixels.Empty() && back_.Dc()) {
        // The model paints the logical pixels that hold the pixels to paint.
        const Rect area = LogicalAreaOf(pixels, Ratio());
        Win32Canvas canvas(back_, context_.fonts, Ratio());
        canvas.SetViewport({0, 0}, area);
        control_.PaintSurface(canvas, area);
        BitBlt(dc, pixels.left, pixels.top, pixels.Width(), pixels.Height(), back_.Dc(), pixels.left,
               pixels.top, SRCCOPY);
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
