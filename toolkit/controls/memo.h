#pragma once

#include <string>

#include "toolkit/controls/control.h"

namespace tk {

// The most text, in UTF-16 units, that a paste or a drop leaves in a memo; the rest of what is
// pasted is left out. Laying out a line with no break opportunity takes time growing with the
// square of its length (Qt 6.4: 16 Ki units in about 35 ms, 64 Ki in 0.5 s, 128 Ki in 2 s).
inline constexpr int kMemoPasteLimit = 16 * 1024;

// A multi-line text box whose text the user may edit freely.
class Memo : public WinControl {
public:
    Memo() {
        SetColour(kWhite);
        SetTabStop(true);
    }

    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetText(std::string text);

    // Entries of the window's own that follow the platform's standard ones in the box's context menu;
    // none by default.
    [[nodiscard]] PopupMenu* ExtraMenu() const { return extraMenu_; }
    void SetExtraMenu(PopupMenu* menu) { extraMenu_ = menu; }

private:
    std::string text_;
    PopupMenu* extraMenu_ = nullptr;
};

}  // namespace tk
