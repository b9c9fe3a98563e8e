#pragma once

#include <QTimer>
#include <map>

#include "toolkit/controls/timer.h"

namespace tk::qt {

// One QTimer per running model timer.
class QtTimers {
public:
    QtTimers() = default;
    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;
    ~QtTimers();

    // Starts, stops or re-times the QTimer of `timer` as its state says.
    void Update(Timer& timer);
    // Stops every timer; not from within a tick.
    void Clear();

private:
    std::map<Timer*, QTimer*> running_;
};

}  // namespace tk::qt
