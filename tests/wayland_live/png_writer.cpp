#include "png_writer.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tk::png::testing {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& to, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Written out as the PNG standard gives it, apart from the reader's vector form.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    if (pb <= pc) return b;
    return c;
}

int Predictor(std::uint8_t filter, int a, int b, int c) {
    switch (filter) {
        case 1:
            return a;
        case 2:
            return b;
        case 3:
            return (a + b) / 2;
        case 4:
            return Paeth(a, b, c);
        default:
            return 0;
    }
}

}  // namespace

std::vector<std::uint8_t> FilteredRows(const PngPicture& picture, const std::vector<std::uint8_t>& filters) {
    const std::size_t length = static_cast<std::size_t>(picture.width * picture.channels);
    const auto sample = [&](int y, std::size_t i) {
        return y < 0 ? 0 : static_cast<int>(picture.samples[static_cast<std::size_t>(y) * length + i]);
    };
    std::vector<std::uint8_t> rows;
    const auto bpp = static_cast<std::size_t>(picture.channels);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t filter = filters[static_cast<std::size_t>(y) % filters.size()];
        rows.push_back(filter);
        for (std::size_t i = 0; i < length; ++i) {
            const int a = i >= bpp ? sample(y, i - bpp) : 0;
            const int b = sample(y - 1, i);
            const int c = i >= bpp ? sample(y - 1, i - bpp) : 0;
            rows.push_back(static_cast<std::uint8_t>(sample(y, i) - Predictor(filter, a, b, c)));
        }
    }
    return rows;
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data, Deflater deflater) {
    if (deflater == Deflater::kZlib) {
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        std::vector<std::uint8_t> out(size);
        if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6) != Z_OK)
            throw std::runtime_error("zlib failed");
        out.resize(size);
        return out;
    }
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(12), libdeflate_free_compressor);
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor.get(), data.size()));
    out.resize(libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), out.data(), out.size()));
    if (out.empty()) throw std::runtime_error("libdeflate failed");
    return out;
}

std::string Chunk(const std::string& type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    PutBigEndian(chunk, static_cast<std::uint32_t>(crc));
    return {chunk.begin(), chunk.end()};
}

std::vector<std::uint8_t> Header(int width, int height, int depth, int colourType, int interlace) {
    std::vector<std::uint8_t> data;
    PutBigEndian(data, static_cast<std::uint32_t>(width));
    PutBigEndian(data, static_cast<std::uint32_t>(height));
    for (const int byte : {depth, colourType, 0, 0, interlace})
        data.push_back(static_cast<std::uint8_t>(byte));
    return data;
}

std::string Signature() { return "\x89PNG\r\n\x1a\n"; }

std::string PngFile(int width, int height, int colourType, const std::vector<std::uint8_t>& stream,
                    std::size_t idatSize) {
    const std::string text("Software\0screenshot tool", 24);
    std::string file = Signature() + Chunk("IHDR", Header(width, height, 8, colourType, 0)) +
                       Chunk("sBIT", {8, 8, 8, 8}) + Chunk("tEXt", {text.begin(), text.end()});
    for (std::size_t at = 0; at < stream.size(); at += idatSize) {
        const auto begin = stream.begin() + static_cast<std::ptrdiff_t>(at);
        const auto end = stream.begin() + static_cast<std::ptrdiff_t>(std::min(at + idatSize, stream.size()));
        file += Chunk("IDAT", {begin, end});
    }
    return file + Chunk("IEND", {});
}

std::string PngFile(const PngPicture& picture, const std::vector<std::uint8_t>& filters, Deflater deflater,
                    std::size_t idatSize) {
    return PngFile(picture.width, picture.height, picture.channels == 4 ? 6 : 2,
                   Compress(FilteredRows(picture, filters), deflater), idatSize);
}

}  // namespace tk::png::testing
