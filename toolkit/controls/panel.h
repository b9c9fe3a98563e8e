#pragma once

#include "toolkit/controls/control.h"

namespace tk {

// A plain windowed area in its own colour, without bevel.
class Panel : public WinControl {
public:
    Panel() { SetColour(kSilver); }
    void Paint(Canvas& canvas) override;
};

}  // namespace tk
