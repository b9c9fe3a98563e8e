#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tk {

// What the screen sources need of the program's event loop, which the backend runs. Every task runs
// on the loop's own thread.
class EventLoop {
public:
    // A timer that runs its task once per start; it never runs once the timer is gone.
    class Timer {
    public:
        virtual ~Timer() = default;
        // Starts the timer afresh, also when it is running.
        virtual void Start(std::chrono::milliseconds delay) = 0;
        virtual void Stop() = 0;
    };

    virtual ~EventLoop() = default;
    [[nodiscard]] virtual std::unique_ptr<Timer> MakeTimer(std::function<void()> task) = 0;
    // Runs `task` once after `delay`, whatever becomes of the caller; dropped if the loop ends first.
    virtual void Later(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    // Runs the loop, user input too, until `done()` holds, `limit` has passed or the program is ending.
    virtual void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) = 0;
};

}  // namespace tk
