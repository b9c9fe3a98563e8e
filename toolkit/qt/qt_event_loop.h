#pragma once

#include "toolkit/screen/event_loop.h"

namespace tk::qt {

// Qt's event loop for the screen sources.
class QtEventLoop final : public EventLoop {
public:
    std::unique_ptr<Timer> MakeTimer(std::function<void()> task) override;
    void Later(std::chrono::milliseconds delay, std::function<void()> task) override;
    void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) override;
};

}  // namespace tk::qt
