#include <cstddef>
#include <vector>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/shape.h"
#include "toolkit/dispatch.h"

namespace tk::win32_test {

namespace {

struct Event {
    char kind;  // 'd' own, 'm' move, 'u' up
    MouseButton button;
    Point at;
    friend bool operator==(const Event&, const Event&) = default;
};

class MouseForm final : public Form {
public:
    MouseForm() {
        SetBorderless(true);
        SetBounds(200, 200, 200, 100);
        Swatch.SetParent(this);
        Swatch.SetBounds(50, 20, 40, 30);
        Swatch.SetCursor(cursor::HandPoint);
        Swatch.OnMouseDown = [this](MouseButton b, ShiftState, int x, int y) {
            events.push_back({'d', b, {x, y}});
        };
        Swatch.OnMouseMove = [this](ShiftState, int x, int y) {
            events.push_back({'m', MouseButton::Left, {x, y}});
        };
        Swatch.OnMouseUp = [this](MouseButton b, ShiftState, int x, int y) {
            events.push_back({'u', b, {x, y}});
        };
    }
    Shape Swatch;
    std::vector<Event> events;
};

class MouseTest : public Win32Test {
protected:
    void SetUp() override {
        form_ = &Make<MouseForm>();
        form_->Show();
        hwnd_ = HwndOf(*form_);
        ASSERT_NE(hwnd_, nullptr);
    }
    void Send(UINT message, WPARAM keys, int x, int y) const {
        SendMessageW(hwnd_, message, keys, MAKELPARAM(x, y));
    }

    MouseForm* form_ = nullptr;
    HWND hwnd_ = nullptr;
};

TEST_F(MouseTest, APressOnAGraphicChildReachesItInItsCoordinatesAndHoldsThePointer) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 60, 25);
    EXPECT_EQ(GetCapture(), hwnd_);
    EXPECT_EQ(CaptureControl(), &form_->Swatch);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 150, 90);  // outside the child: it still hears of it
    Send(WM_LBUTTONUP, 0, 151, 91);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CaptureControl(), nullptr);
    const std::vector<Event> expected = {{'d', MouseButton::Left, {10, 5}},
                                         {'m', MouseButton::Left, {100, 70}},
                                         {'u', MouseButton::Left, {101, 71}}};
    EXPECT_EQ(form_->events, expected);
}

TEST_F(MouseTest, AMoveWithoutTheButtonOutsideTheChildDoesNotReachIt) {
    Send(WM_MOUSEMOVE, 0, 10, 10);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 10, 10);
    Send(WM_RBUTTONUP, 0, 10, 10);
    EXPECT_TRUE(form_->events.empty());
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 55, 22);
    Send(WM_RBUTTONUP, 0, 55, 22);
    const std::vector<Event> expected = {{'d', MouseButton::Right, {5, 2}},
                                         {'u', MouseButton::Right, {5, 2}}};
    EXPECT_EQ(form_->events, expected);
}

TEST_F(MouseTest, ACaptureLeftBehindByAPressWhoseReleaseWentElsewhereIsDropped) {
    // A press whose handler opened a menu: the release went to the menu.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 60, 25);
    ReleaseCapture();
    Send(WM_MOUSEMOVE, 0, 10, 10);
    EXPECT_EQ(CaptureControl(), nullptr);
    form_->events.clear();
    Send(WM_MOUSEMOVE, 0, 11, 10);
    EXPECT_TRUE(form_->events.empty());
}

struct ButtonStep {
    UINT message;
    WPARAM keys;     // the buttons the system reports held with it
    bool heldAfter;  // whether the window holds the pointer after it
};

TEST_F(MouseTest, OnlyTheButtonsPressedHereHoldThePointer) {
    const std::vector<std::vector<ButtonStep>> cases = {
        // Both pressed here: the pointer stays held until the last is released.
        {{WM_LBUTTONDOWN, MK_LBUTTON, true},
         {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, true},
         {WM_LBUTTONUP, MK_RBUTTON, true},
         {WM_RBUTTONUP, 0, false}},
        // The right button reported held, its press never seen here (its release was lost, as under
        // Wine after a press that closed a full-screen window): the left release frees the pointer.
        {{WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, true}, {WM_LBUTTONUP, MK_RBUTTON, false}},
        // The left button's release went elsewhere: the next release here frees the pointer.
        {{WM_LBUTTONDOWN, MK_LBUTTON, true}, {WM_RBUTTONDOWN, MK_RBUTTON, true}, {WM_RBUTTONUP, 0, false}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t step = 0; step < cases[i].size(); ++step) {
            const ButtonStep& s = cases[i][step];
            Send(s.message, s.keys, 60, 25);
            EXPECT_EQ(GetCapture() == hwnd_, s.heldAfter) << "case " << i << ", step " << step;
        }
        ReleaseCapture();
    }
}

TEST_F(MouseTest, ThePointerShowsTheCursorOfTheControlUnderIt) {
    SetCursorPos(200 + 60, 200 + 25);
    SendMessageW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    SetCursorPos(200 + 10, 200 + 80);
    SendMessageW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace

}  // namespace tk::win32_test
