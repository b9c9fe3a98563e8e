#include "picker/picker_keys.h"

namespace huewick {
namespace {

constexpr int kStep = 1;
constexpr int kShiftStep = 10;

}  // namespace

PickerKey PickerKeyFor(int virtualKey, tk::ShiftState shift) {
    switch (virtualKey) {
        case tk::vk::Return:
        case tk::vk::Space:
            return {PickerCommand::Pick};
        case tk::vk::Escape:
            return {PickerCommand::Cancel};
        default:
            break;
    }
    const tk::ShiftState keys = shift.Keys();
    if (keys != tk::ShiftState{} && keys != tk::Shift::Shift) return {};
    const int step = keys == tk::Shift::Shift ? kShiftStep : kStep;
    switch (virtualKey) {
        case tk::vk::Left:
            return {PickerCommand::MovePointer, {-step, 0}};
        case tk::vk::Right:
            return {PickerCommand::MovePointer, {step, 0}};
        case tk::vk::Up:
            return {PickerCommand::MovePointer, {0, -step}};
        case tk::vk::Down:
            return {PickerCommand::MovePointer, {0, step}};
        default:
            return {};
    }
}

}  // namespace huewick
