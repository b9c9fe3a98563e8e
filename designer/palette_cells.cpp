#include "designer/palette_cells.h"

#include <cstddef>

namespace huewick {
namespace {

constexpr std::array<std::string_view, 6> kChannelTexts = {"00", "33", "66", "99", "CC", "FF"};
constexpr int kColumns = 36;
constexpr int kRows = kPaletteCellCount / kColumns;
constexpr int kPitch = 10;
constexpr int kSpan = 11;  // one more than the pitch: neighbours share their border line

[[nodiscard]] bool Holds(const plocha& cell, int x, int y) {
    return cell.left < x && x < cell.right && cell.top < y && y < cell.bottom;
}

}  // namespace

void BuildPaletteCells(PaletteTable& cells) {
    std::size_t n = 0;
    for (const std::string_view red : kChannelTexts) {
        for (const std::string_view green : kChannelTexts) {
            for (const std::string_view blue : kChannelTexts) {
                plocha& cell = cells[n];
                const int column = static_cast<int>(n) % kColumns;
                const int row = static_cast<int>(n) / kColumns;
                cell.left = kPitch * column;
                cell.top = kPitch * row;
                cell.right = cell.left + kSpan;
                cell.bottom = cell.top + kSpan;
                cell.code.assign(1, '#').append(red).append(green).append(blue);
                ++n;
            }
        }
    }
}

std::optional<std::string_view> PaletteCodeAt(const PaletteTable& cells, int x, int y) {
    // A built cell owns the pixels 10c+1 to 10c+10 across and 10r+1 to 10r+10 down, so the
    // point can only lie in one candidate; checking its bounds also rejects an unbuilt table.
    if (x < 1 || y < 1) return std::nullopt;
    const int column = (x - 1) / kPitch;
    const int row = (y - 1) / kPitch;
    if (column >= kColumns || row >= kRows) return std::nullopt;
    const plocha& cell = cells[static_cast<std::size_t>(row * kColumns + column)];
    if (!Holds(cell, x, y)) return std::nullopt;
    return cell.code;
}

}  // namespace huewick
