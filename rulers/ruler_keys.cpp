#include "rulers/ruler_keys.h"

#include <array>
#include <cstddef>

namespace huewick {
namespace {

constexpr int kSmallStep = 1;
constexpr int kLargeStep = 5;

// The columns of the table, in this order.
constexpr std::array<int, 4> kArrowKeys = {tk::vk::Left, tk::vk::Right, tk::vk::Up, tk::vk::Down};

struct KeyRow {
    tk::ShiftState modifiers;
    std::array<KeyStep, kArrowKeys.size()> steps;
};

constexpr KeyStep kNothing{};

constexpr std::array<KeyRow, 4> kKeyTable = {{
    {tk::Shift::None,
     {{{RulerBound::Left, -kSmallStep},
       {RulerBound::Left, kSmallStep},
       {RulerBound::Top, -kSmallStep},
       {RulerBound::Top, kSmallStep}}}},
    {tk::Shift::Shift,
     {{{RulerBound::Left, -kLargeStep},
       {RulerBound::Left, kLargeStep},
       {RulerBound::Top, -kLargeStep},
       {RulerBound::Top, kLargeStep}}}},
    {tk::Shift::Alt,
     {{{RulerBound::Width, -kSmallStep}, {RulerBound::Width, kSmallStep}, kNothing, kNothing}}},
    {tk::Shift::Ctrl,
     {{{RulerBound::Width, -kLargeStep}, {RulerBound::Width, kLargeStep}, kNothing, kNothing}}},
}};

}  // namespace

KeyStep HorizontalRulerKeyStep(int virtualKey, tk::ShiftState shift) {
    for (std::size_t column = 0; column < kArrowKeys.size(); ++column) {
        if (kArrowKeys[column] != virtualKey) continue;
        for (const KeyRow& row : kKeyTable) {
            if (row.modifiers == shift.Keys()) return row.steps[column];
        }
    }
    return kNothing;
}

}  // namespace huewick
