#pragma once

#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// The one tooltip window: each window of ours is a tool whose text it asks for when it shows
// (TTN_GETDISPINFO), so the hint of what lies under the pointer appears.
class Win32Tooltips {
public:
    Win32Tooltips(HINSTANCE instance, HWND owner);
    ~Win32Tooltips();
    Win32Tooltips(const Win32Tooltips&) = delete;
    Win32Tooltips& operator=(const Win32Tooltips&) = delete;

    void Add(HWND window);
    void Remove(HWND window);
    // Hides the tip, so that the next one asks for its text again.
    void Pop();
    [[nodiscard]] HWND Window() const { return tip_; }

private:
    HWND tip_;
};

}  // namespace tk::win32
