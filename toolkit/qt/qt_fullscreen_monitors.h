#pragma once

class QWidget;

namespace tk::qt {

// Asks the window manager to lay the full-screen `window` over every monitor: it covers one otherwise.
void SpreadOverMonitors(const QWidget& window);

// Whether a full-screen window covers the whole desktop: one monitor, or a window manager that lays it over
// several (wlroots' does not, sway's full-screen window covers one output).
[[nodiscard]] bool FullScreenCoversDesktop();

}  // namespace tk::qt
