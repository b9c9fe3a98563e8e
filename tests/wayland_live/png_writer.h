#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk::png::testing {

// A PNG file made here, piece by piece, so that tests can make every kind and every fault.
struct PngPicture {
    int width = 0;
    int height = 0;
    int channels = 3;                   // 3 for RGB, 4 for RGBA
    std::vector<std::uint8_t> samples;  // rows from the top, `channels` samples a pixel
};

enum class Deflater { kZlib, kLibdeflate };

// The samples of `picture` as filtered rows, row y with filter `filters[y % filters.size()]`.
[[nodiscard]] std::vector<std::uint8_t> FilteredRows(const PngPicture& picture,
                                                     const std::vector<std::uint8_t>& filters);
[[nodiscard]] std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data, Deflater deflater);
// One chunk: length, type, data and CRC (zlib's).
[[nodiscard]] std::string Chunk(const std::string& type, const std::vector<std::uint8_t>& data);
[[nodiscard]] std::vector<std::uint8_t> Header(int width, int height, int depth, int colourType,
                                               int interlace);
[[nodiscard]] std::string Signature();
// A whole file: signature, IHDR, ancillary chunks as a screenshot tool writes them, the compressed
// `stream` in IDAT chunks of at most `idatSize` bytes, IEND.
[[nodiscard]] std::string PngFile(int width, int height, int colourType,
                                  const std::vector<std::uint8_t>& stream, std::size_t idatSize = 8192);
// `picture` written with `filters` and `deflater`.
[[nodiscard]] std::string PngFile(const PngPicture& picture, const std::vector<std::uint8_t>& filters,
                                  Deflater deflater, std::size_t idatSize = 8192);

}  // namespace tk::png::testing
