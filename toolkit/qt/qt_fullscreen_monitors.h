#pragma once

class QWidget;

namespace tk::qt {

// Asks the window manager to lay the full-screen `window` over every monitor: it covers one otherwise.
void SpreadOverMonitors(const QWidget& window);

}  // namespace tk::qt
