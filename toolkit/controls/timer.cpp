#include "toolkit/controls/timer.h"

#include "toolkit/application.h"

namespace tk {

Timer::~Timer() {
    if (enabled_) {
        enabled_ = false;
        App().GetBackend().TimerChanged(*this);
    }
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    App().GetBackend().TimerChanged(*this);
}

void Timer::SetInterval(int milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    App().GetBackend().TimerChanged(*this);
}

}  // namespace tk
