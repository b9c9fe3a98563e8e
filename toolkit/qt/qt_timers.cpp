#include "toolkit/qt/qt_timers.h"

#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

// A timer may be stopped from its own tick, so it is deleted once its signal has returned.
void Retire(QTimer* timer) {
    timer->stop();
    timer->deleteLater();
}

}  // namespace

QtTimers::~QtTimers() { Clear(); }

void QtTimers::Update(Timer& timer) {
    const auto it = running_.find(&timer);
    if (!timer.Enabled()) {
        if (it == running_.end()) return;
        Retire(it->second);
        running_.erase(it);
        return;
    }
    QTimer* q = it != running_.end() ? it->second : nullptr;
    if (!q) {
        q = new QTimer;
        q->setTimerType(Qt::PreciseTimer);
        // What a tick drew goes to the X server in one piece as the tick ends. The connection is looked
        // up once: Qt finds it by name.
        QObject::connect(q, &QTimer::timeout, [&timer, connection = X11Connection()] {
            TimerTick(timer);
            if (connection) xcb_flush(connection);
        });
        running_.emplace(&timer, q);
    }
    q->start(timer.Interval());
}

void QtTimers::Clear() {
    for (const auto& [timer, q] : running_) delete q;
    running_.clear();
}

}  // namespace tk::qt
