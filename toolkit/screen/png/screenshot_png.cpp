#include "toolkit/screen/png/screenshot_png.h"

#include <sys/mman.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "toolkit/screen/png/deflate_library.h"

namespace tk::png {

namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Length, type and CRC around each chunk's data.
constexpr std::size_t kChunkFrame = 12;
// A chunk's length is at most 2^31 - 1.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// The cap, in the unsigned terms of the header.
constexpr auto kLargestSide = static_cast<std::uint32_t>(kMaxSide);
// Deflate makes at most 1032 bytes of one compressed byte (258 from each 2 bits, at best): a
// picture larger than that of its stream cannot be in it, and its buffer is never allocated.
constexpr std::size_t kMaxInflateRatio = 1032;
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kTruecolourAlpha = 6;

enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

struct Header {
    std::uint32_t width;
    std::uint32_t height;
    std::size_t channels;
};

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool IsType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

std::optional<Header> ReadHeader(const std::uint8_t* data, std::uint32_t length) {
    if (length != 13) return std::nullopt;
    const Header header{BigEndian(data), BigEndian(data + 4), data[9] == kTruecolourAlpha ? 4u : 3u};
    const bool sized = header.width >= 1 && header.width <= kLargestSide && header.height >= 1 &&
                       header.height <= kLargestSide;
    const bool depth8 = data[8] == 8;
    const bool truecolour = data[9] == kTruecolour || data[9] == kTruecolourAlpha;
    // Compression and filter method 0 are the only ones; interlace 0 is none.
    const bool plain = data[10] == 0 && data[11] == 0 && data[12] == 0;
    if (!sized || !depth8 || !truecolour || !plain) return std::nullopt;
    return header;
}

// The header and the concatenated IDAT data of a sound file, or nothing.
struct Chunks {
    Header header;
    std::vector<std::uint8_t> stream;
};

std::optional<Chunks> ReadChunks(std::span<const std::uint8_t> file, const DeflateLibrary& deflate) {
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    std::optional<Header> header;
    std::vector<std::uint8_t> stream;
    bool dataEnded = false;  // the IDAT chunks must follow one another
    std::size_t at = sizeof kSignature;
    while (file.size() - at >= kChunkFrame) {
        const std::uint8_t* chunk = file.data() + at;
        const std::uint32_t length = BigEndian(chunk);
        if (length > kMaxChunkLength || length > file.size() - at - kChunkFrame) return std::nullopt;
        const std::uint8_t* type = chunk + 4;
        const std::uint8_t* data = chunk + 8;
        if (deflate.crc32(0, type, length + 4u) != BigEndian(data + length)) return std::nullopt;
        at += kChunkFrame + length;

        if (!header) {
            if (!IsType(type, "IHDR")) return std::nullopt;
            header = ReadHeader(data, length);
            if (!header) return std::nullopt;
        } else if (IsType(type, "IDAT")) {
            if (dataEnded) return std::nullopt;
            stream.insert(stream.end(), data, data + length);
        } else if (IsType(type, "IEND")) {
            return Chunks{*header, std::move(stream)};
        } else {
            dataEnded = !stream.empty();
            // A suggested palette may come with truecolour; any other critical chunk is not known here.
            const bool critical = (type[0] & 0x20) == 0;
            if (critical && !IsType(type, "PLTE")) return std::nullopt;
        }
    }
    return std::nullopt;  // no IEND: the file is cut short
}

// Sixteen samples at once, for the filter that needs no left neighbour.
using Samples = std::uint8_t __attribute__((vector_size(16)));
// One pixel's samples widened, so that the Paeth predictor's sums and differences fit.
using PixelSamples = std::int16_t __attribute__((vector_size(8)));
using PixelBytes = std::uint8_t __attribute__((vector_size(8)));
// Bytes are widened to samples and colour values are read from memory in little-endian order.
static_assert(std::endian::native == std::endian::little);

void UndoUp(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    std::size_t i = 0;
    for (; i + sizeof(Samples) <= length; i += sizeof(Samples)) {
        Samples samples;
        Samples above;
        std::memcpy(&samples, row + i, sizeof samples);
        std::memcpy(&above, prior + i, sizeof above);
        samples += above;
        std::memcpy(row + i, &samples, sizeof samples);
    }
    for (; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
}

template <std::size_t channels>
PixelSamples LoadPixel(const std::uint8_t* at) {
    PixelBytes bytes{};
    std::memcpy(&bytes, at, channels);
    // Each byte beside a zero: sixteen-bit samples.
    return std::bit_cast<PixelSamples>(
        __builtin_shufflevector(bytes, PixelBytes{}, 0, 8, 1, 9, 2, 10, 3, 11));
}

template <std::size_t channels>
void StorePixel(std::uint8_t* at, PixelSamples samples) {
    const PixelBytes bytes =
        __builtin_shufflevector(std::bit_cast<PixelBytes>(samples), PixelBytes{}, 0, 2, 4, 6, 8, 8, 8, 8);
    std::memcpy(at, &bytes, channels);
}

PixelSamples Absolute(PixelSamples v) {
    const PixelSamples negative = v < 0;
    return (v ^ negative) - negative;
}

// The Paeth predictor on all samples of a pixel at once, ties going to the left, then to the one above.
template <std::size_t channels>
void UndoPaeth(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    PixelSamples left{};
    PixelSamples upperLeft{};
    for (std::size_t i = 0; i < length; i += channels) {
        const PixelSamples above = LoadPixel<channels>(prior + i);
        const PixelSamples pa = Absolute(above - upperLeft);
        const PixelSamples pb = Absolute(left - upperLeft);
        const PixelSamples pc = Absolute(left + above - upperLeft - upperLeft);
        const PixelSamples takeLeft = (pa <= pb) & (pa <= pc);
        const PixelSamples takeAbove = pb <= pc;
        const PixelSamples predictor =
            (left & takeLeft) | (~takeLeft & ((above & takeAbove) | (upperLeft & ~takeAbove)));
        left = (LoadPixel<channels>(row + i) + predictor) & 0xFF;
        StorePixel<channels>(row + i, left);
        upperLeft = above;
    }
}

// The filter of one row undone in place, `prior` the row above already undone (zeros above the first).
template <std::size_t channels>
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    switch (filter) {
        case kNone:
            return true;
        case kSub:
            for (std::size_t i = channels; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - channels]);
            return true;
        case kUp:
            UndoUp(row, prior, length);
            return true;
        case kAverage:
            for (std::size_t i = 0; i < channels; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + (prior[i] >> 1));
            for (std::size_t i = channels; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - channels] + prior[i]) >> 1));
            return true;
        case kPaeth:
            UndoPaeth<channels>(row, prior, length);
            return true;
        default:
            return false;
    }
}

// Four pixels at once where each has its alpha sample to drop.
using Words = std::uint32_t __attribute__((vector_size(16)));

template <std::size_t channels>
void ToColours(const std::uint8_t* row, ColourValue* colours, std::size_t width) {
    std::size_t x = 0;
    if constexpr (channels == 4) {
        // Red, green, blue, alpha in memory is a colour value with alpha in the top byte.
        for (; x + 4 <= width; x += 4) {
            Words words;
            std::memcpy(&words, row + 4 * x, sizeof words);
            words &= 0xFFFFFF;
            std::memcpy(colours + x, &words, sizeof words);
        }
    }
    for (row += channels * x; x < width; ++x, row += channels)
        colours[x] = ColourValue{row[0]} | (ColourValue{row[1]} << 8) | (ColourValue{row[2]} << 16);
}

// Every row's filter undone in place, in order, as each needs the one above.
template <std::size_t channels>
bool UnfilterAll(std::uint8_t* rows, const Header& header) {
    const std::size_t length = header.width * channels;
    const std::vector<std::uint8_t> zeros(length);
    const std::uint8_t* prior = zeros.data();
    for (std::uint32_t y = 0; y < header.height; ++y, rows += 1 + length) {
        if (!Unfilter<channels>(rows[0], rows + 1, prior, length)) return false;
        prior = rows + 1;
    }
    return true;
}

template <std::size_t channels>
void ToPicture(const std::uint8_t* rows, const Header& header, Bitmap& picture) {
    const std::size_t length = header.width * channels;
    for (std::uint32_t y = 0; y < header.height; ++y, rows += 1 + length)
        ToColours<channels>(rows + 1, picture.Row(static_cast<int>(y)), header.width);
}

// The inflated rows, in a mapping of their own. A desktop-sized one is laid in huge pages where the
// kernel allows it: its 2000 and more small pages would each fault on first touch, which takes
// longer than the inflation itself.
class RowMemory {
public:
    explicit RowMemory(std::size_t size) : size_(size + kHugePage) {
        void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return;
        mapped_ = static_cast<std::uint8_t*>(mapped);
        const auto address = reinterpret_cast<std::uintptr_t>(mapped_);
        data_ = mapped_ + ((kHugePage - address % kHugePage) % kHugePage);
        if (size >= kHugePage) madvise(data_, size - size % kHugePage, MADV_HUGEPAGE);
    }
    ~RowMemory() {
        if (mapped_) munmap(mapped_, size_);
    }
    RowMemory(const RowMemory&) = delete;
    RowMemory& operator=(const RowMemory&) = delete;

    // Nothing when the memory could not be had.
    [[nodiscard]] std::uint8_t* Data() const { return data_; }

private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    std::size_t size_;
    std::uint8_t* mapped_ = nullptr;
    std::uint8_t* data_ = nullptr;
};

}  // namespace

std::optional<Size> PngPictureSize(std::span<const std::uint8_t> file) {
    // The signature, then the header chunk's length and type, its width and its height.
    constexpr std::size_t kSizeEnd = sizeof kSignature + 16;
    if (file.size() < kSizeEnd || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0 ||
        !IsType(file.data() + sizeof kSignature + 4, "IHDR"))
        return std::nullopt;
    const std::uint32_t width = BigEndian(file.data() + sizeof kSignature + 8);
    const std::uint32_t height = BigEndian(file.data() + sizeof kSignature + 12);
    if (width > kLargestSide || height > kLargestSide) return Size{kMaxSide + 1, kMaxSide + 1};
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Bitmap> ReadScreenshotPng(std::span<const std::uint8_t> file, Size largest, Bitmap canvas) {
    // A few kilobytes may declare gigabytes of picture: the size is judged before anything is taken.
    const std::optional<Size> size = PngPictureSize(file);
    if (!size || size->width > largest.width || size->height > largest.height) return std::nullopt;
    const DeflateLibrary* deflate = Deflate();
    if (!deflate) return std::nullopt;
    const std::optional<Chunks> chunks = ReadChunks(file, *deflate);
    if (!chunks) return std::nullopt;
    const Header& header = chunks->header;
    const std::size_t expected = header.height * (1 + header.width * header.channels);
    if (expected / kMaxInflateRatio > chunks->stream.size()) return std::nullopt;

    const std::unique_ptr<libdeflate_decompressor, decltype(deflate->free_decompressor)> decompressor(
        deflate->alloc_decompressor(), deflate->free_decompressor);
    if (!decompressor) return std::nullopt;
    const RowMemory rows(expected);
    if (!rows.Data()) return std::nullopt;
    std::size_t inflated = 0;
    if (deflate->zlib_decompress(decompressor.get(), chunks->stream.data(), chunks->stream.size(),
                                 rows.Data(), expected, &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != expected)
        return std::nullopt;

    const bool unfiltered =
        header.channels == 4 ? UnfilterAll<4>(rows.Data(), header) : UnfilterAll<3>(rows.Data(), header);
    if (!unfiltered) return std::nullopt;
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    Bitmap picture = canvas.Width() == width && canvas.Height() == height ? std::move(canvas)
                                                                          : Bitmap(width, height, kBlack);
    if (header.channels == 4)
        ToPicture<4>(rows.Data(), header, picture);
    else
        ToPicture<3>(rows.Data(), header, picture);
    return picture;
}

}  // namespace tk::png
