#pragma once

#include <QPoint>

#include "toolkit/controls/menu.h"

class QMenu;

namespace tk::qt {

// Shows `menu` at the screen point `at` until the user chooses or dismisses it; returns the
// chosen item, or nullptr.
[[nodiscard]] MenuItem* ExecPopup(const PopupMenu& menu, QPoint at);

// Shows `standard` (a widget's own context menu) with the entries of `extra` after a separator, as
// ExecPopup does; returns our chosen item, or nullptr for none or for one of the standard actions.
[[nodiscard]] MenuItem* ExecWithEntries(QMenu& standard, const PopupMenu& extra, QPoint at);

}  // namespace tk::qt
