#include "toolkit/win32/win32_menu.h"

#include <vector>

#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

// Command ids start above 0, which TrackPopupMenu returns for no choice.
constexpr UINT kFirstCommand = 1;

// Adds the entries of `parent`; each command's id is its index in `commands` plus kFirstCommand.
void AddEntries(HMENU menu, const MenuItem& parent, std::vector<MenuItem*>& commands) {
    for (MenuItem* item : parent.Items()) {
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring caption = Widen(item->Caption());
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID;
        info.fType = MFT_STRING | (item->RadioItem() ? MFT_RADIOCHECK : 0);
        info.fState = item->Checked() ? MFS_CHECKED : MFS_UNCHECKED;
        info.dwTypeData = caption.data();
        if (!item->Items().empty()) {
            const HMENU sub = CreatePopupMenu();
            AddEntries(sub, *item, commands);
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = sub;
        } else {
            commands.push_back(item);
            info.wID = kFirstCommand + static_cast<UINT>(commands.size() - 1);
        }
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
    }
}

}  // namespace

MenuItem* TrackPopup(const PopupMenu& menu, Point screen, HWND owner) {
    const HMENU popup = CreatePopupMenu();
    std::vector<MenuItem*> commands;
    AddEntries(popup, menu.Items, commands);
    // A menu of a window that is not in the foreground would not close when clicked outside.
    SetForegroundWindow(owner);
    const auto chosen = static_cast<UINT>(TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, owner, nullptr));
    DestroyMenu(popup);
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen < kFirstCommand || chosen - kFirstCommand >= commands.size()) return nullptr;
    return commands[chosen - kFirstCommand];
}

}  // namespace tk::win32
