#pragma once

#include <vector>

#include "toolkit/controls/menu.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// Shows `menu` at `screen` with TrackPopupMenu and returns the chosen item once it has closed,
// or nullptr when nothing was chosen.
[[nodiscard]] MenuItem* TrackPopup(const PopupMenu& menu, Point screen, HWND owner);

// What a menu being shown holds of ours: its commands, and the swatch pictures it shows, freed with it.
struct MenuEntries {
    MenuEntries() = default;
    MenuEntries(const MenuEntries&) = delete;
    MenuEntries& operator=(const MenuEntries&) = delete;
    ~MenuEntries();

    std::vector<MenuItem*> commands;
    std::vector<HBITMAP> swatches;
};

// Appends the entries of `parent` to `menu`; each command's id is its index in `entries.commands`
// plus one, so ids up to the number of commands are ours.
void AppendEntries(HMENU menu, const MenuItem& parent, MenuEntries& entries);

// Shows `popup` at `screen` for `owner` until it closes; the chosen command's id, 0 for none.
[[nodiscard]] UINT TrackCommand(HMENU popup, Point screen, HWND owner);

// The item of our command `id`, or nullptr for an id that is not one of ours.
[[nodiscard]] MenuItem* CommandItem(UINT id, const MenuEntries& entries);

}  // namespace tk::win32
