#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "dice.h"
#include "player.h"
#include "soak_event.h"

namespace huewick::soak {

// Events chosen from one seed among those that the program as it stands can receive: presses,
// moves and releases of every button over every showing control of every visible window, at
// points inside and slightly outside it (far outside while a drag holds the capture); keys with
// every modifier combination for the active window; scroll-bar moves, memo typing, timer
// ticks; window activations, close commands, shows and caption drags; a choice from a pop-up
// menu right after one opened; an answer whenever the font dialog opens. While the Info window
// is modal, a bounded number of events is played and then its Close button is clicked.
class EventGenerator final : public EventSource {
public:
    // `events`: how many events to start outside a modal window, before the run is over.
    EventGenerator(std::uint64_t seed, int events);

    [[nodiscard]] std::optional<Event> Next(const Player& player) override;
    [[nodiscard]] std::optional<Event> FontAnswer(const Player& player) override;

private:
    [[nodiscard]] Event Free(const Player& player);
    [[nodiscard]] Event WhileModal(const Player& player);
    [[nodiscard]] Event CloseModal(const Player& player);
    [[nodiscard]] std::optional<Event> Mouse(const Player& player, EventKind kind, const tk::Form* only);
    [[nodiscard]] std::optional<Event> Scroll(const Player& player);
    [[nodiscard]] std::optional<Event> Key(const Player& player);
    [[nodiscard]] std::optional<Event> MenuChoice(const Player& player);
    [[nodiscard]] std::optional<Event> WindowEvent(const Player& player, EventKind kind);
    [[nodiscard]] std::optional<Event> TypeMemo(const Player& player);
    [[nodiscard]] tk::Point Aim(const tk::Control& control, int margin);
    [[nodiscard]] tk::ShiftState AnyShift();
    [[nodiscard]] tk::MouseButton AnyButton();

    Dice dice_;
    int left_;
    std::deque<Event> queued_;
    int modalBudget_ = 0;
    bool closing_ = false;
};

}  // namespace huewick::soak
