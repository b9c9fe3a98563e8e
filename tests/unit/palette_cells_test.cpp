#include "designer/palette_cells.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string_view>

#include "colour/colour_code.h"

namespace huewick {
namespace {

constexpr int kWebSafeStep = 51;  // 00, 33, 66, 99, CC, FF

class PaletteCellsTest : public ::testing::Test {
protected:
    void SetUp() override { BuildPaletteCells(cells); }
    PaletteTable cells;
};

// The first cell in build order that holds the point, as the table defines it.
std::optional<std::string_view> ScanFor(const PaletteTable& cells, int x, int y) {
    for (const plocha& cell : cells) {
        if (cell.left < x && x < cell.right && cell.top < y && y < cell.bottom) return cell.code;
    }
    return std::nullopt;
}

TEST_F(PaletteCellsTest, CellsNamedInTheLayout) {
    struct Case {
        int n;
        plocha cell;
    } const cases[] = {
        {0, {0, 0, 11, 11, "#000000"}},   {5, {50, 0, 61, 11, "#0000FF"}},
        {6, {60, 0, 71, 11, "#003300"}},  {35, {350, 0, 361, 11, "#00FFFF"}},
        {36, {0, 10, 11, 21, "#330000"}}, {215, {350, 50, 361, 61, "#FFFFFF"}},
    };
    for (const Case& c : cases) EXPECT_EQ(cells[c.n], c.cell) << "cell " << c.n;
}

TEST_F(PaletteCellsTest, EveryCellHoldsItsWebSafeColourAtItsGridPlace) {
    for (int n = 0; n < kPaletteCellCount; ++n) {
        const int r = n / 36, g = n % 36 / 6, b = n % 6;
        const int column = n % 36, row = n / 36;
        const plocha expected{10 * column, 10 * row, 10 * column + 11, 10 * row + 11,
                              ColourCode(kWebSafeStep * r, kWebSafeStep * g, kWebSafeStep * b)};
        EXPECT_EQ(cells[n], expected) << "cell " << n;
    }
}

TEST_F(PaletteCellsTest, BuildingAgainGivesTheSameTable) {
    const PaletteTable first = cells;
    BuildPaletteCells(cells);
    EXPECT_EQ(cells, first);

    PaletteTable scribbled;
    scribbled.fill({-7, 3, 99, 1, "#ABCDEF-junk"});
    BuildPaletteCells(scribbled);
    EXPECT_EQ(scribbled, first);
}

TEST_F(PaletteCellsTest, PointsOnGridLinesCornersAndOutside) {
    struct Case {
        int x, y;
        std::optional<std::string_view> code;
    } const cases[] = {
        {10, 10, "#000000"},  // lines belong to the cell left of and above them
        {11, 5, "#000033"},     {1, 1, "#000000"},      {360, 60, "#FFFFFF"},    {351, 51, "#FFFFFF"},
        {350, 50, "#CCFFCC"},   {11, 11, "#330033"},    {360, 1, "#00FFFF"},     {1, 60, "#FF0000"},
        {0, 30, std::nullopt},  {200, 0, std::nullopt}, {0, 0, std::nullopt},    {361, 30, std::nullopt},
        {30, 61, std::nullopt}, {-5, -5, std::nullopt}, {361, 61, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteCodeAt(cells, c.x, c.y), c.code) << c.x << ", " << c.y;
    }
}

TEST_F(PaletteCellsTest, LookupMatchesAScanOfTheTableEverywhere) {
    const PaletteTable unbuilt{};
    for (int y = -2; y <= 63; ++y) {
        for (int x = -2; x <= 363; ++x) {
            ASSERT_EQ(PaletteCodeAt(cells, x, y), ScanFor(cells, x, y)) << x << ", " << y;
            ASSERT_EQ(PaletteCodeAt(unbuilt, x, y), std::nullopt) << x << ", " << y;
        }
    }
}

TEST_F(PaletteCellsTest, ExtremeCoordinatesMatchNothing) {
    EXPECT_EQ(PaletteCodeAt(cells, INT_MIN, INT_MIN), std::nullopt);
    EXPECT_EQ(PaletteCodeAt(cells, INT_MAX, INT_MAX), std::nullopt);
}

}  // namespace
}  // namespace huewick
