#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "colour/colour_code.h"
#include "colour/colour_formats.h"
#include "colour/recent_colours.h"
#include "toolkit/controls/menu.h"

namespace huewick {

// The entries a code box adds to its context menu: the recent colours to choose from and clearing
// them, the box's colour to copy in each format, and what a press on a swatch copies. The entries are
// made once and only relabelled, so that a choice can change the menu it came from.
class CodeBoxMenu {
public:
    CodeBoxMenu();
    CodeBoxMenu(const CodeBoxMenu&) = delete;
    CodeBoxMenu& operator=(const CodeBoxMenu&) = delete;

    // Shows `recent`, newest first.
    void ShowRecent(std::span<const Channels> recent);
    // Shows the box's colour written in every format.
    void ShowColour(Channels colour);
    // Checks what a swatch press copies: a format, or the code box's text.
    void ShowSwatchFormat(std::optional<ColourFormat> format);

    std::function<void(Channels)> OnRecentChosen;
    std::function<void()> OnClearRecent;
    std::function<void(const std::string& text)> OnCopy;
    std::function<void(std::optional<ColourFormat>)> OnSwatchFormatChosen;

    tk::PopupMenu Menu;
    tk::MenuItem RecentColours{"Recent colours"};
    tk::MenuItem ClearRecent{"Clear recent colours"};
    tk::MenuItem CopyAs{"Copy as"};
    tk::MenuItem SwatchCopies{"Swatch click copies"};

private:
    tk::MenuItem line_{"-"};
    tk::MenuItem noRecent_{"(none)"};
    std::array<tk::MenuItem, kMaxRecentColours> recentEntries_;
    std::vector<Channels> recent_;
    // One of each a format, in the order of AllColourFormats.
    std::vector<std::unique_ptr<tk::MenuItem>> copyEntries_;
    tk::MenuItem swatchCopiesBox_{"Code box text"};
    std::vector<std::unique_ptr<tk::MenuItem>> swatchEntries_;
};

}  // namespace huewick
