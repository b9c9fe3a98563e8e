#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace huewick {

// One cell of the web palette, in the palette picture's coordinates. All four bounds are
// exclusive: the cell holds the points with left < x < right and top < y < bottom.
struct plocha {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::string code;  // the cell's colour code, "#RRGGBB"
    friend bool operator==(const plocha&, const plocha&) = default;
};

inline constexpr int kPaletteCellCount = 216;
using PaletteTable = std::array<plocha, kPaletteCellCount>;

// Writes every cell of the 36 x 6 grid of web-safe colours: cell 36r + 6g + b holds red index r,
// green index g and blue index b, in column 6g + b and row r.
void BuildPaletteCells(PaletteTable& cells);

// The code of the cell that holds (x, y), or nothing; the view lives as long as the table's
// contents. The table is either built or still all zero (where nothing matches).
[[nodiscard]] std::optional<std::string_view> PaletteCodeAt(const PaletteTable& cells, int x, int y);

}  // namespace huewick
