#include "toolkit/win32/win32_menu.h"

#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

// Command ids start above 0, which TrackPopupMenu returns for no choice.
constexpr UINT kFirstCommand = 1;

}  // namespace

void AppendEntries(HMENU menu, const MenuItem& parent, std::vector<MenuItem*>& commands) {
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
        info.fState = (item->Checked() ? MFS_CHECKED : MFS_UNCHECKED) | (item->Enabled() ? 0 : MFS_DISABLED);
        info.dwTypeData = caption.data();
        if (!item->Items().empty()) {
            const HMENU sub = CreatePopupMenu();
            AppendEntries(sub, *item, commands);
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = sub;
        } else {
            commands.push_back(item);
            info.wID = kFirstCommand + static_cast<UINT>(commands.size() - 1);
        }
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
    }
}

UINT TrackCommand(HMENU popup, Point screen, HWND owner) {
    // A menu of a window that is not in the foreground would not close when clicked outside.
    SetForegroundWindow(owner);
    const auto chosen = static_cast<UINT>(TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    return chosen;
}

MenuItem* CommandItem(UINT id, const std::vector<MenuItem*>& commands) {
    if (id < kFirstCommand || id - kFirstCommand >= commands.size()) return nullptr;
    return commands[id - kFirstCommand];
}

MenuItem* TrackPopup(const PopupMenu& menu, Point screen, HWND owner) {
    const HMENU popup = CreatePopupMenu();
    std::vector<MenuItem*> commands;
    AppendEntries(popup, menu.Items, commands);
    const UINT chosen = TrackCommand(popup, screen, owner);
    DestroyMenu(popup);
    return CommandItem(chosen, commands);
}

}  // namespace tk::win32
