#include "toolkit/win32/win32_timers.h"

#include "toolkit/dispatch.h"

namespace tk::win32 {

void Win32Timers::Update(Timer& timer) {
    const auto id = reinterpret_cast<UINT_PTR>(&timer);
    if (!timer.Enabled()) {
        if (running_.erase(id) != 0) KillTimer(window_, id);
        return;
    }
    running_[id] = &timer;
    SetTimer(window_, id, static_cast<UINT>(timer.Interval()), nullptr);
}

void Win32Timers::Tick(UINT_PTR id) const {
    const auto it = running_.find(id);
    if (it != running_.end()) TimerTick(*it->second);
}

void Win32Timers::Clear() {
    for (const auto& [id, timer] : running_) KillTimer(window_, id);
    running_.clear();
}

}  // namespace tk::win32
