#include "toolkit/win32/win32_edit_peer.h"

#include <algorithm>

#include "toolkit/controls/form.h"
#include "toolkit/controls/menu.h"
#include "toolkit/dispatch.h"
#include "toolkit/screen/window_scale.h"
#include "toolkit/win32/win32_fonts.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_text_box_menu.h"

namespace tk::win32 {

int Utf16Length(std::string_view text, int bytes) {
    const auto end = static_cast<std::size_t>(std::clamp(bytes, 0, static_cast<int>(text.size())));
    return static_cast<int>(Widen(text.substr(0, end)).size());
}

EditPeer::EditPeer(Edit& edit, PeerContext context, HWND parent) : WindowPeer(edit, context), edit_(edit) {
    const Rect b = ScaledRect(edit.BoundsRect(), Ratio());
    const DWORD style =
        WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL | (edit.UpperCase() ? ES_UPPERCASE : 0);
    Attach(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", nullptr, style, b.left, b.top, b.Width(), b.Height(),
                           parent, nullptr, context.instance, nullptr),
           true);
    PushAll();
}

EditPeer::~EditPeer() {
    if (ground_) DeleteObject(ground_);
}

void EditPeer::Apply(Aspect aspect) {
    switch (aspect) {
        case Aspect::Text:
            ApplyText();
            break;
        case Aspect::Selection:
            ApplySelection();
            break;
        case Aspect::Colour:
            ApplyColour();
            break;
        case Aspect::Font:
            SendMessageW(Hwnd(), WM_SETFONT,
                         reinterpret_cast<WPARAM>(context_.fonts.Get(edit_.GetFont(), Ratio())), TRUE);
            ApplyColour();
            break;
        case Aspect::Style: {
            const LONG style = GetWindowLongW(Hwnd(), GWL_STYLE);
            SetWindowLongW(Hwnd(), GWL_STYLE,
                           edit_.UpperCase() ? style | ES_UPPERCASE : style & ~ES_UPPERCASE);
            break;
        }
        default:
            WindowPeer::Apply(aspect);
            break;
    }
}

void EditPeer::ApplyText() {
    const std::wstring text = Widen(edit_.Text());
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(Hwnd())) + 1, L'\0');
    shown.resize(
        static_cast<std::size_t>(GetWindowTextW(Hwnd(), shown.data(), static_cast<int>(shown.size()))));
    if (shown == text) return;
    // Upper-casing what the user just typed must not move the caret away from the typing.
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool caseOnly = shown.size() == text.size() &&
                          CompareStringOrdinal(shown.c_str(), -1, text.c_str(), -1, TRUE) == CSTR_EQUAL;
    pushing_ = true;
    SetWindowTextW(Hwnd(), text.c_str());
    pushing_ = false;
    if (caseOnly) SendMessageW(Hwnd(), EM_SETSEL, start, end);
}

void EditPeer::ApplySelection() {
    const std::string& text = edit_.Text();
    const int start = Utf16Length(text, edit_.SelStart());
    const int end = Utf16Length(text, edit_.SelStart() + edit_.SelLength());
    SendMessageW(Hwnd(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void EditPeer::ApplyColour() {
    if (ground_) DeleteObject(ground_);
    ground_ = CreateSolidBrush(edit_.Colour());
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool EditPeer::Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, edit_.GetFont().colour);
        SetBkColor(dc, edit_.Colour());
        result = reinterpret_cast<LRESULT>(ground_);
        return true;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE || pushing_) return false;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Hwnd())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Hwnd(), text.data(), static_cast<int>(text.size()))));
    EditTyped(edit_, Narrow(text));
    result = 0;
    return true;
}

bool EditPeer::Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_CONTEXTMENU && edit_.ExtraMenu()) {
        // The choice runs after the menu has closed, as the model expects.
        if (MenuItem* item = TrackTextBoxMenu(Hwnd(), *edit_.ExtraMenu(), ContextMenuPoint(Hwnd(), lParam)))
            MenuChosen(*item);
        result = 0;
        return true;
    }
    // Return, which a one-line edit has no use of, goes to the model; its character would beep.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        if (Form* form = edit_.OwnerForm()) KeyDown(*form, vk::Return, KeyShift());
        result = 0;
        return true;
    }
    if (message == WM_CHAR && wParam == L'\r') {
        result = 0;
        return true;
    }
    return false;
}

}  // namespace tk::win32
