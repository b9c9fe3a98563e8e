#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "colour/colour_code.h"
#include "colour/recent_colours.h"
#include "toolkit/controls/menu.h"

namespace huewick {

// The entries a code box adds to its context menu: the recent colours to choose from, and clearing
// them. The entries are made once and only relabelled, so a choice can change the list it came from.
class CodeBoxMenu {
public:
    CodeBoxMenu();
    CodeBoxMenu(const CodeBoxMenu&) = delete;
    CodeBoxMenu& operator=(const CodeBoxMenu&) = delete;

    // Shows `recent`, newest first.
    void ShowRecent(std::span<const Channels> recent);

    std::function<void(Channels)> OnRecentChosen;
    std::function<void()> OnClearRecent;

    tk::PopupMenu Menu;
    tk::MenuItem RecentColours{"Recent colours"};
    tk::MenuItem ClearRecent{"Clear recent colours"};

private:
    tk::MenuItem noRecent_{"(none)"};
    std::array<tk::MenuItem, kMaxRecentColours> recentEntries_;
    std::vector<Channels> recent_;
};

}  // namespace huewick
