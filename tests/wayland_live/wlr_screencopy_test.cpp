/*
 * Checks that copies of the desktop taken over Wayland put the right device pixel at the right
 * place, both in a one-off picture from ScreencopySnapshot and in repeated small reads through a
 * connected WlrScreencopy. A FakeCompositor plays the desktop and has to exist before either is
 * used, so the tests build it first. The expected colour comes from FakeCompositor::DevicePixel,
 * asked by output index and device pixel, and is compared with the copy at the matching desktop
 * place. Scale 2, negative places and an output that refuses its copy are covered.
 */
#include "toolkit/screen/wayland/wlr_screencopy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "fake_compositor.h"
#include "toolkit/screen/wayland/wlr_snapshot.h"

namespace tk::wayland {
namespace {

// Two outputs side by side, as sway lays them in logical pixels: 40 x 30 at scale 1, then 20 x 15 at scale 2.
std::vector<FakeCompositor::Output> SideBySide(bool secondRefuses = false) {
    // Rectangles hold edges, not sizes: {40, 0, 60, 15} is 20 wide and 15 high, which at scale 2
    // makes 40 x 30 device pixels. The last flag makes an output refuse its copy.
    return {{"FIRST", {0, 0, 40, 30}, 1, false}, {"SECOND", {40, 0, 60, 15}, 2, secondRefuses}};
}

// The box of both outputs. Its corner from (40, 15) to (60, 30) belongs to neither, as the second
// output is only 15 high.
constexpr Rect kDesktop{0, 0, 60, 30};

// Reads `pixels` until `shows` holds of the copy, for at most two seconds.
template <typename Shows>
Bitmap ReadUntil(WlrScreencopy& reader, const Rect& pixels, Shows shows) {
    // The deadline keeps a test from hanging: if `shows` never holds, the last copy is returned
    // and the caller's checks fail on its pixels.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    Bitmap copy = reader.Read(pixels);
    while (!shows(copy) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        copy = reader.Read(pixels);
    }
    return copy;
}

TEST(ScreencopySnapshot, EachOutputShowsTheFirstDevicePixelOfEachOfItsPixels) {
    const FakeCompositor compositor(SideBySide());
    const Bitmap copy = ScreencopySnapshot(kDesktop);
    ASSERT_EQ(copy.Width(), 60);
    struct Case {
        const char* name;
        Point at;            // a desktop pixel...
        std::size_t output;  // ...and the output's device pixel it shows
        Point device;
    };
    // On the scaled output a place is measured from the output's own corner and doubled: (43, 4)
    // is 3 right of and 4 below (40, 0), so it shows device pixel (6, 8).
    const Case cases[] = {
        {"the first output", {5, 7}, 0, {5, 7}},
        {"the first output's last column", {39, 29}, 0, {39, 29}},
        {"the scaled output's first pixel", {40, 0}, 1, {0, 0}},
        {"inside the scaled output", {43, 4}, 1, {6, 8}},
        {"the scaled output's last column and row", {59, 14}, 1, {38, 28}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(copy.Pixel(c.at.x, c.at.y), FakeCompositor::DevicePixel(c.output, c.device.x, c.device.y))
            << c.name;
    EXPECT_EQ(copy.Pixel(50, 20), kBlack) << "below the scaled output, where no output lies";
}

// The scaled output (20 x 15 logical) left of or above the first, at a negative place, as sway may lay it.
struct NegativeLayout {
    const char* name;
    Rect second;   // its logical place
    Rect desktop;  // the box of both
    Point seam;    // a desktop pixel on the first output, beside the scaled one
    Point beside;  // ...and its neighbour on the scaled output
    Point scaled;  // ...which shows this device pixel of it
};

// The device pixels follow from the second output's corner: (-1, 7) less (-20, 0) is (19, 7),
// doubled (38, 14); (9, -1) less (0, -15) is (9, 14), doubled (18, 28).
constexpr NegativeLayout kNegativeLayouts[] = {
    {"left of the first", {-20, 0, 0, 15}, {-20, 0, 40, 30}, {0, 7}, {-1, 7}, {38, 14}},
    {"above the first", {0, -15, 20, 0}, {0, -15, 40, 30}, {9, 0}, {9, -1}, {18, 28}},
};

TEST(ScreencopySnapshot, AnOutputAtANegativePlaceShowsThere) {
    for (const NegativeLayout& l : kNegativeLayouts) {
        const FakeCompositor compositor(
            {{"FIRST", {0, 0, 40, 30}, 1, false}, {"SECOND", l.second, 2, false}});
        const Bitmap copy = ScreencopySnapshot(l.desktop);
        ASSERT_EQ(copy.Width(), l.desktop.Width()) << l.name;
        // The copy counts from the corner of the desktop box, so negative places are shifted into
        // it: with the left edge at -20, desktop column -1 is column 19 of the copy.
        const auto at = [&](Point p) { return copy.Pixel(p.x - l.desktop.left, p.y - l.desktop.top); };
        EXPECT_EQ(at(l.seam), FakeCompositor::DevicePixel(0, l.seam.x, l.seam.y)) << l.name;
        EXPECT_EQ(at(l.beside), FakeCompositor::DevicePixel(1, l.scaled.x, l.scaled.y)) << l.name;
        EXPECT_EQ(at({l.second.left, l.second.top}), FakeCompositor::DevicePixel(1, 0, 0))
            << l.name << ": the scaled output's first pixel";
    }
}

TEST(ScreencopySnapshot, AnOutputWithoutACopyIsSaidAndBlack) {
    const FakeCompositor compositor(SideBySide(true));
    // The captured text is compared whole, so a repeated or additional message fails as well.
    testing::internal::CaptureStderr();
    const Bitmap copy = ScreencopySnapshot(kDesktop);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "huewick: the compositor gives no copy of output SECOND; the picker shows it black, other outputs "
        "still show\n");
    EXPECT_EQ(copy.Pixel(45, 5), kBlack);
    EXPECT_EQ(copy.Pixel(5, 7), FakeCompositor::DevicePixel(0, 5, 7));
}

TEST(WlrScreencopy, TheSquareAcrossTheSeamShowsBothOutputs) {
    const FakeCompositor compositor(SideBySide());
    const std::unique_ptr<WlrScreencopy> reader = WlrScreencopy::Connect();
    ASSERT_TRUE(reader);
    // The square's corner is (35, 2), so the seam at 40 falls between its columns 4 and 5. The
    // wait watches pixel (9, 0), desktop (44, 2), which lies on the scaled output. Pixel (9, 9) is
    // desktop (44, 11), hence device pixel (8, 22).
    const Bitmap copy =
        ReadUntil(*reader, {35, 2, 45, 12}, [](const Bitmap& b) { return b.Pixel(9, 0) != kBlack; });
    EXPECT_EQ(copy.Pixel(4, 3), FakeCompositor::DevicePixel(0, 39, 5)) << "the first output's last column";
    EXPECT_EQ(copy.Pixel(5, 3), FakeCompositor::DevicePixel(1, 0, 10)) << "the scaled output's first column";
    EXPECT_EQ(copy.Pixel(9, 9), FakeCompositor::DevicePixel(1, 8, 22));
    EXPECT_FALSE(reader->Ended());
}

TEST(WlrScreencopy, TheSquareAcrossASeamAtANegativePlaceShowsBothOutputs) {
    for (const NegativeLayout& l : kNegativeLayouts) {
        const FakeCompositor compositor(
            {{"FIRST", {0, 0, 40, 30}, 1, false}, {"SECOND", l.second, 2, false}});
        const std::unique_ptr<WlrScreencopy> reader = WlrScreencopy::Connect();
        ASSERT_TRUE(reader) << l.name;
        // A square of 5 x 5 around the scaled output's pixel beside the seam.
        const Rect square{l.beside.x - 2, l.beside.y - 2, l.beside.x + 3, l.beside.y + 3};
        const Point beside{2, 2};
        const Point seam{l.seam.x - square.left, l.seam.y - square.top};
        // Both pixels have to show before the wait ends, because the checks below read one from
        // each output.
        const Bitmap copy = ReadUntil(*reader, square, [&](const Bitmap& b) {
            return b.Pixel(beside.x, beside.y) != kBlack && b.Pixel(seam.x, seam.y) != kBlack;
        });
        EXPECT_EQ(copy.Pixel(beside.x, beside.y), FakeCompositor::DevicePixel(1, l.scaled.x, l.scaled.y))
            << l.name;
        EXPECT_EQ(copy.Pixel(seam.x, seam.y), FakeCompositor::DevicePixel(0, l.seam.x, l.seam.y)) << l.name;
    }
}

TEST(WlrScreencopy, AnOutputWithoutACopyIsSaidOnceAndBlack) {
    const FakeCompositor compositor(SideBySide(true));
    testing::internal::CaptureStderr();
    Bitmap copy;
    {
        // The reader lives in this inner block so that it is gone before the captured text is
        // fetched; whatever it writes up to its end is part of the comparison.
        const std::unique_ptr<WlrScreencopy> reader = WlrScreencopy::Connect();
        ASSERT_TRUE(reader);
        // The wait watches the first output, since the refusing one stays black and would use up
        // the two seconds.
        copy = ReadUntil(*reader, {35, 2, 45, 12}, [](const Bitmap& b) { return b.Pixel(0, 0) != kBlack; });
        // Further reads give the message a chance to appear again, which the comparison below
        // would catch.
        for (int i = 0; i < 5; ++i) copy = reader->Read({35, 2, 45, 12});
        EXPECT_FALSE(reader->Ended());
    }
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "huewick: the compositor gives no copy of output SECOND; the magnifier shows black there, other "
        "outputs still show\n");
    EXPECT_EQ(copy.Pixel(4, 3), FakeCompositor::DevicePixel(0, 39, 5));
    EXPECT_EQ(copy.Pixel(5, 3), kBlack);
}

}  // namespace
}  // namespace tk::wayland
