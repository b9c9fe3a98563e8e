#include <string>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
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

}  // namespace

}  // namespace tk::win32_test
