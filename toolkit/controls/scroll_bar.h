#pragma once

#include <functional>

#include "toolkit/controls/control.h"

namespace tk {

// A horizontal scroll bar whose position stays inside its range.
class ScrollBar : public WinControl {
public:
    ScrollBar() { SetTabStop(true); }

    [[nodiscard]] int Min() const { return min_; }
    [[nodiscard]] int Max() const { return max_; }
    [[nodiscard]] int Position() const { return position_; }
    [[nodiscard]] int SmallChange() const { return smallChange_; }
    [[nodiscard]] int LargeChange() const { return largeChange_; }

    void SetRange(int min, int max);
    void SetSteps(int smallChange, int largeChange);
    // Clamps into the range; runs OnChange before returning, only when the position changed.
    void SetPosition(int position);

    // Arrows move by the small step, Page Up and Page Down by the large one, Home and End to the
    // ends, as a native bar with the focus does.
    void KeyDown(int key, ShiftState shift) override;

    std::function<void()> OnChange;
    // The keys the bar itself does not use, while it holds the focus.
    std::function<void(int key, ShiftState shift)> OnKeyDown;

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
};

}  // namespace tk
