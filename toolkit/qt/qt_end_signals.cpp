#include "toolkit/qt/qt_end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace tk::qt {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t writingEnd = -1;
volatile std::sig_atomic_t asked = 0;

void SetHandler(int number, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    // The program's system calls go on where they were; no end signal interrupts the handler.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int other : kEndSignals) sigaddset(&action.sa_mask, other);
    sigaction(number, &action, nullptr);
}

// Async-signal-safe: a flag, a write, and for a second signal its default action.
void OnEndSignal(int number) {
    if (asked) {
        SetHandler(number, SIG_DFL);
        raise(number);  // delivered as the handler returns
        return;
    }
    asked = 1;
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(writingEnd, &byte, 1);
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void(int signal)> ended) : ended_(std::move(ended)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    reading_.Reset(ends[0]);
    writing_.Reset(ends[1]);
    notifier_ = std::make_unique<QSocketNotifier>(reading_.Get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
    asked = 0;
    writingEnd = writing_.Get();
    for (int number : kEndSignals) SetHandler(number, OnEndSignal);
}

EndSignals::~EndSignals() {
    if (!notifier_) return;
    for (int number : kEndSignals) SetHandler(number, SIG_DFL);
    writingEnd = -1;
}

void EndSignals::Read() {
    unsigned char byte = 0;
    if (::read(reading_.Get(), &byte, 1) == 1) ended_(byte);
}

}  // namespace tk::qt
