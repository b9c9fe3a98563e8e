#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "fresh_state.h"
#include "program_map.h"
#include "reentry_monitor.h"
#include "screen_checks.h"
#include "soak_event.h"
#include "toolkit/application.h"
#include "toolkit/headless/headless_backend.h"

namespace huewick::soak {

class Player;

// Where a run's events come from: a generator that looks at the program, or a recorded sequence.
class EventSource {
public:
    virtual ~EventSource() = default;
    // The next event for the program as it stands, or nothing when the run is over.
    [[nodiscard]] virtual std::optional<Event> Next(const Player& player) = 0;
    // The answer to the font dialog that is opening, a FontAnswer event; nothing cancels it.
    [[nodiscard]] virtual std::optional<Event> FontAnswer(const Player& player) = 0;
};

// What broke, and after how many played events.
struct Failure {
    Broken broken;
    std::size_t events = 0;
};

// The whole program, started fresh on the headless backend with a fixed 640 x 480 screen at
// 96 pixels per inch. It plays events from a source, the modal Info window's and the font
// dialog's included, and checks the windows after each one. Events that cannot happen to the
// program as it stands (input to a hidden or modal-blocked window, a pointer outside every
// window with no capture, a key to an inactive window, a menu choice with no menu open) are
// kept in the sequence but do nothing. Stacking is not modelled: any visible window takes input,
// as if the user had brought it to the front.
class Player {
public:
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player();

    // Plays until the source runs dry, the program ends through its Exit button or a check fails.
    [[nodiscard]] std::optional<Failure> Play(EventSource& source);

    // Every event played, nested ones in the order they came.
    [[nodiscard]] const std::vector<Event>& Played() const { return played_; }
    [[nodiscard]] const ProgramMap& Map() const { return *map_; }
    [[nodiscard]] const tk::HeadlessBackend& Backend() const { return backend_; }
    [[nodiscard]] const ReentryMonitor& Monitor() const { return *monitor_; }
    // The window shown modally now, and how many events its script has played so far.
    [[nodiscard]] const tk::Form* ModalForm() const { return modal_; }
    [[nodiscard]] int ModalEvents() const { return modalEvents_; }
    // The pop-up menu that the last event opened, while no other event has come since.
    [[nodiscard]] const tk::PopupMenu* OpenPopup() const { return openPopup_; }
    // Whether the window system would let the user reach `form` now.
    [[nodiscard]] bool Reachable(const tk::Form& form) const;
    // Whether the program ended itself (its Exit button).
    [[nodiscard]] bool Ended() const { return backend_.exitCode.has_value(); }

private:
    void Step(const Event& event);
    void Apply(const Event& event);
    void ApplyMouse(const Event& event);
    void PlayModal(tk::Form& form);
    [[nodiscard]] tk::Control* ControlAt(int index) const;
    [[nodiscard]] tk::Form* FormAt(int index) const;
    std::optional<tk::Font> AnswerFontDialog(const tk::Font& start);

    FreshState state_;
    tk::HeadlessBackend backend_;
    std::unique_ptr<tk::Application> app_;
    std::optional<ProgramMap> map_;
    std::optional<ReentryMonitor> monitor_;
    std::optional<ScreenChecks> checks_;

    EventSource* source_ = nullptr;
    std::vector<Event> played_;
    std::optional<Failure> failure_;
    const tk::Form* modal_ = nullptr;
    int modalEvents_ = 0;
    const tk::PopupMenu* openPopup_ = nullptr;
    tk::Font testTextFont_;  // as the user last confirmed it in the dialog
    tk::Font dialogFont_;    // what the dialog opens with next
};

}  // namespace huewick::soak
