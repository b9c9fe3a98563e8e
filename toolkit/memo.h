#pragma once

#include <string>

#include "toolkit/control.h"

namespace tk {

// A multi-line text box whose text the user may edit freely.
class Memo : public WinControl {
public:
    Memo() { SetColour(kWhite); }

    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void SetTabOrder(int order) { tabOrder_ = order; }
    [[nodiscard]] int TabOrder() const { return tabOrder_; }

private:
    std::string text_;
    int tabOrder_ = 0;
};

}  // namespace tk
