#include "picker/picker_keys.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

using tk::Shift;

TEST(PickerKeys, EachKeyAndModifierAsATable) {
    struct Case {
        const char* name;
        int key;
        tk::ShiftState shift;
        PickerKey expected;
    };
    constexpr PickerKey kPick{PickerCommand::Pick};
    constexpr PickerKey kCancel{PickerCommand::Cancel};
    constexpr PickerKey kNothing{};
    const auto move = [](int dx, int dy) { return PickerKey{PickerCommand::MovePointer, {dx, dy}}; };
    const auto sample = [](SampleSize size) { return PickerKey{PickerCommand::ChooseSample, {}, size}; };
    const Case cases[] = {
        {"Left", tk::vk::Left, {}, move(-1, 0)},
        {"Right", tk::vk::Right, {}, move(1, 0)},
        {"Up", tk::vk::Up, {}, move(0, -1)},
        {"Down", tk::vk::Down, {}, move(0, 1)},
        {"Shift+Left", tk::vk::Left, Shift::Shift, move(-10, 0)},
        {"Shift+Down", tk::vk::Down, Shift::Shift, move(0, 10)},
        {"Right with the left button held", tk::vk::Right, Shift::Left, move(1, 0)},
        {"Ctrl+Left", tk::vk::Left, Shift::Ctrl, kNothing},
        {"Alt+Up", tk::vk::Up, Shift::Alt, kNothing},
        {"Shift+Ctrl+Right", tk::vk::Right, Shift::Shift | Shift::Ctrl, kNothing},
        {"Enter", tk::vk::Return, {}, kPick},
        {"Space", tk::vk::Space, {}, kPick},
        {"Shift+Enter", tk::vk::Return, Shift::Shift, kPick},
        {"Escape", tk::vk::Escape, {}, kCancel},
        {"Ctrl+Escape", tk::vk::Escape, Shift::Ctrl, kCancel},
        {"Tab", 9, {}, kNothing},
        {"a letter", 'A', {}, kNothing},
        {"1", '1', {}, sample(SampleSize::One)},
        {"3", '3', {}, sample(SampleSize::Three)},
        {"5", '5', {}, sample(SampleSize::Five)},
        {"keypad 3", 0x63, {}, sample(SampleSize::Three)},
        {"Shift+5", '5', Shift::Shift, sample(SampleSize::Five)},
        {"2", '2', {}, kNothing},
        {"0", '0', {}, kNothing},
        {"keypad 4", 0x64, {}, kNothing},
        {"Ctrl+3", '3', Shift::Ctrl, kNothing},
    };
    for (const Case& c : cases) EXPECT_EQ(PickerKeyFor(c.key, c.shift), c.expected) << c.name;
}

}  // namespace
}  // namespace huewick
