#include "toolkit/win32/win32_text_box_menu.h"

#include "toolkit/win32/win32_menu.h"

namespace tk::win32 {

namespace {

// Far above our own command ids, which count from one.
enum StandardCommand : UINT { kUndo = 0x7F00, kCut, kCopy, kPaste, kDelete, kSelectAll };

void AppendCommand(HMENU menu, UINT id, const wchar_t* caption, bool enabled) {
    AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, caption);
}

void AppendStandard(HMENU menu, HWND box) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = end > start;
    const bool writable = (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) == 0;
    AppendCommand(menu, kUndo, L"&Undo", writable && SendMessageW(box, EM_CANUNDO, 0, 0) != 0);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendCommand(menu, kCut, L"Cu&t", writable && selected);
    AppendCommand(menu, kCopy, L"&Copy", selected);
    AppendCommand(menu, kPaste, L"&Paste", writable && IsClipboardFormatAvailable(CF_UNICODETEXT));
    AppendCommand(menu, kDelete, L"&Delete", writable && selected);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendCommand(menu, kSelectAll, L"Select &All", GetWindowTextLengthW(box) > 0);
}

void RunStandard(HWND box, UINT id) {
    switch (id) {
        case kUndo:
            SendMessageW(box, WM_UNDO, 0, 0);
            break;
        case kCut:
            SendMessageW(box, WM_CUT, 0, 0);
            break;
        case kCopy:
            SendMessageW(box, WM_COPY, 0, 0);
            break;
        case kPaste:
            SendMessageW(box, WM_PASTE, 0, 0);
            break;
        case kDelete:
            SendMessageW(box, WM_CLEAR, 0, 0);
            break;
        case kSelectAll:
            SendMessageW(box, EM_SETSEL, 0, -1);
            break;
        default:
            break;
    }
}

}  // namespace

MenuItem* TrackTextBoxMenu(HWND box, const PopupMenu& extra, Point screen) {
    if (GetFocus() != box) SetFocus(box);
    const HMENU popup = CreatePopupMenu();
    AppendStandard(popup, box);
    MenuEntries entries;
    if (!extra.Items.Items().empty()) {
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        AppendEntries(popup, extra.Items, entries);
    }
    const UINT chosen = TrackCommand(popup, screen, GetAncestor(box, GA_ROOT));
    DestroyMenu(popup);
    if (chosen >= kUndo && chosen <= kSelectAll) {
        RunStandard(box, chosen);
        return nullptr;
    }
    return CommandItem(chosen, entries);
}

Point ContextMenuPoint(HWND box, LPARAM lParam) {
    const auto x = static_cast<short>(LOWORD(lParam));
    const auto y = static_cast<short>(HIWORD(lParam));
    if (x != -1 || y != -1) return {x, y};
    POINT corner{0, 0};
    ClientToScreen(box, &corner);
    return {corner.x, corner.y};
}

}  // namespace tk::win32
