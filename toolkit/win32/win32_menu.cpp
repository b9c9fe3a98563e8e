#include "toolkit/win32/win32_menu.h"

#include <cstdint>

#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

// Command ids start above 0, which TrackPopupMenu returns for no choice.
constexpr UINT kFirstCommand = 1;

// A menu-check-sized square of `colour` in a black outline.
[[nodiscard]] HBITMAP SwatchPicture(ColourValue colour) {
    const int width = GetSystemMetrics(SM_CXMENUCHECK);
    const int height = GetSystemMetrics(SM_CYMENUCHECK);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!picture || !bits) return picture;
    // 0xAARRGGBB, opaque: menus take a 32-bit picture's alpha.
    constexpr std::uint32_t kOpaque = 0xFF000000;
    const std::uint32_t fill = kOpaque | static_cast<std::uint32_t>(RedOf(colour)) << 16 |
                               static_cast<std::uint32_t>(GreenOf(colour)) << 8 |
                               static_cast<std::uint32_t>(BlueOf(colour));
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            pixels[y * width + x] = edge ? kOpaque : fill;
        }
    return picture;
}

}  // namespace

MenuEntries::~MenuEntries() {
    for (HBITMAP picture : swatches) DeleteObject(picture);
}

void AppendEntries(HMENU menu, const MenuItem& parent, MenuEntries& entries) {
    std::vector<MenuItem*>& commands = entries.commands;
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
        if (item->Swatch()) {
            if (const HBITMAP picture = SwatchPicture(*item->Swatch())) {
                entries.swatches.push_back(picture);
                info.fMask |= MIIM_BITMAP;
                info.hbmpItem = picture;
            }
        }
        if (!item->Items().empty()) {
            const HMENU sub = CreatePopupMenu();
            AppendEntries(sub, *item, entries);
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

MenuItem* CommandItem(UINT id, const MenuEntries& entries) {
    if (id < kFirstCommand || id - kFirstCommand >= entries.commands.size()) return nullptr;
    return entries.commands[id - kFirstCommand];
}

MenuItem* TrackPopup(const PopupMenu& menu, Point screen, HWND owner) {
    const HMENU popup = CreatePopupMenu();
    MenuEntries entries;
    AppendEntries(popup, menu.Items, entries);
    const UINT chosen = TrackCommand(popup, screen, owner);
    DestroyMenu(popup);
    return CommandItem(chosen, entries);
}

}  // namespace tk::win32
