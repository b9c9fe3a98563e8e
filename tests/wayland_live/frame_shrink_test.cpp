/*
 * Checks how a capture in device pixels is brought down to one pixel for each logical pixel. Each
 * capture writes its coordinates into its colours, so a pixel of the result tells which device
 * pixel it came from. The result is read back through CropFrame, which also exercises the frame's
 * placement on the desktop.
 */
#include "toolkit/screen/wayland/frame_shrink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolkit/screen/wayland/frame_crop.h"

namespace tk::wayland {
namespace {

// A BGRx capture whose device pixel (x, y) has red x and green y, rows padded to `stride` with 0xEE.
struct DeviceCapture {
    DeviceCapture(int width, int height, int stride)
        : bytes(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0xEE),
          view{nullptr, width, height, stride, PixelOrder::Bgrx, {}} {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = bytes.data() + y * stride + x * 4;
                p[0] = 7;
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = static_cast<std::uint8_t>(x);
            }
        view.data = bytes.data();
    }
    std::vector<std::uint8_t> bytes;
    FrameView view;
};

TEST(FirstDevicePixels, EachLogicalPixelShowsItsFirstDevicePixel) {
    struct Case {
        const char* name;
        Size device;
        Rect logical;
        Point at;      // a logical pixel...
        Point fromAt;  // ...and the device pixel it shows
    };
    // At scale 1.5 logical pixel (1, 3) begins at 1.5, 4.5 and shows the first device pixel
    // starting inside it, (2, 5). At scale 0.5 pixel (3, 5) falls at 1.5, 2.5, within device pixel
    // (1, 2), which it shares with its neighbours.
    const Case cases[] = {
        {"one to one, placed", {40, 30}, {1920, 0, 1960, 30}, {1925, 3}, {5, 3}},
        {"scale 2, first pixel", {80, 60}, {1920, 0, 1960, 30}, {1920, 0}, {0, 0}},
        {"scale 2, inside", {80, 60}, {1920, 0, 1960, 30}, {1925, 3}, {10, 6}},
        {"scale 2, last column and row", {80, 60}, {1920, 0, 1960, 30}, {1959, 29}, {78, 58}},
        {"scale 1.5", {60, 45}, {0, 0, 40, 30}, {1, 3}, {2, 5}},
        {"scale 1.5, last column and row", {60, 45}, {0, 0, 40, 30}, {39, 29}, {59, 44}},
        {"scale 0.5, a pixel's second half", {20, 15}, {0, 0, 40, 30}, {3, 5}, {1, 2}},
        {"scale 0.5, last column and row", {20, 15}, {0, 0, 40, 30}, {39, 29}, {19, 14}},
    };
    for (const Case& c : cases) {
        const DeviceCapture capture(c.device.width, c.device.height, c.device.width * 4 + 12);
        std::vector<std::uint8_t> into;
        const FrameView frame = FirstDevicePixels(capture.view, c.logical, into);
        EXPECT_EQ(Covered(frame), c.logical) << c.name;
        const Bitmap copy = CropFrame(frame, c.logical);
        // The copy counts from the corner of the logical rectangle: desktop column 1925 is column
        // 5 of a copy that starts at 1920.
        EXPECT_EQ(copy.Pixel(c.at.x - c.logical.left, c.at.y - c.logical.top), Rgb(c.fromAt.x, c.fromAt.y, 7))
            << c.name;
    }
}

TEST(FirstDevicePixels, AnUnscaledCaptureIsNotCopied) {
    const DeviceCapture capture(8, 4, 40);
    std::vector<std::uint8_t> into;
    // The returned view still points into the capture, padding included: 8 pixels take 32 of the
    // 40 bytes in a row.
    const FrameView frame = FirstDevicePixels(capture.view, {100, 50, 108, 54}, into);
    EXPECT_EQ(frame.data, capture.view.data);
    EXPECT_EQ(frame.stride, 40);
    EXPECT_TRUE(into.empty());
}

}  // namespace
}  // namespace tk::wayland
