/*
 * Checks a cache that holds a picture in square tiles and calls its reader just when a pixel falls
 * in a tile it does not hold. The source colours each pixel from its own coordinates, so a wrong
 * offset or stride shows as a wrong colour, and it logs the areas asked. The length of that log
 * tells a hit from a read.
 */
#include "toolkit/screen/x11/x11_pixel_tiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace tk::x11 {
namespace {

constexpr Size kPicture{100, 70};

// A picture whose pixel (x, y) is Rgb(x, y, 9), read a tile at a time; the areas asked are kept.
struct Source {
    std::vector<Rect> asked;
    // The reader captures this Source by pointer, so the Source must outlive it.
    PixelTiles::Reader Reader() {
        return [this](const Rect& area, ColourValue* out, int stride) {
            asked.push_back(area);
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x)
                    out[(y - area.top) * stride + (x - area.left)] = Rgb(x, y, 9);
        };
    }
};

TEST(PixelTiles, EachPixelIsThePicturesAndANeighbourInTheSameTileAsksNothingMore) {
    Source source;
    PixelTiles tiles(kPicture);
    // Counts run on from case to case: (31, 31) shares the tile of (5, 6), while (32, 0) opens the
    // next tile and makes it 2.
    const struct {
        Point at;
        std::size_t asked;
    } cases[] = {{{5, 6}, 1},   {{31, 31}, 1}, {{0, 0}, 1},   {{32, 0}, 2},
                 {{99, 69}, 3}, {{64, 64}, 4}, {{95, 69}, 4}, {{6, 5}, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(tiles.Pixel(c.at.x, c.at.y, source.Reader()), Rgb(c.at.x, c.at.y, 9))
            << c.at.x << "," << c.at.y;
        EXPECT_EQ(source.asked.size(), c.asked) << c.at.x << "," << c.at.y;
    }
    // Tiles at the picture's edges ask nothing beyond it.
    EXPECT_EQ(source.asked[2], (Rect{96, 64, 100, 70}));
}

TEST(PixelTiles, TheTileUsedLongestAgoMakesWayWhenMoreAreRead) {
    Source source;
    // One row of tiles, one more than the cache keeps, so that reading them all forces one out.
    PixelTiles tiles({PixelTiles::kSide * (PixelTiles::kKept + 1), PixelTiles::kSide});
    const auto read = [&](int tile) { return tiles.Pixel(tile * PixelTiles::kSide, 0, source.Reader()); };
    for (int tile = 0; tile < PixelTiles::kKept; ++tile) (void)read(tile);
    (void)read(0);  // tile 0 used again: tile 1 is now the oldest
    (void)read(PixelTiles::kKept);
    EXPECT_EQ(source.asked.size(), static_cast<std::size_t>(PixelTiles::kKept) + 1);
    (void)read(0);
    EXPECT_EQ(source.asked.size(), static_cast<std::size_t>(PixelTiles::kKept) + 1);
    EXPECT_EQ(read(1), Rgb(PixelTiles::kSide, 0, 9));
    EXPECT_EQ(source.asked.size(), static_cast<std::size_t>(PixelTiles::kKept) + 2);
}

TEST(PixelTiles, ATileThatCouldNotBeReadShowsBlack) {
    PixelTiles tiles(kPicture);
    // Writes nothing to its buffer, so the black must come from the cache itself.
    const PixelTiles::Reader fails = [](const Rect&, ColourValue*, int) {};
    EXPECT_EQ(tiles.Pixel(40, 10, fails), kBlack);
}

}  // namespace
}  // namespace tk::x11
