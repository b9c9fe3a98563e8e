#include "tests/win32/win32_test_environment.h"

namespace tk::win32_test {

namespace {
constexpr DWORD kWaitMs = 2000;
constexpr DWORD kStepMs = 10;
}  // namespace

bool WaitUntil(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + kWaitMs;
    while (!done()) {
        if (GetTickCount64() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kStepMs, QS_ALLINPUT);
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

HWND HwndOf(const WinControl& control) { return static_cast<HWND>(Win32Backend::WindowOf(control)); }

void Win32Test::TearDown() {
    for (Form* form : made_) form->Hide();
}

}  // namespace tk::win32_test
