#include "toolkit/controls/scroll_bar.h"

#include <vector>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/panel.h"

namespace tk::win32_test {

namespace {

class BarForm final : public Form {
public:
    BarForm() {
        SetBounds(40, 40, 300, 60);
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 300, 60);
        Bar.SetParent(&Panel1);
        Bar.SetBounds(10, 10, 256, 17);
        Bar.SetRange(0, 255);
        Bar.SetSteps(1, 16);
        Bar.OnChange = [this] { changes.push_back(Bar.Position()); };
    }

    Panel Panel1;
    ScrollBar Bar;
    std::vector<int> changes;
};

class ScrollBarTest : public Win32Test {
protected:
    void SetUp() override {
        form_ = &Make<BarForm>();
        form_->Show();
        bar_ = HwndOf(form_->Bar);
        ASSERT_NE(bar_, nullptr);
    }

    // What the user's action on the bar sends to its parent.
    void Scroll(WORD code) const {
        SendMessageW(GetParent(bar_), WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar_));
    }
    [[nodiscard]] int ShownPosition() const { return GetScrollPos(bar_, SB_CTL); }

    BarForm* form_ = nullptr;
    HWND bar_ = nullptr;
};

TEST_F(ScrollBarTest, TheControlStartsAsTheModelHasIt) {
    wchar_t name[32] = {};
    GetClassNameW(bar_, name, 32);
    EXPECT_STREQ(name, L"ScrollBar");
    int min = -1;
    int max = -1;
    GetScrollRange(bar_, SB_CTL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 255);
    RECT r{};
    GetWindowRect(bar_, &r);
    EXPECT_EQ(r.right - r.left, 256);
    EXPECT_EQ(r.bottom - r.top, 17);
}

TEST_F(ScrollBarTest, EachUserScrollRunsOnChangeOnceWithTheNewPosition) {
    struct Case {
        WORD code;
        int expected;
    };
    const Case cases[] = {
        {SB_LINERIGHT, 1}, {SB_PAGERIGHT, 17}, {SB_LINELEFT, 16},
        {SB_RIGHT, 255},   {SB_PAGELEFT, 239}, {SB_LEFT, 0},
    };
    std::vector<int> expected;
    for (const Case& c : cases) {
        Scroll(c.code);
        expected.push_back(c.expected);
        EXPECT_EQ(form_->Bar.Position(), c.expected) << "code " << c.code;
        EXPECT_EQ(ShownPosition(), c.expected) << "code " << c.code;
    }
    EXPECT_EQ(form_->changes, expected);
}

TEST_F(ScrollBarTest, AScrollPastTheEndChangesNothing) {
    Scroll(SB_LINELEFT);
    form_->Bar.SetPosition(255);
    form_->changes.clear();
    Scroll(SB_LINERIGHT);
    Scroll(SB_PAGERIGHT);
    EXPECT_TRUE(form_->changes.empty());
    EXPECT_EQ(ShownPosition(), 255);
}

TEST_F(ScrollBarTest, AModelSetMovesTheThumbAndRunsOnChangeOnlyOnce) {
    form_->Bar.SetPosition(100);
    form_->Bar.SetPosition(100);
    form_->Bar.SetPosition(400);  // clamped
    EXPECT_EQ(form_->changes, (std::vector<int>{100, 255}));
    EXPECT_EQ(ShownPosition(), 255);
}

}  // namespace

}  // namespace tk::win32_test
