#pragma once

#include <QPoint>

#include "toolkit/controls/menu.h"

namespace tk::qt {

// Shows `menu` at the screen point `at` until the user chooses or dismisses it; returns the
// chosen item, or nullptr.
[[nodiscard]] MenuItem* ExecPopup(const PopupMenu& menu, QPoint at);

}  // namespace tk::qt
