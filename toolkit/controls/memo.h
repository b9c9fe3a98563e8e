#pragma once

#include <string>

#include "toolkit/controls/control.h"

namespace tk {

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
