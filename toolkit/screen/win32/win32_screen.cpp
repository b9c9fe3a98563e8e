/*
 * Asks the system for the monitors, the pointer and the pixels at every call, keeping no state in
 * between. A read clips the wanted rectangle to the monitors' bounding box, blits that part into a
 * temporary DIB and converts it into a bitmap of the full wanted size. A snapshot is the same
 * read, since the bitmap returned is already a copy.
 */
#include "toolkit/screen/win32/win32_screen.h"

#include "toolkit/screen/desktop.h"
#include "toolkit/screen/win32/win32_api.h"
#include "toolkit/screen/win32/win32_dib.h"
#include "toolkit/screen/win32/win32_dpi.h"
#include "toolkit/screen/window_scale.h"

namespace tk::win32 {

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // TRUE skips this monitor and goes on; FALSE would end the enumeration.
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(found);
    // The process is aware of each monitor's resolution: the monitor's pixels are the screen's own,
    // and its scale is what the program draws its windows there at.
    const Monitor m{{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom},
                    RatioOfDpi(MonitorDpi(monitor))};
    // The primary comes first in whatever order the system lists them.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), m);
    else
        monitors.push_back(m);
    return TRUE;
}

class Win32ScreenSource final : public ScreenSource {
public:
    std::vector<Monitor> Monitors() override {
        std::vector<Monitor> monitors;
        EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
        // Callers get at least one monitor, even when the enumeration yields none.
        if (monitors.empty())
            monitors.push_back({{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                                RatioOfDpi(SystemDpi())});
        return monitors;
    }

    Point PointerPixel() override {
        POINT at{};
        GetCursorPos(&at);
        return {at.x, at.y};
    }

    Bitmap Snapshot(const Rect& pixels) override { return Read(pixels); }

    Bitmap Read(const Rect& pixels) override {
        Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
        const std::vector<Monitor> monitors = Monitors();
        const Rect visible = pixels.Intersect(BoundingBox(monitors));
        if (visible.Empty()) return copy;
        Dib dib;
        dib.Reserve({visible.Width(), visible.Height()});
        if (!dib.Dc()) return copy;
        // The screen's context spans the virtual screen, in its coordinates.
        const HDC screen = GetDC(nullptr);
        BitBlt(dib.Dc(), 0, 0, visible.Width(), visible.Height(), screen, visible.left, visible.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        // GDI may still hold the blit in its batch; the rows can be read only once it is flushed.
        GdiFlush();
        for (int y = 0; y < visible.Height(); ++y) {
            const std::uint32_t* row = dib.Row(y);
            // With pixels.left -50 and visible.left 0, DIB column 0 lands in column 50.
            ColourValue* out = copy.Row(visible.top - pixels.top + y) + (visible.left - pixels.left);
            for (int x = 0; x < visible.Width(); ++x) out[x] = FromDibPixel(row[x]);
        }
        // The bounding box also spans gaps beside monitors of unequal size, whose blitted pixels
        // must not show.
        BlackenUncovered(copy, pixels, monitors);
        return copy;
    }
};

}  // namespace

std::unique_ptr<ScreenSource> MakeScreenSource() { return std::make_unique<Win32ScreenSource>(); }

}  // namespace tk::win32
