#pragma once

#include <map>

#include "toolkit/controls/timer.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// The model's timers as SetTimer timers of one window; the system merges ticks that fall due
// while the thread is busy.
class Win32Timers {
public:
    explicit Win32Timers(HWND window) : window_(window) {}
    Win32Timers(const Win32Timers&) = delete;
    Win32Timers& operator=(const Win32Timers&) = delete;

    // Starts, stops or re-times `timer` as its state says.
    void Update(Timer& timer);
    // A WM_TIMER of the window arrived with `id`.
    void Tick(UINT_PTR id) const;
    void Clear();

private:
    HWND window_;
    std::map<UINT_PTR, Timer*> running_;  // the id is the timer's address
};

}  // namespace tk::win32
