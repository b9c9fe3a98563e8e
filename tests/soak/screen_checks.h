#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/font.h"
#include "toolkit/headless/headless_backend.h"

namespace huewick::soak {

class ReentryMonitor;

// A rule that the windows broke, as a user would see it.
struct Broken {
    std::string check;   // the rule's short name
    std::string detail;  // what the windows show instead

    friend bool operator==(const Broken&, const Broken&) = default;
};

// What a user can check by looking at the windows after any event: the colour bars, value
// labels, swatches, codes and test text agree with each other; codes are "#" and six upper-case
// hexadecimal digits; the main window keeps its four sizes and runs the magnifier exactly while
// widened; the rulers keep their sizes and show the readout of their checked unit; every shaped
// window's region fits its size; the picker covers the screen; the Info window is only ever up
// modally; the hand and pipette cursors stay where the windows put them. And what some events
// show at once: a tick draws the pointer's square in the magnifier, a swatch press copies its
// code, a link press opens its caption.
//
// The soak types only into the memo, never into the code boxes, so every code box always holds
// what the program wrote there.
class ScreenChecks {
public:
    ScreenChecks(const tk::HeadlessBackend& backend, const ReentryMonitor& monitor);

    // Counts taken before an event, for the rules about what that event does.
    struct Before {
        int bgSwatchPresses = 0;
        int fgSwatchPresses = 0;
        std::size_t shellOpened = 0;
    };
    [[nodiscard]] Before Take() const;

    // `testTextFont`: the test text's name, size and style as the user last confirmed them;
    // `ticked`: the event was a timer tick, so a running magnifier shows the pointer's square.
    [[nodiscard]] std::optional<Broken> After(const Before& before, const tk::Font& testTextFont,
                                              bool ticked = false) const;

private:
    [[nodiscard]] std::optional<Broken> Cursors() const;
    // A swatch press copies its colour's code box; a link press opens the link's caption.
    [[nodiscard]] std::optional<Broken> Clipboard(const Before& before) const;
    [[nodiscard]] std::optional<Broken> Shell(const Before& before) const;

    // A control whose cursor is one of two numbers: as at start-up, or as a handler sets it.
    struct CursorRule {
        const tk::Control* control;
        std::string name;
        int atStart;
        int later;
    };

    const tk::HeadlessBackend& backend_;
    const ReentryMonitor& monitor_;
    std::string hoverLabelAtStart_;
    std::vector<CursorRule> cursorRules_;
};

}  // namespace huewick::soak
