#include <cstdlib>
#include <optional>

#include "fuzz_targets.h"
#include "toolkit/screen/png/screenshot_png.h"

namespace tk::fuzz {

namespace {

// Larger than any seed; what an input may inflate to is bounded by its length anyway.
constexpr Size kLargest{4096, 4096};

}  // namespace

bool FuzzPngInput(std::span<const std::uint8_t> input) {
    const std::optional<Size> declared = png::PngPictureSize(input);
    const std::optional<Bitmap> picture = png::ReadScreenshotPng(input, kLargest);
    if (!picture) return false;
    // A picture comes only of a header that declares it, within the limit.
    if (!declared || picture->Width() != declared->width || picture->Height() != declared->height ||
        picture->Width() > kLargest.width || picture->Height() > kLargest.height)
        std::abort();
    return true;
}

}  // namespace tk::fuzz
