#pragma once

#include "toolkit/input.h"

namespace huewick {

// The window bound an arrow key changes.
enum class RulerBound { None, Left, Top, Width };

struct KeyStep {
    RulerBound bound = RulerBound::None;
    int delta = 0;
    friend bool operator==(const KeyStep&, const KeyStep&) = default;
};

// What an arrow key does to the horizontal ruler when exactly no modifier, Shift, Alt or Ctrl is
// held (mouse buttons aside); any other key or combination changes no bound.
[[nodiscard]] KeyStep HorizontalRulerKeyStep(int virtualKey, tk::ShiftState shift);

}  // namespace huewick
