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

private:
    std::string text_;
};

}  // namespace tk
