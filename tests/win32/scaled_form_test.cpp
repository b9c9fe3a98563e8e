// The backend where the system's resolution is 144 dots per inch: each window is drawn at 1.5 screen
// pixels per logical pixel. The Windows tier runs these with Wine's resolution at 144, the others at 96.

#include <vector>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/shape.h"
#include "toolkit/dispatch.h"

namespace tk::win32_test {

namespace {

constexpr double kRatio = 1.5;
constexpr ColourValue kGround = Rgb(0x20, 0x40, 0x60);
constexpr ColourValue kInk = Rgb(0xE0, 0x10, 0x30);

class ScaledForm final : public Form {
public:
    ScaledForm() {
        SetBorderless(true);
        SetColour(kGround);
        SetBounds(100, 120, 200, 80);
        Board.SetParent(this);
        Board.SetBounds(10, 10, 60, 30);
        Board.SetColour(kGround);
        Spot.SetParent(&Board);
        Spot.SetBounds(4, 6, 20, 10);
        Spot.SetBrushColour(kInk);
        Spot.SetPenColour(kInk);
        Spot.OnMouseDown = [this](MouseButton, ShiftState, int x, int y) { presses.push_back({x, y}); };
        Spot.OnMouseMove = [this](ShiftState, int x, int y) { moves.push_back({x, y}); };
    }
    Panel Board;
    Shape Spot;
    std::vector<Point> presses;
    std::vector<Point> moves;
};

class ScaledFormTest : public Win32Test {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(App().GetScreen().PixelRatio(), kRatio) << "to be run at 144 dots per inch";
        form_ = &Make<ScaledForm>();
        form_->Show();
        hwnd_ = HwndOf(*form_);
        ASSERT_NE(hwnd_, nullptr);
    }

    // Where a window's client area lies on the screen, in screen pixels.
    [[nodiscard]] static Rect ClientOnScreen(HWND hwnd) {
        RECT r{};
        GetClientRect(hwnd, &r);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right, r.bottom};
    }

    ScaledForm* form_ = nullptr;
    HWND hwnd_ = nullptr;
};

TEST_F(ScaledFormTest, TheScreenIsTheMonitorsLogicalPixels) {
    const std::vector<Monitor> monitors = App().GetScreen().Monitors();
    ASSERT_EQ(monitors.size(), 1U);
    EXPECT_EQ(monitors.front().pixelRatio, kRatio);
    EXPECT_EQ(App().GetScreen().ScreenSize(),
              (Size{static_cast<int>(monitors.front().pixels.Width() / kRatio),
                    static_cast<int>(monitors.front().pixels.Height() / kRatio)}));
    EXPECT_EQ(App().GetScreen().PixelsPerInch(), 96);
}

TEST_F(ScaledFormTest, TheWindowAndItsPanelCoverTheScreenPixelsOfTheirLogicalPlaces) {
    EXPECT_EQ(ClientOnScreen(hwnd_), Rect::FromBounds(150, 180, 300, 120));
    EXPECT_EQ(ClientOnScreen(HwndOf(form_->Board)), Rect::FromBounds(165, 195, 90, 45));
    form_->SetBounds(101, 121, 201, 81);
    EXPECT_EQ(ClientOnScreen(hwnd_), Rect::FromBounds(152, 182, 302, 122));
}

// Logical pixel 4 of the panel is its screen pixels 6 and 7, logical 6 its pixels 9 and 10.
TEST_F(ScaledFormTest, APressReachesTheLogicalPixelItsScreenPixelLiesIn) {
    const HWND board = HwndOf(form_->Board);
    SendMessageW(board, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 10));
    SendMessageW(board, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(36, 24));
    SendMessageW(board, WM_LBUTTONUP, 0, MAKELPARAM(36, 24));
    EXPECT_EQ(form_->presses, (std::vector<Point>{{0, 0}}));
    // Held by the press, the spot hears of the move past its edge, in its own logical pixels.
    EXPECT_EQ(form_->moves, (std::vector<Point>{{20, 10}}));
    form_->presses.clear();
    SendMessageW(board, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 9));  // logical 3, 6: beside the spot
    SendMessageW(board, WM_LBUTTONUP, 0, MAKELPARAM(5, 9));
    EXPECT_TRUE(form_->presses.empty());
}

// The spot's logical 20 x 10 pixels at 14, 16 of the form are its screen pixels 21-50 across and
// 24-38 down, painted whole, the ground beside them.
TEST_F(ScaledFormTest, WhatTheModelPaintsCoversItsScreenPixels) {
    const Rect client = ClientOnScreen(hwnd_);
    const Rect area = Rect::FromBounds(client.left + 19, client.top + 22, 34, 19);
    Bitmap copy;
    EXPECT_TRUE(WaitUntil([&] {
        copy = App().GetScreen().Read(area);
        return copy.Pixel(2, 2) == kInk;
    }));
    for (const Point inside : {Point{2, 2}, Point{31, 2}, Point{2, 16}, Point{31, 16}})
        EXPECT_EQ(copy.Pixel(inside.x, inside.y), kInk) << inside.x << "," << inside.y;
    for (const Point beside : {Point{1, 2}, Point{32, 2}, Point{2, 1}, Point{2, 17}})
        EXPECT_EQ(copy.Pixel(beside.x, beside.y), kGround) << beside.x << "," << beside.y;
}

// Moved by the user onto a monitor of the same resolution, the window takes the suggested rectangle:
// the model hears of the place in logical pixels, and the size stays.
TEST_F(ScaledFormTest, TheSuggestedRectangleIsReadInLogicalPixels) {
    RECT suggested{300, 300, 600, 420};
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form_->BoundsRect(), Rect::FromBounds(200, 200, 200, 80));
    EXPECT_EQ(ClientOnScreen(hwnd_), Rect::FromBounds(300, 300, 300, 120));
}

}  // namespace

}  // namespace tk::win32_test
