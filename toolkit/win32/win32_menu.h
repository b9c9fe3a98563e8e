#pragma once

#include "toolkit/controls/menu.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// Shows `menu` at `screen` with TrackPopupMenu and returns the chosen item once it has closed,
// or nullptr when nothing was chosen.
[[nodiscard]] MenuItem* TrackPopup(const PopupMenu& menu, Point screen, HWND owner);

}  // namespace tk::win32
