#include <functional>
#include <string>
#include <thread>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/timer.h"

namespace tk::win32_test {

namespace {

class ColourForm final : public Form {
public:
    ColourForm() {
        SetBorderless(true);
        SetColour(Rgb(0x12, 0x34, 0x56));
        SetBounds(0, 0, 60, 40);
    }
};

class ServicesTest : public Win32Test {};

[[nodiscard]] std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// When a monitor comes, goes or changes its size in pixels the system tells every top-level window; the
// model hears of it once.
TEST_F(ServicesTest, AChangeOfTheMonitorsReachesTheModelOnce) {
    int changes = 0;
    const std::function<void()> before = App().GetScreen().OnMonitorsChanged;
    App().GetScreen().OnMonitorsChanged = [&changes] { ++changes; };
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            SendMessageW(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
            return TRUE;
        },
        0);
    App().GetScreen().OnMonitorsChanged = before;
    EXPECT_EQ(changes, 1);
}

TEST_F(ServicesTest, TheClipboardTakesTheTextAsUnicode) {
    App().Clipboard().SetText("#C0FFEE \xC4\x8C");
    EXPECT_EQ(ClipboardText(), L"#C0FFEE \u010C");
}

TEST_F(ServicesTest, ACopyWaitsForWhoeverHoldsTheClipboardOpen) {
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        ASSERT_TRUE(OpenClipboard(nullptr));
        SetEvent(opened);
        Sleep(60);
        CloseClipboard();
    });
    WaitForSingleObject(opened, INFINITE);
    App().Clipboard().SetText("#ABCDEF");
    holder.join();
    CloseHandle(opened);
    EXPECT_EQ(ClipboardText(), L"#ABCDEF");
}

TEST_F(ServicesTest, TheScreenIsItsSizeAndReadsAWindowsPixelsWithBlackBeyondItsEdge) {
    const Size screen = App().GetScreen().ScreenSize();
    EXPECT_EQ(screen.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(screen.height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(App().GetScreen().PixelsPerInch(), 96);
    ColourForm& form = Make<ColourForm>();
    form.Show();
    const Rect area{-4, -4, 20, 20};
    Bitmap copy;
    EXPECT_TRUE(WaitUntil([&] {
        copy = App().GetScreen().Snapshot(area);
        return copy.Pixel(10, 10) == form.Colour();
    }));
    EXPECT_EQ(copy.Width(), 24);
    EXPECT_EQ(copy.Pixel(0, 0), kBlack);
    EXPECT_EQ(copy.Pixel(3, 10), kBlack);
    EXPECT_EQ(copy.Pixel(4, 10), form.Colour());
}

TEST_F(ServicesTest, ThePointerIsWhereTheSystemPutIt) {
    SetCursorPos(321, 123);
    EXPECT_EQ(App().GetScreen().PointerPixel(), (Point{321, 123}));
}

TEST_F(ServicesTest, WarpingThePointerPutsItWhereTheSystemReadsIt) {
    App().GetScreen().WarpPointer({222, 111});
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ((Point{at.x, at.y}), (Point{222, 111}));
}

TEST_F(ServicesTest, ATimerTicksThroughTheMessageLoopUntilItIsStopped) {
    Timer timer;
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 3) timer.SetEnabled(false);
    };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    EXPECT_FALSE(WaitUntil([&] { return ticks > 3; }));
}

TEST_F(ServicesTest, AProgramCursorIsTheExecutablesCursorResourceOfItsName) {
    const CursorHandle pipe = App().LoadCursor("PIPE");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->resource, "PIPE");
    const HCURSOR native = LoadCursorA(GetModuleHandleW(nullptr), "PIPE");
    ASSERT_NE(native, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(native, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(static_cast<int>(info.xHotspot), pipe->picture.hotSpot->x);
    EXPECT_EQ(static_cast<int>(info.yHotspot), pipe->picture.hotSpot->y);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
}

}  // namespace

}  // namespace tk::win32_test

namespace tk::win32_test {

namespace {

constexpr int kPipeNumber = 7;

class CursorForm final : public Form {
public:
    CursorForm() {
        SetBorderless(true);
        SetBounds(300, 300, 80, 60);
        Spot.SetParent(this);
        Spot.SetBounds(10, 10, 20, 20);
        Spot.SetCursor(kPipeNumber);
    }
    Shape Spot;
};

TEST_F(ServicesTest, AControlWithAProgramCursorShowsTheCursorResourceOfItsName) {
    App().GetScreen().SetCursor(kPipeNumber, App().LoadCursor("PIPE"));
    CursorForm& form = Make<CursorForm>();
    form.Show();
    const HWND hwnd = HwndOf(form);
    SetCursorPos(300 + 15, 300 + 15);
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(GetModuleHandleW(nullptr), "PIPE"));
}

}  // namespace

}  // namespace tk::win32_test
