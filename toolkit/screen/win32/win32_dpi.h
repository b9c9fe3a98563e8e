#pragma once

#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// The resolutions of monitors and windows. The per-monitor functions are looked up at run time
// (GetDpiForWindow and AdjustWindowRectExForDpi since Windows 10, GetDpiForMonitor in shcore since
// 8.1): where they are missing, as on older Windows, every monitor and window has the system's one
// resolution.

// The system's resolution, which windows of a program aware of it only are drawn at.
[[nodiscard]] int SystemDpi();
[[nodiscard]] int MonitorDpi(HMONITOR monitor);
// The resolution the system gives the window, which it draws the window's frame at.
[[nodiscard]] int WindowDpi(HWND window);
// The window rectangle around the client rectangle `client`, with the frame drawn at `dpi`.
[[nodiscard]] RECT WindowRectAround(RECT client, DWORD style, DWORD exStyle, int dpi);

}  // namespace tk::win32
