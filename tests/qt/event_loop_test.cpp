#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <optional>

#include "toolkit/qt/qt_event_loop.h"

namespace tk::qt_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kNeverReached{10000};
constexpr auto kPrompt = 2s;  // at once, on a loaded machine
// Wake-ups of the loop in a tenth of a second while nothing happens: a handful, not thousands.
constexpr int kIdleWakeUps = 100;

TEST(QtEventLoop, RunUntilEndsOnceAnEventMakesItsConditionHold) {
    qt::QtEventLoop loop;
    bool answered = false;
    loop.Later(20ms, [&answered] { answered = true; });
    const auto start = Clock::now();
    loop.RunUntil([&answered] { return answered; }, kNeverReached);
    EXPECT_TRUE(answered);
    EXPECT_LT(Clock::now() - start, kPrompt);
}

TEST(QtEventLoop, RunUntilEndsAtItsLimit) {
    qt::QtEventLoop loop;
    const auto start = Clock::now();
    loop.RunUntil([] { return false; }, 50ms);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 50ms);
    EXPECT_LT(took, kPrompt);
}

// Exit pressed while a screenshot is awaited: the program ends at once, not when the wait would.
TEST(QtEventLoop, RunUntilEndsWhenTheProgramsLoopIsToldToEnd) {
    qt::QtEventLoop loop;
    std::optional<Clock::duration> waited;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(20ms, [] { QCoreApplication::exit(5); });
        const auto start = Clock::now();
        loop.RunUntil([] { return false; }, kNeverReached);
        waited = Clock::now() - start;
    });
    EXPECT_EQ(QApplication::exec(), 5);
    ASSERT_TRUE(waited);
    EXPECT_LT(*waited, kPrompt);
}

// A modal window opened during the wait runs a loop of its own; the answer that comes meanwhile must
// not keep waking that loop until the window closes.
TEST(QtEventLoop, AnAnswerDuringANestedLoopLeavesThatLoopIdle) {
    qt::QtEventLoop loop;
    bool answered = false;
    int wakeUps = 0;
    loop.Later(0ms, [&] {
        QEventLoop modal;
        loop.Later(10ms, [&answered] { answered = true; });
        QTimer::singleShot(110ms, &modal, &QEventLoop::quit);
        QTimer::singleShot(10ms, &modal, [&] {
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &modal,
                             [&wakeUps] { ++wakeUps; });
        });
        modal.exec();
    });
    loop.RunUntil([&answered] { return answered; }, kNeverReached);
    EXPECT_TRUE(answered);
    EXPECT_LT(wakeUps, kIdleWakeUps);
}

}  // namespace
}  // namespace tk::qt_test
