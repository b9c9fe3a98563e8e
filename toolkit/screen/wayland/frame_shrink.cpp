/*
 * Reduces a capture made at an output's own density to one pixel per logical pixel by picking
 * device pixels, without blending, so each colour is one that the output really showed.
 */
#include "toolkit/screen/wayland/frame_shrink.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tk::wayland {

namespace {

// The first of `devices` device pixels that lies in logical pixel `at` of `logicals`; where device
// pixels are the larger (a scale below 1), the one that holds it.
int FirstDevice(int at, int logicals, int devices) {
    // Rounds up when device pixels are the smaller: 3 over 2 logical pixels gives 0 and 2. Rounds
    // down when they are the larger: 2 over 3 gives 0, 0 and 1. The product is taken in 64 bits so
    // it cannot overflow an int.
    const long long scaled = static_cast<long long>(at) * devices;
    const long long first = devices >= logicals ? (scaled + logicals - 1) / logicals : scaled / logicals;
    return static_cast<int>(std::min<long long>(first, devices - 1));
}

}  // namespace

FrameView FirstDevicePixels(const FrameView& device, const Rect& logical, std::vector<std::uint8_t>& into) {
    const int width = logical.Width();
    const int height = logical.Height();
    FrameView frame = device;
    frame.origin = {logical.left, logical.top};
    // Nothing is copied here, so the result still points at the device's pixels; otherwise it
    // points into `into`, which must then outlive it unchanged.
    if ((device.width == width && device.height == height) || width <= 0 || height <= 0 || !device.data)
        return frame;
    into.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The column choice is the same for each row, so it is worked out once.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = FirstDevice(x, width, device.width);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row =
            device.data + static_cast<std::ptrdiff_t>(FirstDevice(y, height, device.height)) * device.stride;
        std::uint8_t* out = into.data() + static_cast<std::ptrdiff_t>(y) * width * 4;
        for (const int column : columns) {
            std::memcpy(out, row + static_cast<std::ptrdiff_t>(column) * 4, 4);
            out += 4;
        }
    }
    frame.data = into.data();
    frame.width = width;
    frame.height = height;
    frame.stride = width * 4;
    return frame;
}

}  // namespace tk::wayland
