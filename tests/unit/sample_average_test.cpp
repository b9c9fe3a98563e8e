#include "colour/sample_average.h"

#include <gtest/gtest.h>

#include <vector>

namespace huewick {
namespace {

// A `width` x `height` black picture with white at the listed points.
struct Picture {
    int width;
    int height;
    std::vector<tk::ColourValue> pixels;

    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), tk::kBlack) {}
    void Set(int x, int y, tk::ColourValue c) { pixels[static_cast<std::size_t>(y * width + x)] = c; }
    [[nodiscard]] PixelView View() const { return {pixels, width, height}; }
};

TEST(AverageSample, AveragesInLinearLight) {
    // One white pixel in nine is linear 1/9; 1.055 * (1/9)^(1/2.4) - 0.055 = 0.3673, 93.66 of 255,
    // where averaging the coded values would give 255 / 9 = 28 (#1C1C1C).
    Picture picture(3, 3);
    picture.Set(1, 1, tk::kWhite);
    EXPECT_EQ(AverageSample(picture.View(), 1, 1, SampleSize::Three), tk::Rgb(0x5E, 0x5E, 0x5E));
}

TEST(AverageSample, CountsOnlyThePixelsInsideThePicture) {
    // At a corner a 3 x 3 square holds 4 pixels and a 5 x 5 one 9; along an edge a 3 x 3 one holds 6.
    // One white among 4 is linear 1/4: 1.055 * 0.25^(1/2.4) - 0.055 = 0.5371, 136.96 -> #898989.
    // One white among 9 is #5E5E5E as above; among 6, linear 1/6 -> 0.4451, 113.49 -> #717171.
    Picture picture(4, 4);
    picture.Set(0, 0, tk::kWhite);
    struct Case {
        int x, y;
        SampleSize size;
        tk::ColourValue average;
    } const cases[] = {
        {0, 0, SampleSize::Three, tk::Rgb(0x89, 0x89, 0x89)},
        {0, 0, SampleSize::Five, tk::Rgb(0x5E, 0x5E, 0x5E)},
        {1, 0, SampleSize::Three, tk::Rgb(0x71, 0x71, 0x71)},
        {3, 3, SampleSize::Three, tk::kBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AverageSample(picture.View(), c.x, c.y, c.size), c.average) << c.x << ',' << c.y;
}

TEST(AverageSample, OnePixelIsThatPixel) {
    Picture picture(2, 2);
    picture.Set(0, 0, tk::Rgb(1, 2, 3));
    picture.Set(1, 0, tk::Rgb(0x7D, 0x23, 0x29));
    picture.Set(0, 1, tk::Rgb(200, 100, 50));
    picture.Set(1, 1, tk::Rgb(255, 254, 253));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(AverageSample(picture.View(), x, y, SampleSize::One), picture.pixels[y * 2 + x]);
}

TEST(AverageSample, KeepsChannelsApart) {
    // Red and blue halves: each channel averages on its own, 1 of 2 -> linear 0.5 -> 0.7354 -> 188.
    Picture picture(2, 1);
    picture.Set(0, 0, tk::Rgb(255, 0, 0));
    picture.Set(1, 0, tk::Rgb(0, 0, 255));
    EXPECT_EQ(AverageSample(picture.View(), 0, 0, SampleSize::Three), tk::Rgb(188, 0, 188));
}

TEST(AverageSample, NothingWhenTheSquareMissesThePicture) {
    const Picture picture(3, 3);
    EXPECT_EQ(AverageSample(picture.View(), 5, 1, SampleSize::Three), std::nullopt);
    EXPECT_EQ(AverageSample(picture.View(), 1, -2, SampleSize::One), std::nullopt);
    EXPECT_EQ(AverageSample(Picture(0, 0).View(), 0, 0, SampleSize::Five), std::nullopt);
    EXPECT_NE(AverageSample(picture.View(), 3, 1, SampleSize::Three), std::nullopt);
}

}  // namespace
}  // namespace huewick
