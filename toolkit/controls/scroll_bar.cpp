#include "toolkit/controls/scroll_bar.h"

#include <algorithm>

namespace tk {

void ScrollBar::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    NotifyPeer(Aspect::Position);
    SetPosition(position_);
}

void ScrollBar::SetSteps(int smallChange, int largeChange) {
    smallChange_ = smallChange;
    largeChange_ = largeChange;
    NotifyPeer(Aspect::Position);
}

void ScrollBar::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    NotifyPeer(Aspect::Position);
    if (OnChange) OnChange();
}

void ScrollBar::KeyDown(int key, ShiftState shift) {
    switch (key) {
        case vk::Left:
        case vk::Up:
            SetPosition(position_ - smallChange_);
            break;
        case vk::Right:
        case vk::Down:
            SetPosition(position_ + smallChange_);
            break;
        case vk::PageUp:
            SetPosition(position_ - largeChange_);
            break;
        case vk::PageDown:
            SetPosition(position_ + largeChange_);
            break;
        case vk::Home:
            SetPosition(min_);
            break;
        case vk::End:
            SetPosition(max_);
            break;
        default:
            if (OnKeyDown) OnKeyDown(key, shift);
            break;
    }
}

}  // namespace tk
