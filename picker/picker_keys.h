#pragma once

#include "colour/sample_average.h"
#include "toolkit/geometry.h"
#include "toolkit/input.h"

namespace huewick {

enum class PickerCommand { None, MovePointer, Pick, Cancel, ChooseSample };

struct PickerKey {
    PickerCommand command = PickerCommand::None;
    tk::Point step = {};                  // screen pixels, for MovePointer
    SampleSize sample = SampleSize::One;  // for ChooseSample
    friend bool operator==(const PickerKey&, const PickerKey&) = default;
};

// What a key does in the picker: an arrow moves the pointer one screen pixel, ten with Shift
// (with Alt or Ctrl, nothing); Enter and Space pick, Escape cancels, whatever else is held.
[[nodiscard]] PickerKey PickerKeyFor(int virtualKey, tk::ShiftState shift);

}  // namespace huewick
