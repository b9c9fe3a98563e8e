#pragma once

#include <functional>

namespace tk {

// A periodic tick on the GUI thread, stopped until enabled. Ticks that fall due while the thread is busy do
// not queue.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    std::function<void()> OnTimer;

private:
    bool enabled_ = false;
    int interval_ = 1000;
};

}  // namespace tk
