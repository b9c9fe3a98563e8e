#include <string>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/scroll_bar.h"

namespace tk::win32_test {

namespace {

// Created in another order than their tab order, so the system's own z-order would differ.
class FocusForm final : public Form {
public:
    FocusForm() {
        SetBounds(80, 80, 300, 140);
        Code.SetParent(this);
        Code.SetBounds(10, 10, 120, 21);
        Code.SetText("#123456");
        Code.SetTabOrder(1);
        Notes.SetParent(this);
        Notes.SetBounds(10, 40, 200, 60);
        Notes.SetText("notes");
        Notes.SetTabOrder(2);
        Bar.SetParent(this);
        Bar.SetBounds(10, 110, 126, 12);
        Bar.SetRange(0, 255);
        Bar.SetSteps(1, 5);
        Bar.SetTabOrder(0);
        Bar.OnChange = [this] { ++changes; };
    }
    Edit Code;
    Memo Notes;
    ScrollBar Bar;
    int changes = 0;
};

class FocusTest : public Win32Test {
protected:
    void SetUp() override {
        form_ = &Make<FocusForm>();
        form_->Show();
        ASSERT_TRUE(WaitUntil([&] { return GetActiveWindow() == HwndOf(*form_); }));
    }

    static void Key(HWND hwnd, WPARAM key) {
        SendMessageW(hwnd, WM_KEYDOWN, key, 1);
        SendMessageW(hwnd, WM_KEYUP, key, 1);
    }

    FocusForm* form_ = nullptr;
};

TEST_F(FocusTest, TheFocusStartsAtTabOrderZeroAndTabFollowsTheTabOrder) {
    EXPECT_TRUE(WaitUntil([&] { return GetFocus() == HwndOf(form_->Bar); }));
    const WinControl* order[] = {&form_->Code, &form_->Notes, &form_->Bar};
    for (const WinControl* next : order) {
        Key(GetFocus(), VK_TAB);
        EXPECT_EQ(GetFocus(), HwndOf(*next));
        EXPECT_EQ(form_->ActiveControl(), next);
    }
}

TEST_F(FocusTest, TabIntoTheEditSelectsItsTextAndAClickDoesNot) {
    Key(HwndOf(form_->Bar), VK_TAB);
    DWORD start = 1;
    DWORD end = 0;
    SendMessageW(HwndOf(form_->Code), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 7u);

    form_->Bar.SetFocus();
    form_->Code.SetSelection(2, 0);
    SendMessageW(HwndOf(form_->Code), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(HwndOf(form_->Code), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(form_->ActiveControl(), &form_->Code);
    EXPECT_EQ(form_->Code.SelLength(), 0);
}

TEST_F(FocusTest, TabInTheMemoMovesTheFocusAndTypesNoTab) {
    form_->Notes.SetFocus();
    ASSERT_EQ(GetFocus(), HwndOf(form_->Notes));
    Key(HwndOf(form_->Notes), VK_TAB);
    SendMessageW(HwndOf(form_->Notes), WM_CHAR, L'\t', 1);
    EXPECT_EQ(form_->Notes.Text(), "notes");
    EXPECT_EQ(GetFocus(), HwndOf(form_->Bar));
}

TEST_F(FocusTest, TheBarsKeysAreTheModelsAndRunTheChangeHandlerOnce) {
    const HWND bar = HwndOf(form_->Bar);
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == bar; }));
    struct Case {
        WPARAM key;
        int position;
    };
    const Case cases[] = {{VK_RIGHT, 1},   {VK_NEXT, 6},   {VK_END, 255},
                          {VK_PRIOR, 250}, {VK_LEFT, 249}, {VK_HOME, 0}};
    int changes = form_->changes;
    for (const Case& c : cases) {
        Key(bar, c.key);
        EXPECT_EQ(form_->Bar.Position(), c.position) << c.key;
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.position) << c.key;
        EXPECT_EQ(form_->changes, ++changes) << c.key;
    }
}

}  // namespace

}  // namespace tk::win32_test
