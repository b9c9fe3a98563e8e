#include <cmath>
#include <vector>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/panel.h"
#include "toolkit/dispatch.h"
#include "toolkit/drawing/region.h"

namespace tk::win32_test {

namespace {

constexpr Rect kBounds = Rect::FromBounds(100, 120, 200, 80);

class PlainForm final : public Form {
public:
    PlainForm() {
        SetBorderless(true);
        SetBounds(kBounds.left, kBounds.top, kBounds.Width(), kBounds.Height());
        OnClose = [this](CloseAction& action) {
            ++closeRequests;
            action = closeAction;
        };
    }
    int closeRequests = 0;
    CloseAction closeAction = CloseAction::None;
};

class FormWindowTest : public Win32Test {
protected:
    void SetUp() override {
        form_ = &Make<PlainForm>();
        form_->Show();
        hwnd_ = HwndOf(*form_);
        ASSERT_NE(hwnd_, nullptr);
    }

    [[nodiscard]] Rect ClientOnScreen() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        POINT topLeft{0, 0};
        ClientToScreen(hwnd_, &topLeft);
        return Rect::FromBounds(topLeft.x, topLeft.y, r.right, r.bottom);
    }

    PlainForm* form_ = nullptr;
    HWND hwnd_ = nullptr;
};

TEST_F(FormWindowTest, ABorderlessFormIsAPopupWhoseClientAreaIsItsBounds) {
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    EXPECT_EQ(ClientOnScreen(), kBounds);

    form_->SetBounds(150, 160, 240, 90);
    EXPECT_EQ(ClientOnScreen(), Rect::FromBounds(150, 160, 240, 90));
}

TEST_F(FormWindowTest, StayOnTopMakesTheWindowTopmostAndBackAgain) {
    form_->SetStayOnTop(true);
    EXPECT_TRUE(GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    form_->SetStayOnTop(false);
    EXPECT_FALSE(GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(ClientOnScreen(), kBounds);
}

// Whether (x, y) lies on the outline of the mask: a neighbour is on the other side.
[[nodiscard]] bool OnOutline(const RegionMask& mask, int x, int y) {
    const bool inside = mask.Contains({x, y});
    for (const Point n : {Point{x - 1, y}, Point{x + 1, y}, Point{x, y - 1}, Point{x, y + 1}})
        if (mask.Contains(n) != inside) return true;
    return false;
}

// GDI's polygon regions put a slanted edge's pixels by their own rule, so the outline may differ by a
// pixel; everything inside and outside it is as the model has it.
TEST_F(FormWindowTest, TheWindowRegionCoversThePixelsTheModelRasterisesUpToTheOutline) {
    struct Case {
        const char* what;
        Region region;
    };
    const int w = kBounds.Width();
    const int h = kBounds.Height();
    const Case cases[] = {
        {"a triangle", Region::Polygon({{0, 0}, {w, 0}, {0, h}})},
        {"a winding star crossing itself",
         Region::Polygon({{100, 0}, {160, 80}, {10, 25}, {190, 25}, {40, 80}})},
        // Corners that meet, as a ruler at its minimum width has them: Wine leaves touching runs apart.
        {"posts meeting in the middle",
         Region::Polygon(
             {{100, 0}, {0, 15}, {0, h}, {w, h}, {w, 15}, {100, 0}, {100, h - 12}, {100, h - 12}})},
        {"a rounded rectangle", Region::RoundRect({0, 0, w, h}, {48, 48})},
    };
    for (const Case& c : cases) {
        form_->SetRegion(c.region);
        const HRGN applied = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(hwnd_, applied), ERROR) << c.what;
        const RegionMask& mask = *form_->Mask();
        int differing = 0;
        int covered = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool shown = PtInRegion(applied, x, y) != FALSE;
                covered += shown ? 1 : 0;
                if (shown != mask.Contains({x, y}) && !OnOutline(mask, x, y)) ++differing;
            }
        }
        DeleteObject(applied);
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_GT(covered, 0) << c.what;
    }
}

TEST_F(FormWindowTest, TheHitTestHookAnswersTheSystemsHitTest) {
    const LPARAM middle = MAKELPARAM(kBounds.left + 50, kBounds.top + 40);
    EXPECT_EQ(SendMessageW(hwnd_, WM_NCHITTEST, 0, middle), HTCLIENT);
    form_->OnHitTest = [](int answer) { return answer == tk::HTCLIENT ? tk::HTCAPTION : answer; };
    EXPECT_EQ(SendMessageW(hwnd_, WM_NCHITTEST, 0, middle), HTCAPTION);
}

TEST_F(FormWindowTest, AMoveByTheSystemReachesTheModelAndAModelMoveIsNotEchoed) {
    int resizes = 0;
    form_->OnResize = [&resizes] { ++resizes; };
    SetWindowPos(hwnd_, nullptr, 300, 310, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form_->BoundsRect(), Rect::FromBounds(300, 310, kBounds.Width(), kBounds.Height()));
    form_->SetBounds(20, 30, kBounds.Width(), kBounds.Height());
    EXPECT_EQ(form_->BoundsRect(), Rect::FromBounds(20, 30, kBounds.Width(), kBounds.Height()));
    EXPECT_EQ(ClientOnScreen(), Rect::FromBounds(20, 30, kBounds.Width(), kBounds.Height()));
    EXPECT_EQ(resizes, 0);
}

// Before the system moves a window onto a monitor of 144 dots per inch it asks the size there: the
// client area keeps its logical size at 1.5 screen pixels each.
TEST_F(FormWindowTest, AskedItsSizeAtAnotherResolutionTheClientAreaKeepsItsLogicalSize) {
    for (const int dpi : {144, 192, 96}) {
        SIZE size{};
        EXPECT_EQ(SendMessageW(hwnd_, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi),
                               reinterpret_cast<LPARAM>(&size)),
                  TRUE);
        const double ratio = dpi / 96.0;
        EXPECT_EQ(size.cx, std::lround(kBounds.Width() * ratio)) << dpi;
        EXPECT_EQ(size.cy, std::lround(kBounds.Height() * ratio)) << dpi;
    }
}

// A window the user dragged onto another monitor takes the rectangle the system suggests, and the
// model hears of its new place; here the monitor is at 96, so the size stays.
TEST_F(FormWindowTest, ATakenSuggestedRectangleMovesTheModel) {
    int resizes = 0;
    form_->OnResize = [&resizes] { ++resizes; };
    RECT suggested{410, 330, 410 + kBounds.Width(), 330 + kBounds.Height()};
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form_->BoundsRect(), Rect::FromBounds(410, 330, kBounds.Width(), kBounds.Height()));
    EXPECT_EQ(ClientOnScreen(), form_->BoundsRect());
    EXPECT_EQ(resizes, 0);
}

TEST_F(FormWindowTest, HidingAWindowGivesUpThePointerCaptureItHeld) {
    // A picker closed by its own press would otherwise keep every later click.
    SetCapture(hwnd_);
    form_->Hide();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(IsWindowVisible(hwnd_));
}

TEST_F(FormWindowTest, TheCloseCommandAsksTheModelWhichDecides) {
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_EQ(form_->closeRequests, 1);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    form_->closeAction = CloseAction::Hide;
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_EQ(form_->closeRequests, 2);
    EXPECT_FALSE(IsWindowVisible(hwnd_));
    EXPECT_FALSE(form_->Visible());
}

TEST_F(FormWindowTest, ModalShowingReturnsOnceTheWindowIsHidden) {
    form_->Hide();
    SetTimer(hwnd_, 1, 50, [](HWND window, UINT, UINT_PTR id, DWORD) {
        KillTimer(window, id);
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    form_->closeAction = CloseAction::Hide;
    form_->ShowModal();
    EXPECT_FALSE(form_->Visible());
    EXPECT_FALSE(form_->Modal());
    EXPECT_EQ(form_->closeRequests, 1);
}

}  // namespace

}  // namespace tk::win32_test
