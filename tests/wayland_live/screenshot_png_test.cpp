#include "toolkit/screen/png/screenshot_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "counted_allocations.h"
#include "png_writer.h"

namespace tk::png {
namespace {

using testing::Chunk;
using testing::Compress;
using testing::Deflater;
using testing::FilteredRows;
using testing::Header;
using testing::PngFile;
using testing::PngPicture;
using testing::Signature;

// Beyond the reader's own cap on a side, so that the cap is what the cases below meet.
constexpr Size kNoLimit{1 << 20, 1 << 20};

std::span<const std::uint8_t> Bytes(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

std::optional<Bitmap> Read(const std::string& file, Size largest = kNoLimit) {
    return ReadScreenshotPng(Bytes(file), largest);
}

// Samples drawn from `values`, in an order that makes every row differ from the one above.
PngPicture Picture(int width, int height, int channels, const std::vector<std::uint8_t>& values) {
    PngPicture picture{width, height, channels, {}};
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height * channels; ++i) {
        state = state * 1103515245u + 12345u;
        picture.samples.push_back(values[(state >> 16) % values.size()]);
    }
    return picture;
}

std::vector<std::uint8_t> EveryByte() {
    std::vector<std::uint8_t> values;
    for (int v = 0; v < 256; ++v) values.push_back(static_cast<std::uint8_t>(v));
    return values;
}

void ExpectPixels(const std::optional<Bitmap>& read, const PngPicture& picture) {
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->Width(), picture.width);
    ASSERT_EQ(read->Height(), picture.height);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* s =
                &picture.samples[static_cast<std::size_t>((y * picture.width + x) * picture.channels)];
            if (read->Pixel(x, y) != Rgb(s[0], s[1], s[2]) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << read->Pixel(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ScreenshotPng, ReadsEachFilterOfRgbAndRgbaAtOddWidths) {
    // Full-range samples make the sums carry above 255; a few close values make Paeth's distances tie.
    const std::vector<std::vector<std::uint8_t>> palettes = {EveryByte(), {0, 1, 2, 3, 128, 254, 255}};
    const std::vector<std::vector<std::uint8_t>> filterSets = {{0}, {1}, {2}, {3}, {4}, {4, 2, 3, 1, 0}};
    for (const int channels : {3, 4}) {
        for (const int width : {1, 7, 33}) {
            for (const auto& filters : filterSets) {
                for (const auto& values : palettes) {
                    for (const Deflater deflater : {Deflater::kZlib, Deflater::kLibdeflate}) {
                        SCOPED_TRACE(::testing::Message()
                                     << channels << " channels, width " << width << ", filter "
                                     << int{filters[0]} << (filters.size() > 1 ? " and others" : "") << ", "
                                     << values.size() << " values, "
                                     << (deflater == Deflater::kZlib ? "zlib" : "libdeflate"));
                        const PngPicture picture = Picture(width, 6, channels, values);
                        // Small IDAT chunks: the stream is split as some writers do.
                        ExpectPixels(Read(PngFile(picture, filters, deflater, 37)), picture);
                    }
                }
            }
        }
    }
}

TEST(ScreenshotPng, PaethBreaksTiesTowardsLeftThenAboveAndAverageKeepsCarries) {
    // Two RGB pixels in two rows. Row 1's second pixel, Paeth, has left a, above b, upper-left c:
    // red a=10 b=25 c=20 ties the left with the upper-left (left wins), green a=25 b=10 c=20 ties above
    // with the upper-left (above wins), blue a=10 b=20 c=15 has the upper-left nearest.
    const std::vector<std::uint8_t> paeth = {0, 20,  20, 15,  25, 10, 20,  //
                                             4, 246, 5,  251, 1,  2,  3};
    // Average of left 100 and above 250 is 175, not the 47 of a sum kept in 8 bits.
    const std::vector<std::uint8_t> average = {0, 200, 200, 200, 250, 250, 250,  //
                                               3, 0,   0,   0,   0,   0,   0};
    const std::optional<Bitmap> fromPaeth = Read(PngFile(2, 2, 2, Compress(paeth, Deflater::kZlib)));
    const std::optional<Bitmap> fromAverage = Read(PngFile(2, 2, 2, Compress(average, Deflater::kZlib)));
    ASSERT_TRUE(fromPaeth && fromAverage);
    EXPECT_EQ(fromPaeth->Pixel(0, 1), Rgb(10, 25, 10));
    EXPECT_EQ(fromPaeth->Pixel(1, 1), Rgb(11, 12, 18));
    EXPECT_EQ(fromAverage->Pixel(0, 1), Rgb(100, 100, 100));
    EXPECT_EQ(fromAverage->Pixel(1, 1), Rgb(175, 175, 175));
}

TEST(ScreenshotPng, ReadsADesktopSizedScreenshotAsThePortalsWriteIt) {
    // Flat panels, a gradient and window edges, rows mostly Up and some Paeth, IDAT chunks of 8192 bytes.
    PngPicture picture{641, 361, 4, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool edge = x % 160 == 0 || y % 90 == 0;
            const std::uint8_t red = edge ? 255 : static_cast<std::uint8_t>(x * 255 / picture.width);
            const std::uint8_t green = edge ? 255 : static_cast<std::uint8_t>(y * 255 / picture.height);
            picture.samples.insert(picture.samples.end(), {red, green, 0x40, 0xFF});
        }
    }
    ExpectPixels(Read(PngFile(picture, {2, 2, 2, 2, 2, 4}, Deflater::kLibdeflate)), picture);
}

std::string WithByte(std::string file, std::size_t at, char value) {
    file[at] = value;
    return file;
}

TEST(ScreenshotPng, LeavesDamagedFilesAndOtherKindsToAnotherReader) {
    const PngPicture picture = Picture(7, 5, 3, EveryByte());
    const std::vector<std::uint8_t> rows = FilteredRows(picture, {0, 1, 2, 3, 4});
    const std::vector<std::uint8_t> stream = Compress(rows, Deflater::kZlib);
    const std::string good = PngFile(7, 5, 2, stream);
    ASSERT_TRUE(Read(good));
    const std::size_t idat = good.find("IDAT");
    const std::size_t rowLength = 1 + 7 * 3;

    std::vector<std::uint8_t> badFilter = rows;
    badFilter[2 * rowLength] = 5;
    std::vector<std::uint8_t> damagedStream = stream;
    damagedStream[stream.size() / 2] ^= 0x10;
    const std::vector<std::uint8_t> shortRows(rows.begin(), rows.end() - 1);
    std::vector<std::uint8_t> longRows = rows;
    longRows.insert(longRows.end(), rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rowLength));
    const std::string ihdr = Chunk("IHDR", Header(7, 5, 8, 2, 0));
    const std::string idatChunk = Chunk("IDAT", stream);
    const std::string iend = Chunk("IEND", {});
    // A file of another kind, its header saying so over the same stream.
    const auto withHeader = [&](int width, int height, int depth, int colourType, int interlace) {
        return Signature() + Chunk("IHDR", Header(width, height, depth, colourType, interlace)) + idatChunk +
               iend;
    };

    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"a file cut in its stream", good.substr(0, idat + 10)},
        {"a file cut before IEND's CRC", good.substr(0, good.size() - 1)},
        {"a file without IEND", good.substr(0, good.size() - 12)},
        {"a bad signature", WithByte(good, 1, 'Q')},
        {"a bad CRC of a sound chunk", WithByte(good, good.find("tEXt") + 4, 'X')},
        {"a chunk longer than the file", WithByte(good, idat - 4, '\x7f')},
        {"no IHDR, its data in another chunk",
         Signature() + Chunk("tEXt", Header(7, 5, 8, 2, 0)) + idatChunk + iend},
        {"IHDR not first", Signature() + Chunk("tEXt", {'a', 0, 'b'}) + ihdr + idatChunk + iend},
        {"IHDR of 12 bytes", Signature() + Chunk("IHDR", std::vector<std::uint8_t>(12)) + idatChunk + iend},
        {"no IDAT", Signature() + ihdr + iend},
        {"IDAT chunks apart", Signature() + ihdr + Chunk("IDAT", {stream.begin(), stream.begin() + 5}) +
                                  Chunk("tEXt", {'a', 0, 'b'}) +
                                  Chunk("IDAT", {stream.begin() + 5, stream.end()}) + iend},
        {"an unknown critical chunk", Signature() + ihdr + Chunk("ZZZZ", {}) + idatChunk + iend},
        {"a width of 0", withHeader(0, 5, 8, 2, 0)},
        {"a side above 32768",
         PngFile(40000, 1, 2, Compress(std::vector<std::uint8_t>(1 + 40000 * 3), Deflater::kZlib))},
        {"a stream far too small for its picture", withHeader(32768, 32768, 8, 6, 0)},
        {"a stream a byte short", PngFile(7, 5, 2, Compress(shortRows, Deflater::kZlib))},
        {"a stream a row long", PngFile(7, 5, 2, Compress(longRows, Deflater::kZlib))},
        {"a damaged stream", PngFile(7, 5, 2, damagedStream)},
        {"filter 5", PngFile(7, 5, 2, Compress(badFilter, Deflater::kZlib))},
        {"a palette",
         Signature() + Chunk("IHDR", Header(7, 5, 8, 3, 0)) + Chunk("PLTE", {0, 0, 0}) + idatChunk + iend},
        {"16 bits a sample", withHeader(7, 5, 16, 2, 0)},
        {"interlaced", withHeader(7, 5, 8, 2, 1)},
        {"grey", withHeader(7, 5, 8, 0, 0)},
        {"grey with alpha", withHeader(7, 5, 8, 4, 0)},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(c.file)) << c.what;
}

TEST(ScreenshotPng, ReadsTruecolourWithASuggestedPalette) {
    const PngPicture picture = Picture(5, 3, 3, EveryByte());
    const std::string plain = PngFile(picture, {2}, Deflater::kZlib);
    const std::size_t idat = plain.find("IDAT") - 4;
    const std::string withPalette = plain.substr(0, idat) + Chunk("PLTE", {1, 2, 3}) + plain.substr(idat);
    ExpectPixels(Read(withPalette), picture);
}

TEST(ScreenshotPng, WritesOverACanvasOfThePicturesSizeOnly) {
    const PngPicture picture = Picture(9, 4, 4, EveryByte());
    const std::string file = PngFile(picture, {4, 2}, Deflater::kLibdeflate);
    Bitmap canvas(9, 4, kWhite);
    const ColourValue* memory = canvas.Row(0);
    const std::optional<Bitmap> onCanvas = ReadScreenshotPng(Bytes(file), kNoLimit, std::move(canvas));
    ExpectPixels(onCanvas, picture);
    EXPECT_EQ(onCanvas->Row(0), memory);
    ExpectPixels(ReadScreenshotPng(Bytes(file), kNoLimit, Bitmap(8, 4, kWhite)), picture);
}

TEST(ScreenshotPng, ReadsAPictureAsLargeAsItsLimitAndNoneWiderOrTaller) {
    const PngPicture picture = Picture(7, 5, 3, EveryByte());
    const std::string file = PngFile(picture, {4}, Deflater::kZlib);
    struct Case {
        Size largest;
        bool read;
    };
    const Case cases[] = {{{7, 5}, true}, {{8, 6}, true}, {{6, 5}, false}, {{7, 4}, false}, {{0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at most " << c.largest.width << "x" << c.largest.height);
        if (c.read)
            ExpectPixels(Read(file, c.largest), picture);
        else
            EXPECT_FALSE(Read(file, c.largest));
    }
}

TEST(ScreenshotPng, RefusesASmallFileOfAHugePictureOverItsLimitBeforeTakingAnyMemory) {
    // 16 MB of black rows in 16 KB of stream: a valid file, small enough for any test to read whole.
    constexpr int kSide = 2000;
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(kSide) * (1 + kSide * 4));
    const std::string bomb = PngFile(kSide, kSide, 6, Compress(rows, Deflater::kZlib));
    ASSERT_LT(bomb.size(), rows.size() / 500);

    for (const Size over : {Size{kSide - 1, kSide}, Size{kSide, kSide - 1}}) {
        SCOPED_TRACE(::testing::Message() << "at most " << over.width << "x" << over.height);
        const std::size_t before = tk::testing::AllocationsSoFar();
        const bool read = ReadScreenshotPng(Bytes(bomb), over).has_value();
        EXPECT_EQ(tk::testing::AllocationsSoFar() - before, 0u);
        EXPECT_FALSE(read);
    }
    // At its limit the same file is read, with the memory that takes.
    const std::size_t before = tk::testing::AllocationsSoFar();
    const std::optional<Bitmap> atLimit = Read(bomb, {kSide, kSide});
    EXPECT_GT(tk::testing::AllocationsSoFar() - before, 0u);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->Width(), kSide);
    EXPECT_EQ(atLimit->Pixel(kSide - 1, kSide - 1), kBlack);
}

TEST(ScreenshotPng, TellsThePictureSizeFromTheHeaderAlone) {
    const std::string good = PngFile(Picture(7, 5, 3, EveryByte()), {0}, Deflater::kZlib);
    // The signature, IHDR's length and type, its width and height: all the size needs.
    const std::string sizeOnly = good.substr(0, 24);
    const auto declaring = [](std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> header = Header(1, 1, 8, 2, 0);
        for (int i = 0; i < 4; ++i) {
            header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
            header[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
        }
        return Signature() + Chunk("IHDR", header);
    };
    struct Case {
        const char* what;
        std::string file;
        std::optional<Size> size;
    };
    const Case cases[] = {
        {"a whole file", good, Size{7, 5}},
        {"its first 24 bytes", sizeOnly, Size{7, 5}},
        {"a byte fewer", sizeOnly.substr(0, 23), std::nullopt},
        {"an empty file", "", std::nullopt},
        {"another kind of file", "GIF89a" + good.substr(6), std::nullopt},
        {"a first chunk that is not IHDR", Signature() + Chunk("tEXt", Header(7, 5, 8, 2, 0)), std::nullopt},
        {"the largest side", declaring(kMaxSide, 1), Size{kMaxSide, 1}},
        {"a side above it", declaring(kMaxSide + 1, 1), Size{kMaxSide + 1, kMaxSide + 1}},
        {"the largest number", declaring(1, 0xFFFFFFFF), Size{kMaxSide + 1, kMaxSide + 1}},
    };
    for (const Case& c : cases) {
        const std::optional<Size> size = PngPictureSize(Bytes(c.file));
        EXPECT_EQ(size, c.size) << c.what << ": " << (size ? size->width : -1) << "x"
                                << (size ? size->height : -1);
    }
}

}  // namespace
}  // namespace tk::png
