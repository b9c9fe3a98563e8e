#include "toolkit/win32/win32_screen.h"

#include "toolkit/win32/win32_api.h"
#include "toolkit/win32/win32_dib.h"

namespace tk::win32 {

Size PrimaryScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

int PrimaryScreenPixelsPerInch() {
    const HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi;
}

Bitmap GrabScreen(const Rect& area) {
    Bitmap copy(area.Width(), area.Height(), kBlack);
    const Size screenSize = PrimaryScreenSize();
    const Rect visible = area.Intersect({0, 0, screenSize.width, screenSize.height});
    if (visible.Empty()) return copy;
    Dib dib;
    dib.Reserve({visible.Width(), visible.Height()});
    if (!dib.Dc()) return copy;
    const HWND desktop = GetDesktopWindow();
    const HDC screen = GetWindowDC(desktop);
    StretchBlt(dib.Dc(), 0, 0, visible.Width(), visible.Height(), screen, visible.left, visible.top,
               visible.Width(), visible.Height(), SRCCOPY);
    ReleaseDC(desktop, screen);
    GdiFlush();
    for (int y = 0; y < visible.Height(); ++y) {
        const std::uint32_t* row = dib.Row(y);
        for (int x = 0; x < visible.Width(); ++x)
            copy.SetPixel(visible.left - area.left + x, visible.top - area.top + y, FromDibPixel(row[x]));
    }
    return copy;
}

}  // namespace tk::win32
