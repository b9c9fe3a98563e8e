#pragma once

#include "toolkit/controls/menu.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// The system's own edit menu cannot take entries, so a text box's context menu is built here: Undo,
// Cut, Copy, Paste, Delete and Select All, sent to the EDIT `box` as its messages, then the entries of
// `extra`. Returns our chosen item once the menu has closed, or nullptr.
[[nodiscard]] MenuItem* TrackTextBoxMenu(HWND box, const PopupMenu& extra, Point screen);

// Where a WM_CONTEXTMENU's menu opens: its point, or the box's top-left corner when the keyboard
// asked (the point is then -1, -1).
[[nodiscard]] Point ContextMenuPoint(HWND box, LPARAM lParam);

}  // namespace tk::win32
