#include <string>
#include <vector>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/menu.h"
#include "toolkit/controls/panel.h"
#include "toolkit/win32/win32_edit_peer.h"

namespace tk::win32_test {

namespace {

class TextForm final : public Form {
public:
    TextForm() {
        SetBounds(60, 60, 300, 120);
        Code.SetParent(this);
        Code.SetBounds(10, 10, 120, 21);
        Code.SetUpperCase(true);
        Notes.SetParent(this);
        Notes.SetBounds(10, 40, 200, 70);
    }
    Edit Code;
    Memo Notes;
};

[[nodiscard]] std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

class EditMemoTest : public Win32Test {
protected:
    void SetUp() override {
        form_ = &Make<TextForm>();
        form_->Show();
        code_ = HwndOf(form_->Code);
        notes_ = HwndOf(form_->Notes);
        ASSERT_NE(code_, nullptr);
        ASSERT_NE(notes_, nullptr);
    }

    TextForm* form_ = nullptr;
    HWND code_ = nullptr;
    HWND notes_ = nullptr;
};

TEST_F(EditMemoTest, AnUpperCaseEditIsAnUpperCaseEditControl) {
    wchar_t name[16] = {};
    GetClassNameW(code_, name, 16);
    EXPECT_STREQ(name, L"Edit");
    EXPECT_TRUE(GetWindowLongW(code_, GWL_STYLE) & ES_UPPERCASE);
    form_->Code.SetUpperCase(false);
    EXPECT_FALSE(GetWindowLongW(code_, GWL_STYLE) & ES_UPPERCASE);
}

TEST_F(EditMemoTest, TextTheUserEntersReachesTheModelUpperCased) {
    SetWindowTextW(code_, L"#ab12cd");  // as typing changes it: EN_CHANGE follows
    EXPECT_EQ(form_->Code.Text(), "#AB12CD");
    EXPECT_EQ(TextOf(code_), L"#AB12CD");
}

TEST_F(EditMemoTest, TheModelsTextAndSelectionShowInTheEdit) {
    form_->Code.SetText(
        "#\xC3\xA9"
        "0A0B");  // the é takes two bytes and one UTF-16 unit
    EXPECT_EQ(TextOf(code_), L"#\u00C90A0B");
    form_->Code.SetSelection(1, 4);  // the é and "0A"
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(code_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);
}

TEST(Utf16Length, CountsTheUtf16UnitsOfAUtf8Prefix) {
    struct Case {
        const char* text;
        int bytes;
        int expected;
    };
    const Case cases[] = {
        {"abc", 2, 2},
        {"\xC3\xA9x", 2, 1},          // a two-byte letter is one unit
        {"\xF0\x9F\x8E\xA8x", 4, 2},  // a letter beyond the basic plane is two
        {"abc", 10, 3},               // past the end: the whole text
        {"abc", -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32::Utf16Length(c.text, c.bytes), c.expected) << c.text << " " << c.bytes;
}

TEST_F(EditMemoTest, TheMemoShowsLinesAsTheEditControlWantsThemAndGivesThemBackPlain) {
    form_->Notes.SetText("first\nsecond");
    EXPECT_EQ(TextOf(notes_), L"first\r\nsecond");
    EXPECT_TRUE(GetWindowLongW(notes_, GWL_STYLE) & ES_MULTILINE);
    // Typing: the whole text selected, then replaced.
    SendMessageW(notes_, EM_SETSEL, 0, -1);
    for (wchar_t typed : std::wstring(L"a\rb")) SendMessageW(notes_, WM_CHAR, typed, 1);
    EXPECT_EQ(TextOf(notes_), L"a\r\nb");
    EXPECT_EQ(form_->Notes.Text(), "a\nb");
}

TEST_F(EditMemoTest, APasteFillsTheMemoUpToItsLimit) {
    form_->Notes.SetText("Test text");
    App().Clipboard().SetText(std::string(3 << 20, 'a'));
    SendMessageW(notes_, EM_SETSEL, 9, 9);
    SendMessageW(notes_, WM_PASTE, 0, 0);
    EXPECT_EQ(form_->Notes.Text(), "Test text" + std::string(kMemoPasteLimit - 9, 'a'));
}

TEST_F(EditMemoTest, ReturnInAnEditReachesItsKeyHandlerAndTypesNothing) {
    std::vector<int> keys;
    form_->Code.OnKeyDown = [&keys](int key, ShiftState) { keys.push_back(key); };
    SetFocus(code_);
    SetWindowTextW(code_, L"#12");
    SendMessageW(code_, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(code_, WM_CHAR, L'\r', 1);
    EXPECT_EQ(keys, std::vector<int>{vk::Return});
    EXPECT_EQ(TextOf(code_), L"#12");
}

// The captions of the open context menu, read while it shows and then closed without a choice, and
// whether the first entry of its submenus shows a picture.
std::vector<std::wstring> MenuCaptions;
bool SubmenuPicture = false;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND shown = FindWindowW(L"#32768", nullptr);
    if (!shown) return;
    KillTimer(nullptr, timer);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(shown, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t caption[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
        MenuCaptions.emplace_back(caption);
        if (const HMENU sub = GetSubMenu(menu, i)) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_BITMAP;
            SubmenuPicture = GetMenuItemInfoW(sub, 0, TRUE, &info) && info.hbmpItem != nullptr;
        }
    }
    EndMenu();
}

TEST_F(EditMemoTest, TheContextMenusOfTextBoxesAreTheStandardOnesFollowedByTheirOwnEntries) {
    PopupMenu extra;
    MenuItem recent("Recent colours");
    MenuItem entry("#663399");
    entry.SetSwatch(Rgb(0x66, 0x33, 0x99));
    MenuItem copyAs("Copy as");
    extra.Items.Add(recent);
    recent.Add(entry);
    extra.Items.Add(copyAs);
    form_->Code.SetExtraMenu(&extra);
    form_->Notes.SetExtraMenu(&extra);
    bool chosen = false;
    copyAs.OnClick = [&chosen] { chosen = true; };
    for (HWND box : {code_, notes_}) {
        MenuCaptions.clear();
        SubmenuPicture = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &ReadOpenMenu);
        RECT bounds{};
        GetWindowRect(box, &bounds);
        SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box),
                     MAKELPARAM(bounds.left + 5, bounds.top + 5));
        KillTimer(nullptr, timer);
        EXPECT_EQ(MenuCaptions,
                  (std::vector<std::wstring>{L"&Undo", L"", L"Cu&t", L"&Copy", L"&Paste", L"&Delete", L"",
                                             L"Select &All", L"", L"Recent colours", L"Copy as"}));
        EXPECT_TRUE(SubmenuPicture);
    }
    EXPECT_FALSE(chosen);
}

}  // namespace

}  // namespace tk::win32_test
