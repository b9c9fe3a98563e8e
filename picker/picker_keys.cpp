#include "picker/picker_keys.h"

#include <optional>

namespace huewick {
namespace {

constexpr int kStep = 1;
constexpr int kShiftStep = 10;
constexpr int kKeypadZero = 0x60;  // VK_NUMPAD0; the keypad's digits follow it

// The sample size of a digit key, or nothing.
[[nodiscard]] std::optional<SampleSize> SampleOfDigit(int virtualKey) {
    const int digit = virtualKey >= kKeypadZero && virtualKey <= kKeypadZero + 9 ? virtualKey - kKeypadZero
                                                                                 : virtualKey - '0';
    switch (digit) {
        case 1:
            return SampleSize::One;
        case 3:
            return SampleSize::Three;
        case 5:
            return SampleSize::Five;
        default:
            return std::nullopt;
    }
}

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
    if (const std::optional<SampleSize> sample = SampleOfDigit(virtualKey))
        return {PickerCommand::ChooseSample, {}, *sample};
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
