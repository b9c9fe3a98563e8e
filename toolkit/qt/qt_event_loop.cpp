#include "toolkit/qt/qt_event_loop.h"

#include <QAbstractEventDispatcher>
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
    if (done()) return;
    // A loop of its own, which the program's end ends too (QCoreApplication::exit ends every loop).
    QEventLoop loop;
    bool stopping = false;
    const auto stop = [&loop, &stopping] {
        // Once only: a loop nested in this one (a modal window) would otherwise be woken again and again.
        if (stopping) return;
        stopping = true;
        loop.quit();
    };
    // Whatever made `done` hold ran as an event: the loop looks before it waits again.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     [&done, &stop] {
                         if (done()) stop();
                     });
    QTimer wake;
    wake.setSingleShot(true);
    // Not early, as a coarse timer may be.
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, stop);
    wake.start(limit);
    loop.exec();
}

}  // namespace tk::qt
