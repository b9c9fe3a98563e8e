#pragma once

#include <vector>

class QWidget;

namespace tk::qt {

// Puts the shown top-level `window` just below the lowest of the shown top-level windows `above`;
// where no window manager runs, those first go above every other program's windows too, as staying
// on top asks. Only where the window is the program's own to stack (no window manager runs, or the
// window bypasses it); elsewhere the window manager keeps the layers it was told. Only on X11.
void PlaceBelow(const QWidget& window, const std::vector<const QWidget*>& above);

}  // namespace tk::qt
