/*
 * Replaces the session bus and the event loop so that a test decides when calls are answered,
 * signals arrive and time passes. FakeBus records calls and listeners, and their callbacks run
 * only through Reply and Emit. Dropping a handle marks its record as dead, which silences it but
 * leaves it readable. FakeLoop runs timers only in Pass, and a waiting caller gets whatever
 * whileRunning does.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"

namespace tk::portal {

// A session bus in the test's hands: it keeps the calls made, answers them when told, and delivers
// signals from whichever sender the test names.
class FakeBus final : public Bus {
public:
    struct MadeCall {
        Method method;
        List arguments;
        std::function<void(const Message&)> replied;
        bool live = true;  // its handle still held
    };

    std::string UniqueName() override { return ":1.7"; }

    std::unique_ptr<Handle> Call(const Method& method, List arguments, std::chrono::milliseconds,
                                 std::function<void(const Message&)> replied) override {
        // Records are held by shared pointer, so a MadeCall pointer a test has taken stays good
        // when the vector grows.
        calls.push_back(std::make_shared<MadeCall>(method, std::move(arguments), std::move(replied)));
        // The ticket shares the record, so a handle may be dropped even after the bus is gone.
        return std::make_unique<Ticket>([call = calls.back()] { call->live = false; });
    }

    std::unique_ptr<Handle> Listen(const Signal& signal, std::function<void(const Message&)> heard) override {
        auto listener = std::make_shared<Listener>(signal, std::move(heard));
        listeners.push_back(listener);
        return std::make_unique<Ticket>([listener] { listener->live = false; });
    }

    // The newest call of `name`, if its handle is held; nullptr otherwise.
    [[nodiscard]] MadeCall* Newest(const std::string& name) {
        // The search ends at the first match from the back: a dropped newer call hides an older
        // one that is still held.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if ((*it)->method.name == name) return (*it)->live ? it->get() : nullptr;
        return nullptr;
    }

    // Answers `call` as `sender` would.
    static void Reply(MadeCall& call, const std::string& sender, List arguments,
                      CallError error = CallError::None) {
        // Answering leaves live as it is, since that follows the handle alone, so Newest can
        // return a call already answered.
        if (call.live) call.replied({sender, std::move(arguments), error});
    }

    // Sends `signal` from `sender` to everyone listening for it.
    void Emit(const Signal& signal, const std::string& sender, List arguments) {
        // Iterates over a copy, because a callback may call Listen and make the vector reallocate.
        // A listener added that way misses this signal, and one dropped on the way is skipped, as
        // live is read just before each call.
        const auto now = listeners;
        for (const auto& listener : now)
            if (listener->live && listener->signal.path == signal.path &&
                listener->signal.interface == signal.interface && listener->signal.name == signal.name)
                listener->heard({sender, arguments});
    }

    [[nodiscard]] int Listening() const {
        int count = 0;
        for (const auto& listener : listeners) count += listener->live ? 1 : 0;
        return count;
    }

    std::vector<std::shared_ptr<MadeCall>> calls;

private:
    struct Listener {
        Signal signal;
        std::function<void(const Message&)> heard;
        bool live = true;
    };
    // Runs its callback on destruction, which is how the records learn that a handle was dropped.
    class Ticket final : public Handle {
    public:
        explicit Ticket(std::function<void()> dropped) : dropped_(std::move(dropped)) {}
        ~Ticket() override { dropped_(); }

    private:
        std::function<void()> dropped_;
    };
    std::vector<std::shared_ptr<Listener>> listeners;
};

// An event loop whose time the test moves on.
class FakeLoop final : public EventLoop {
public:
    std::unique_ptr<Timer> MakeTimer(std::function<void()> task) override {
        auto timer = std::make_shared<Slot>(std::move(task));
        slots_.push_back(timer);
        return std::make_unique<Handle>(timer, now_);
    }
    // Only stored, with the time it would fall due: Pass does not run these, and LaterCount tells
    // how many there are.
    void Later(std::chrono::milliseconds delay, std::function<void()> task) override {
        later_.push_back({now_ + delay, std::move(task)});
    }
    // Runs `whileRunning`, what the loop delivers while a caller waits.
    void RunUntil(const std::function<bool()>&, std::chrono::milliseconds) override {
        // The condition and the time limit are ignored and the clock stands still, so the hook
        // itself must bring about what the caller waits for.
        if (whileRunning) whileRunning();
    }
    std::function<void()> whileRunning;

    // Moves time on by `delay`, running what falls due.
    void Pass(std::chrono::milliseconds delay) {
        // A timer started with 100 ms at time 0 is due at 100: Pass(60) leaves it alone, and a
        // further Pass(40) runs it.
        now_ += delay;
        // Copied because a task may make new timers. Slots run in the order they were made, not by
        // due time.
        const auto slots = slots_;
        for (const auto& slot : slots)
            if (slot->due && *slot->due <= now_) {
                // Cleared before the task runs, so that a task which starts its timer again keeps
                // the new due time.
                slot->due.reset();
                slot->task();
            }
    }
    [[nodiscard]] std::size_t LaterCount() const { return later_.size(); }

private:
    struct Slot {
        explicit Slot(std::function<void()> t) : task(std::move(t)) {}
        std::function<void()> task;
        std::optional<std::chrono::milliseconds> due;
    };
    class Handle final : public Timer {
    public:
        Handle(std::shared_ptr<Slot> slot, const std::chrono::milliseconds& now)
            : slot_(std::move(slot)), now_(now) {}
        ~Handle() override { slot_->due.reset(); }
        void Start(std::chrono::milliseconds delay) override { slot_->due = now_ + delay; }
        void Stop() override { slot_->due.reset(); }

    private:
        std::shared_ptr<Slot> slot_;
        // Refers to the loop's own clock, so Start sees the current time, but must not be called
        // once the loop is gone.
        const std::chrono::milliseconds& now_;
    };
    std::chrono::milliseconds now_{0};
    std::vector<std::shared_ptr<Slot>> slots_;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> later_;
};

}  // namespace tk::portal
