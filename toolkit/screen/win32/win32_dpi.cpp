/*
 * Answers questions about monitors, windows and frames with the per-monitor functions, falling
 * back where one is missing or fails. The function pointers are looked up together at the first
 * such question and shared by the later ones. Monitor and window queries fall back to SystemDpi,
 * the frame calculation to the plain AdjustWindowRectEx, which takes no resolution.
 */
#include "toolkit/screen/win32/win32_dpi.h"

namespace tk::win32 {

namespace {

// MDT_EFFECTIVE_DPI of shellscalingapi.h: the resolution the desktop's scale setting gives.
constexpr int kEffectiveDpi = 0;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Null for a module that did not load as well as for a name it does not export, so callers test
// one pointer.
template <class Function>
Function Lookup(HMODULE module, const char* name) {
    // Through void*: a FARPROC is no function type of ours.
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

struct DpiFunctions {
    GetDpiForWindowFunction forWindow = nullptr;
    GetDpiForMonitorFunction forMonitor = nullptr;
    AdjustWindowRectExForDpiFunction adjust = nullptr;
};

const DpiFunctions& Functions() {
    // Filled once, at the first call; shcore is not freed, which keeps its pointer valid.
    static const DpiFunctions functions = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        // From the system folder only, never from beside the program or the working folder.
        const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return DpiFunctions{Lookup<GetDpiForWindowFunction>(user32, "GetDpiForWindow"),
                            Lookup<GetDpiForMonitorFunction>(shcore, "GetDpiForMonitor"),
                            Lookup<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi")};
    }();
    return functions;
}

}  // namespace

int SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int MonitorDpi(HMONITOR monitor) {
    UINT x = 0;
    UINT y = 0;
    if (const auto forMonitor = Functions().forMonitor;
        forMonitor && monitor && SUCCEEDED(forMonitor(monitor, kEffectiveDpi, &x, &y)) && x > 0)
        return static_cast<int>(x);
    return SystemDpi();
}

int WindowDpi(HWND window) {
    const auto forWindow = Functions().forWindow;
    // GetDpiForWindow gives 0 for an invalid window, which leads to the system's value too.
    const UINT dpi = forWindow && window ? forWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

RECT WindowRectAround(RECT client, DWORD style, DWORD exStyle, int dpi) {
    RECT r = client;
    const auto adjust = Functions().adjust;
    if (!adjust || !adjust(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        // Starts again from `client`, as the failed call may have changed `r`.
        r = client;
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    }
    return r;
}

}  // namespace tk::win32
