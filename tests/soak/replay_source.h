#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "player.h"
#include "soak_event.h"

namespace huewick::soak {

// Plays a recorded sequence back, event by event. A font dialog takes the next event as its
// answer only when that is a FontAnswer; otherwise it is cancelled and the event stays next.
class ReplaySource final : public EventSource {
public:
    explicit ReplaySource(const std::vector<Event>& events) : events_(events) {}

    [[nodiscard]] std::optional<Event> Next(const Player&) override {
        if (next_ == events_.size()) return std::nullopt;
        return events_[next_++];
    }
    [[nodiscard]] std::optional<Event> FontAnswer(const Player& player) override {
        if (next_ == events_.size() || events_[next_].kind != EventKind::FontAnswer) return std::nullopt;
        return Next(player);
    }

private:
    const std::vector<Event>& events_;
    std::size_t next_ = 0;
};

}  // namespace huewick::soak
