#include "rulers/ruler_keys.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

using tk::Shift;
using tk::ShiftState;

// the codes either side of the arrow keys, and a letter
constexpr int kHome = 36;
constexpr int kSelect = 41;
constexpr int kLetterA = 65;

TEST(HorizontalRulerKeyStep, TableRows) {
    struct Case {
        ShiftState shift;
        int key;
        KeyStep step;
    } const cases[] = {
        {Shift::None, tk::vk::Left, {RulerBound::Left, -1}},
        {Shift::None, tk::vk::Right, {RulerBound::Left, 1}},
        {Shift::None, tk::vk::Up, {RulerBound::Top, -1}},
        {Shift::None, tk::vk::Down, {RulerBound::Top, 1}},
        {Shift::Shift, tk::vk::Left, {RulerBound::Left, -5}},
        {Shift::Shift, tk::vk::Right, {RulerBound::Left, 5}},
        {Shift::Shift, tk::vk::Up, {RulerBound::Top, -5}},
        {Shift::Shift, tk::vk::Down, {RulerBound::Top, 5}},
        {Shift::Alt, tk::vk::Left, {RulerBound::Width, -1}},
        {Shift::Alt, tk::vk::Right, {RulerBound::Width, 1}},
        {Shift::Alt, tk::vk::Up, {}},
        {Shift::Alt, tk::vk::Down, {}},
        {Shift::Ctrl, tk::vk::Left, {RulerBound::Width, -5}},
        {Shift::Ctrl, tk::vk::Right, {RulerBound::Width, 5}},
        {Shift::Ctrl, tk::vk::Up, {}},
        {Shift::Ctrl, tk::vk::Down, {}},
    };
    for (const Case& c : cases) {
        const KeyStep step = HorizontalRulerKeyStep(c.key, c.shift);
        EXPECT_EQ(step, c.step) << "key " << c.key << " shift bits " << int{c.shift.bits};
    }
}

TEST(HorizontalRulerKeyStep, OnlyExactModifierRowsMatch) {
    const ShiftState combinations[] = {Shift::Shift | Shift::Ctrl, Shift::Shift | Shift::Alt,
                                       Shift::Alt | Shift::Ctrl, Shift::Shift | Shift::Alt | Shift::Ctrl};
    for (const ShiftState shift : combinations) {
        for (const int key : {tk::vk::Left, tk::vk::Right, tk::vk::Up, tk::vk::Down}) {
            EXPECT_EQ(HorizontalRulerKeyStep(key, shift), KeyStep{})
                << "key " << key << " shift bits " << int{shift.bits};
        }
    }
}

TEST(HorizontalRulerKeyStep, HeldMouseButtonsDoNotCount) {
    EXPECT_EQ(HorizontalRulerKeyStep(tk::vk::Right, Shift::Shift | Shift::Left),
              (KeyStep{RulerBound::Left, 5}));
    EXPECT_EQ(HorizontalRulerKeyStep(tk::vk::Left, Shift::Ctrl | Shift::Right),
              (KeyStep{RulerBound::Width, -5}));
    EXPECT_EQ(HorizontalRulerKeyStep(tk::vk::Up, ShiftState(Shift::Middle)), (KeyStep{RulerBound::Top, -1}));
}

TEST(HorizontalRulerKeyStep, OtherKeysMatchNoColumn) {
    for (const int key : {kHome, kSelect, kLetterA, 0}) {
        EXPECT_EQ(HorizontalRulerKeyStep(key, Shift::None), KeyStep{}) << "key " << key;
    }
}

}  // namespace
}  // namespace huewick
