#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace huewick::soak {

class ProgramMap;

// Watches every event handler that the windows bound (mouse, click, change, activate, resize,
// close, key, hit test, menu items, the timer) by wrapping it, from outside, in a depth count.
// A handler may run nested inside other handlers, but inside itself only where the windows
// say so: a ruler's resize handler once more, when it raises the ruler back to its minimum.
class ReentryMonitor {
public:
    explicit ReentryMonitor(const ProgramMap& map);

    // The first handler that ran inside itself deeper than allowed, as a sentence.
    [[nodiscard]] const std::optional<std::string>& Violation() const { return state_->violation; }
    // How often the handler held in `slot` (a handler member such as Form1->BG11.OnMouseDown) ran.
    [[nodiscard]] int Calls(const void* slot) const;
    // The names of the handlers that ran at least once ("Form1.SpeedButton2.OnClick").
    [[nodiscard]] std::vector<std::string> HandlersRun() const;

private:
    struct Handler {
        std::string name;
        int allowedDepth = 1;
        int depth = 0;
        int calls = 0;
    };
    struct State {
        std::vector<Handler> handlers;
        std::optional<std::string> violation;
    };

    template <class R, class... A>
    void Watch(std::function<R(A...)>& slot, std::string name, int allowedDepth = 1) {
        if (!slot) return;
        const std::size_t id = state_->handlers.size();
        state_->handlers.push_back({std::move(name), allowedDepth});
        slots_[&slot] = id;
        auto watched = [inner = std::move(slot), state = state_, id](A... args) -> R {
            Handler& handler = state->handlers[id];
            ++handler.calls;
            if (++handler.depth > handler.allowedDepth && !state->violation)
                state->violation =
                    handler.name + " ran inside itself " + std::to_string(handler.depth) + " deep";
            struct Leave {
                Handler& handler;
                ~Leave() { --handler.depth; }
            } leave{handler};
            return inner(std::forward<A>(args)...);
        };
        slot = std::move(watched);
    }

    // Shared with the wrapped handlers, which the program may still run after the monitor is gone.
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::unordered_map<const void*, std::size_t> slots_;
};

}  // namespace huewick::soak
