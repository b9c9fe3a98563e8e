// The picker's keyboard, for a designer who wants the pixel exactly: the arrow keys move the
// pointer by screen pixels, the digits 1, 3 and 5 choose how much is sampled, and the other keys do
// what the mouse buttons do.

#include "picker/picker_keys.h"
#include "picker/picker_window.h"
#include "toolkit/application.h"

namespace huewick {

void TForm2::FormKeyDown(int key, tk::ShiftState shift) {
    if (!SnapshotShown()) return;
    const PickerKey action = PickerKeyFor(key, shift);
    tk::Screen& screen = tk::App().GetScreen();
    const tk::Point at = PointerInClient();
    switch (action.command) {
        case PickerCommand::MovePointer: {
            // The window system reports the move, and the swatch follows as under the hand.
            const tk::Point pixel = screen.PointerPixel();
            screen.WarpPointer({pixel.x + action.step.x, pixel.y + action.step.y});
            break;
        }
        case PickerCommand::Pick:
            // As a left press there; over the swatch, where a press picks nothing, the key does nothing.
            if (!Shape1.BoundsRect().Contains(at)) Image1MouseDown(tk::MouseButton::Left, shift, at.x, at.y);
            break;
        case PickerCommand::Cancel:
            Image1MouseDown(tk::MouseButton::Right, shift, at.x, at.y);
            break;
        case PickerCommand::ChooseSample:
            ChooseSample(action.sample);
            break;
        case PickerCommand::None:
            break;
    }
}

tk::Point TForm2::PointerInClient() const {
    const tk::Screen& screen = tk::App().GetScreen();
    const tk::Point logical = screen.LogicalAt(screen.PointerPixel());
    const tk::Point origin = ClientToScreen({0, 0});
    return {logical.x - origin.x, logical.y - origin.y};
}

}  // namespace huewick
