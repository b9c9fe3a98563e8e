#include <gtest/gtest.h>

#include "fixture.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;

struct ScreenCase {
    double pixelRatio;
    tk::Point pointer;  // the screen pixel under the hot spot
};

// A fake screen whose pixels around the pointer are a 10 x 10 grid of distinct colours; on a
// high-density screen they are its own pixels, not logical ones.
class MagnifierTest : public ProgramTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    MagnifierTest() : ProgramTest(GetParam().pixelRatio) {
        const tk::Point p = GetParam().pointer;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) backend.screen.SetPixel(p.x - 5 + x, p.y - 5 + y, Distinct(x, y));
        backend.pointer = p;
        Click(main().SpeedButton1);
    }
    static tk::ColourValue Distinct(int x, int y) { return tk::Rgb(20 * x + 5, 20 * y + 5, 77); }
};

INSTANTIATE_TEST_SUITE_P(Screens, MagnifierTest,
                         ::testing::Values(ScreenCase{1.0, {500, 400}}, ScreenCase{2.0, {1001, 801}}),
                         [](const auto& info) { return info.param.pixelRatio == 1.0 ? "Normal" : "Dense"; });

TEST_P(MagnifierTest, TickDrawsTheFrameAndTheEnlargedSquareInBothHeights) {
    for (const int height : {75, 152}) {
        if (main().Height() != height) Click(main().SpeedButton2);
        backend.TickTimers();
        const tk::Bitmap& s = HeadlessBackend::DirectSurface(main());
        const int h = height - 1;
        for (int x = 456; x <= 548; ++x) EXPECT_EQ(s.Pixel(x, 0), tk::kBlack) << "top " << x;
        for (int y = 0; y <= h; ++y) EXPECT_EQ(s.Pixel(548, y), tk::kBlack) << "right " << y;
        for (int x = 457; x <= 548; ++x) EXPECT_EQ(s.Pixel(x, h), tk::kBlack) << "bottom " << x;
        for (int y = 0; y <= h; ++y) EXPECT_EQ(s.Pixel(549, y), tk::kButtonFace) << "column 549, " << y;
        EXPECT_EQ(s.Pixel(456, h), tk::kButtonFace);

        // Each source pixel is a block: 92 / 10 across and (h - 1) / 10 down, no blending.
        const int rows = h - 1;
        for (int sy = 0; sy < 10; ++sy) {
            for (int sx = 0; sx < 10; ++sx) {
                const int x0 = 456 + (sx * 92 + 9) / 10, x1 = 456 + ((sx + 1) * 92 + 9) / 10 - 1;
                const int y0 = 1 + (sy * rows + 9) / 10, y1 = 1 + ((sy + 1) * rows + 9) / 10 - 1;
                for (const tk::Point p : {tk::Point{x0, y0}, tk::Point{x1, y1}})
                    EXPECT_EQ(s.Pixel(p.x, p.y), Distinct(sx, sy)) << height << ": " << sx << "," << sy;
            }
        }
    }
}

TEST_P(MagnifierTest, TicksFollowThePointerAndStopWhenNarrowed) {
    backend.TickTimers();
    backend.pointer = {4000, 2200};  // off the screen: the copy reads black
    backend.TickTimers();
    EXPECT_EQ(HeadlessBackend::DirectSurface(main()).Pixel(500, 30), tk::kBlack);
    Click(main().SpeedButton1);
    EXPECT_FALSE(main().Timer1.Enabled());
    EXPECT_TRUE(backend.RunningTimers().empty());
}

}  // namespace
}  // namespace huewick::testing
