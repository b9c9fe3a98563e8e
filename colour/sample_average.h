#pragma once

#include <optional>
#include <span>

#include "toolkit/colour.h"

namespace huewick {

// A picture's width x height pixels in rows from the top, as a tk::Bitmap holds them.
struct PixelView {
    std::span<const tk::ColourValue> pixels;
    int width = 0;
    int height = 0;
};

// How many pixels across the sampled square is.
enum class SampleSize { One = 1, Three = 3, Five = 5 };

// The average in linear light of the `size` x `size` square centred on (x, y), counting only the
// pixels inside the picture; nothing when none is.
[[nodiscard]] std::optional<tk::ColourValue> AverageSample(const PixelView& picture, int x, int y,
                                                           SampleSize size);

}  // namespace huewick
