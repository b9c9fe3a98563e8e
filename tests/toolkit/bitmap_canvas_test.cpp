#include "toolkit/drawing/bitmap_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/drawing/region.h"

namespace tk {
namespace {

constexpr ColourValue kGround = kWhite;
constexpr ColourValue kInk = kBlack;
constexpr ColourValue kRed = Rgb(255, 0, 0);

// The bitmap as rows of text: '.' ground, '#' ink, 'r' red, '?' anything else.
[[nodiscard]] std::vector<std::string> Picture(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const ColourValue c = bitmap.Pixel(x, y);
            row += c == kGround ? '.' : c == kInk ? '#' : c == kRed ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

class BitmapCanvasTest : public testing::Test {
protected:
    Bitmap surface{8, 6, kGround};
    BitmapCanvas canvas{surface};
};

TEST_F(BitmapCanvasTest, LineCoversItsStartAndStopsBeforeItsEnd) {
    struct Case {
        const char* what;
        Point from;
        Point to;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"rightwards",
         {1, 2},
         {5, 2},
         {"........", "........", ".####...", "........", "........", "........"}},
        {"leftwards",
         {5, 2},
         {1, 2},
         {"........", "........", "..####..", "........", "........", "........"}},
        {"downwards",
         {3, 0},
         {3, 4},
         {"...#....", "...#....", "...#....", "...#....", "........", "........"}},
        {"upwards", {3, 5}, {3, 1}, {"........", "........", "...#....", "...#....", "...#....", "...#...."}},
        {"diagonal down",
         {0, 0},
         {4, 4},
         {"#.......", ".#......", "..#.....", "...#....", "........", "........"}},
        {"diagonal up-left",
         {6, 5},
         {2, 1},
         {"........", "........", "...#....", "....#...", ".....#..", "......#."}},
        {"shallow", {0, 1}, {8, 3}, {"........", "##......", "..####..", "......##", "........", "........"}},
        {"of no length",
         {3, 3},
         {3, 3},
         {"........", "........", "........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        surface = Bitmap(8, 6, kGround);
        canvas.Line(c.from, c.to, kInk);
        EXPECT_EQ(Picture(surface), c.expected);
    }
}

TEST_F(BitmapCanvasTest, FrameRectLiesJustInsideTheRectangle) {
    canvas.FrameRect({1, 1, 6, 5}, kInk);
    canvas.FrameRect({7, 0, 8, 1}, kRed);
    canvas.FrameRect({3, 2, 3, 5}, kRed);  // empty: nothing
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    ".......r",
                                    ".#####..",
                                    ".#...#..",
                                    ".#...#..",
                                    ".#####..",
                                    "........",
                                }));
}

TEST_F(BitmapCanvasTest, ViewportMovesTheOriginAndClips) {
    canvas.SetViewport({2, 1}, {0, 0, 4, 3});
    canvas.FillRect({-5, -5, 20, 20}, kInk);
    canvas.Line({-3, 3}, {9, 3}, kRed);  // row 3 of the origin lies below the clip
    canvas.SetViewport({0, 0}, {6, 4, 20, 20});
    canvas.FillRect({5, 5, 20, 20}, kRed);  // the clip also ends at the bitmap's edge
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "........",
                                    "..####..",
                                    "..####..",
                                    "..####..",
                                    "........",
                                    "......rr",
                                }));
}

// The canvas keeps drawing within its bitmap after the bitmap is replaced by a smaller one.
TEST_F(BitmapCanvasTest, FollowsATargetThatShrinks) {
    canvas.SetViewport({0, 0}, {0, 0, 8, 6});
    surface = Bitmap(3, 2, kGround);
    canvas.FillRect({0, 0, 8, 6}, kInk);
    canvas.Line({0, 5}, {8, 5}, kInk);
    canvas.DrawBitmap({0, 0, 8, 6}, Bitmap(1, 1, kRed), {0, 0, 1, 1});
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{"rrr", "rrr"}));
}

TEST_F(BitmapCanvasTest, TextDrawsABoxPerCharacterAndAnUnderline) {
    Font font;
    font.height = 4;  // advance 2: a 1-wide box 4 high per character, 6 rows in all
    font.colour = kInk;
    font.underline = true;
    canvas.Text({1, 0}, "a b", font);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "........",
                                    ".#...#..",
                                    ".#...#..",
                                    ".#...#..",
                                    ".#...#..",
                                    ".######.",
                                }));
}

TEST_F(BitmapCanvasTest, RoundRectOutlinesItsFilledShape) {
    surface = Bitmap(10, 8, kGround);
    canvas.RoundRect({1, 1, 9, 7}, {4, 4}, kRed, kInk);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "..........",
                                    "..######..",
                                    ".#rrrrrr#.",
                                    ".#rrrrrr#.",
                                    ".#rrrrrr#.",
                                    ".#rrrrrr#.",
                                    "..######..",
                                    "..........",
                                }));
}

TEST_F(BitmapCanvasTest, RoundRectKeepsItsOutlineWhereTheClipCutsIt) {
    canvas.SetViewport({0, 0}, {0, 0, 4, 6});
    canvas.RoundRect({0, 0, 8, 6}, {0, 0}, kRed, kInk);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "####....",
                                    "#rrr....",
                                    "#rrr....",
                                    "#rrr....",
                                    "#rrr....",
                                    "####....",
                                }));
}

TEST(BitmapCanvasPolygon, FillsTheSamePixelsAsTheRegion) {
    const std::vector<Point> ruler = {{15, 0},   {0, 15},  {0, 42},   {399, 42},
                                      {399, 15}, {384, 0}, {384, 30}, {15, 30}};
    Bitmap surface(420, 50, kGround);
    BitmapCanvas canvas(surface);
    canvas.SetViewport({7, 3}, {0, 0, 399, 42});
    canvas.FillPolygon(ruler, kInk);
    const RegionMask mask = Region::Polygon(ruler).Rasterise({399, 42});
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            ASSERT_EQ(surface.Pixel(x, y) == kInk, mask.Contains({x - 7, y - 3})) << "at " << x << "," << y;
        }
    }
}

// A 10 x 10 checker of one-pixel squares, stretched: each square becomes one block of the picture.
[[nodiscard]] Bitmap Checker() {
    Bitmap checker(10, 10, kGround);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if ((x + y) % 2 == 1) checker.SetPixel(x, y, kInk);
        }
    }
    return checker;
}

// The source square a destination offset falls in, given where each square's block starts.
[[nodiscard]] int BlockOf(const std::vector<int>& starts, int offset) {
    int block = 0;
    while (block + 1 < static_cast<int>(starts.size()) &&
           starts[static_cast<std::size_t>(block + 1)] <= offset)
        ++block;
    return block;
}

TEST(BitmapCanvasStretch, RepeatsEachSourcePixelAsABlock) {
    struct Case {
        Size dest;
        std::vector<int> columnStarts;  // 9.2 per square across
        std::vector<int> rowStarts;
    };
    const Case cases[] = {
        {{92, 73}, {0, 10, 19, 28, 37, 46, 56, 65, 74, 83}, {0, 8, 15, 22, 30, 37, 44, 52, 59, 66}},
        {{92, 150}, {0, 10, 19, 28, 37, 46, 56, 65, 74, 83}, {0, 15, 30, 45, 60, 75, 90, 105, 120, 135}},
    };
    const Bitmap checker = Checker();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dest.width << "x" << c.dest.height);
        Bitmap surface(c.dest.width + 2, c.dest.height + 2, kRed);
        BitmapCanvas canvas(surface);
        canvas.DrawBitmap(Rect::FromBounds(1, 1, c.dest.width, c.dest.height), checker, checker.Bounds());
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                const bool inside = x >= 1 && y >= 1 && x <= c.dest.width && y <= c.dest.height;
                const ColourValue expected =
                    inside ? checker.Pixel(BlockOf(c.columnStarts, x - 1), BlockOf(c.rowStarts, y - 1))
                           : kRed;
                ASSERT_EQ(surface.Pixel(x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(BitmapCanvasStretch, ClippedDestinationKeepsItsBlocks) {
    const Bitmap checker = Checker();
    Bitmap surface(30, 4, kRed);
    BitmapCanvas canvas(surface);
    canvas.SetViewport({0, 0}, {0, 0, 30, 4});
    // Squares 2..5 of the first row, 3 pixels each, starting 4 pixels left of the surface.
    canvas.DrawBitmap({-4, 0, 8, 3}, checker, {2, 0, 6, 1});
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{
                                    "##...###rrrrrrrrrrrrrrrrrrrrrr",
                                    "##...###rrrrrrrrrrrrrrrrrrrrrr",
                                    "##...###rrrrrrrrrrrrrrrrrrrrrr",
                                    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
                                }));
}

TEST(BitmapCanvasStretch, SkipsTheTransparentColour) {
    Bitmap glyph(3, 1, kInk);
    glyph.SetPixel(1, 0, kGround);
    Bitmap surface(6, 1, kRed);
    BitmapCanvas canvas(surface);
    canvas.DrawBitmap({0, 0, 6, 1}, glyph, glyph.Bounds(), kGround);
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{"##rr##"}));
}

TEST(BitmapCanvasStretch, CopyOntoItselfReadsThePictureBeforeTheCopy) {
    Bitmap surface(6, 1, kGround);
    surface.SetPixel(0, 0, kInk);
    surface.SetPixel(1, 0, kRed);
    BitmapCanvas canvas(surface);
    canvas.DrawBitmap({0, 0, 6, 1}, surface, {0, 0, 3, 1});
    EXPECT_EQ(Picture(surface), (std::vector<std::string>{"##rr.."}));
}

}  // namespace
}  // namespace tk
