#include "tools/icon_png/png_encode.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace huewick::icon_png {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::size_t kBytesPerPixel = 4;

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends one chunk: length, type, data and the CRC of type and data.
void AppendChunk(std::vector<std::uint8_t>& out, std::string_view type,
                 const std::vector<std::uint8_t>& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The IHDR data: the image's size and how its pixels are stored.
[[nodiscard]] std::vector<std::uint8_t> Header(const RgbaImage& image) {
    std::vector<std::uint8_t> data;
    AppendBigEndian(data, static_cast<std::uint32_t>(image.width));
    AppendBigEndian(data, static_cast<std::uint32_t>(image.height));
    // Compression method 0 (deflate), filter method 0, no interlace.
    data.insert(data.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});
    return data;
}

// The rows, each led by its filter byte, as one zlib stream; empty if zlib fails.
[[nodiscard]] std::vector<std::uint8_t> CompressedRows(const RgbaImage& image) {
    const std::size_t rowBytes = kBytesPerPixel * static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(kFilterNone);
        const auto row =
            image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        return {};
    packed.resize(size);
    return packed;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    if (image.width < 1 || image.height < 1) return {};
    if (image.rgba.size() !=
        kBytesPerPixel * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return {};
    const std::vector<std::uint8_t> rows = CompressedRows(image);
    if (rows.empty()) return {};
    std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
    AppendChunk(png, "IHDR", Header(image));
    AppendChunk(png, "IDAT", rows);
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace huewick::icon_png
