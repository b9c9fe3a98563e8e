#include "toolkit/screen/x11/x11_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tk::x11 {
namespace {

// Rows as the X server sends them: pixels least significant byte first.
std::vector<std::uint8_t> Row(const std::vector<std::uint32_t>& pixels, int bytesPerPixel) {
    std::vector<std::uint8_t> row;
    for (const std::uint32_t p : pixels)
        for (int i = 0; i < bytesPerPixel; ++i) row.push_back(static_cast<std::uint8_t>(p >> (8 * i)));
    return row;
}

TEST(X11Pixels, EachLayoutGivesTheColourValuesOfItsPixels) {
    struct Case {
        const char* name;
        PixelFormat format;
        std::vector<std::uint32_t> pixels;
        std::vector<ColourValue> colours;
    };
    const Case cases[] = {
        {"24 bits in 32, blue lowest",
         {32, 0xFF0000, 0x00FF00, 0x0000FF},
         {0x00123456, 0xFF000000, 0x00FFFFFF, 0x00ABCDEF},
         {Rgb(0x12, 0x34, 0x56), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0xAB, 0xCD, 0xEF)}},
        {"red lowest",
         {32, 0x0000FF, 0x00FF00, 0xFF0000},
         {0x00563412, 0x000000FF},
         {Rgb(0x12, 0x34, 0x56), Rgb(255, 0, 0)}},
        {"16 bits, 5-6-5",
         {16, 0xF800, 0x07E0, 0x001F},
         {0xFFFF, 0xF800, 0x07E0, 0x001F, 0},
         {Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(0, 0, 0)}},
        {"30 bits, 10 a channel",
         {32, 0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x3FFFFFFF, 0x3FF00000, 0x00000000},
         {Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 0, 0)}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Convertible(c.format)) << c.name;
        const std::vector<std::uint8_t> row = Row(c.pixels, c.format.bitsPerPixel / 8);
        std::vector<ColourValue> out(c.pixels.size(), 0x01010101);
        ConvertRow(c.format, row.data(), static_cast<int>(out.size()), out.data());
        EXPECT_EQ(out, c.colours) << c.name;
    }
}

TEST(X11Pixels, LayoutsThatCannotBeReadAreSaidSo) {
    EXPECT_FALSE(Convertible({24, 0xFF0000, 0xFF00, 0xFF}));  // three bytes a pixel
    EXPECT_FALSE(Convertible({8, 0xE0, 0x1C, 0x03}));
    EXPECT_FALSE(Convertible({32, 0, 0, 0}));  // a colour map, not colours
}

}  // namespace
}  // namespace tk::x11
