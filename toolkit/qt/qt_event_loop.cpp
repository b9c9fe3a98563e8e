#include "toolkit/qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace tk::qt {

namespace {

class QtTimer final : public EventLoop::Timer {
public:
    explicit QtTimer(std::function<void()> task) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(task));
    }
    void Start(std::chrono::milliseconds delay) override { timer_.start(delay); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<EventLoop::Timer> QtEventLoop::MakeTimer(std::function<void()> task) {
    return std::make_unique<QtTimer>(std::move(task));
}

void QtEventLoop::Later(std::chrono::milliseconds delay, std::function<void()> task) {
    QTimer::singleShot(delay, QCoreApplication::instance(), std::move(task));
}

void QtEventLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Something must wake the wait at the deadline, if nothing else does.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(limit);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace tk::qt
