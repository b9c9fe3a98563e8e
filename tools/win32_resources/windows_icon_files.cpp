#include "tools/win32_resources/windows_icon_files.h"

#include <cstddef>

namespace huewick::win32_resources {

namespace {

constexpr int kMaxSide = 256;  // the directory entry stores a side in one byte, 0 meaning 256
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;
constexpr std::uint32_t kDirectorySize = 6 + 16;  // ICONDIR with one ICONDIRENTRY
constexpr std::uint32_t kInfoHeaderSize = 40;     // BITMAPINFOHEADER
constexpr tk::ColourValue kInvert = tk::Rgb(255, 0, 255);
constexpr int kDarkBelow = 128;  // the grey level below which a colour draws black

class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v & 0xFF));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xFFFF));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    std::vector<std::uint8_t> bytes;
};

// Bytes of one row of a one-bit plane: rows are padded to four bytes.
[[nodiscard]] int MonoRowBytes(int width) { return (width + 31) / 32 * 4; }

[[nodiscard]] bool Fits(const tk::XpmPicture& picture) {
    const int w = picture.pixels.Width();
    const int h = picture.pixels.Height();
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

void WriteDirectory(Writer& out, std::uint16_t type, const tk::XpmPicture& picture, std::uint16_t a,
                    std::uint16_t b, std::uint32_t imageSize) {
    out.U16(0);
    out.U16(type);
    out.U16(1);
    out.U8(static_cast<std::uint8_t>(picture.pixels.Width() % kMaxSide));
    out.U8(static_cast<std::uint8_t>(picture.pixels.Height() % kMaxSide));
    out.U8(type == kCursorType ? 2 : 0);  // colours in the palette
    out.U8(0);
    out.U16(a);  // icons: planes; cursors: hot spot x
    out.U16(b);  // icons: bits per pixel; cursors: hot spot y
    out.U32(imageSize);
    out.U32(kDirectorySize);
}

void WriteInfoHeader(Writer& out, int width, int height, std::uint16_t bits, std::uint32_t colours) {
    out.U32(kInfoHeaderSize);
    out.U32(static_cast<std::uint32_t>(width));
    out.U32(static_cast<std::uint32_t>(2 * height));  // the colour plane and the mask
    out.U16(1);
    out.U16(bits);
    for (int i = 0; i < 4; ++i) out.U32(0);  // no compression, sizes and resolutions unset
    out.U32(colours);
    out.U32(0);
}

// One-bit plane rows from the bottom, as DIBs store them; `set` says which pixels have their bit.
template <class Bit>
void WritePlane(Writer& out, int width, int height, Bit set) {
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(MonoRowBytes(width)), 0);
        for (int x = 0; x < width; ++x)
            if (set(x, y)) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.bytes.insert(out.bytes.end(), row.begin(), row.end());
    }
}

[[nodiscard]] bool Dark(tk::ColourValue c) {
    return (tk::RedOf(c) + tk::GreenOf(c) + tk::BlueOf(c)) / 3 < kDarkBelow;
}

}  // namespace

std::vector<std::uint8_t> CursorFile(const tk::XpmPicture& picture) {
    if (!Fits(picture)) return {};
    const int w = picture.pixels.Width();
    const int h = picture.pixels.Height();
    const auto planeSize = static_cast<std::uint32_t>(MonoRowBytes(w) * h);
    const std::uint32_t imageSize = kInfoHeaderSize + 8 + 2 * planeSize;
    const tk::Point hot = picture.hotSpot.value_or(tk::Point{});
    Writer out;
    WriteDirectory(out, kCursorType, picture, static_cast<std::uint16_t>(hot.x),
                   static_cast<std::uint16_t>(hot.y), imageSize);
    WriteInfoHeader(out, w, h, 1, 2);
    out.U32(0x000000);  // colour 0: black
    out.U32(0xFFFFFF);  // colour 1: white
    // Screen = (screen AND mask) XOR colour: mask 0 draws the colour, mask 1 with white inverts.
    WritePlane(out, w, h, [&](int x, int y) {
        if (!picture.IsOpaque(x, y)) return false;
        const tk::ColourValue c = picture.pixels.Pixel(x, y);
        return c == kInvert || !Dark(c);
    });
    WritePlane(out, w, h, [&](int x, int y) {
        return !picture.IsOpaque(x, y) || picture.pixels.Pixel(x, y) == kInvert;
    });
    return std::move(out.bytes);
}

std::vector<std::uint8_t> IconFile(const tk::XpmPicture& picture) {
    if (!Fits(picture)) return {};
    const int w = picture.pixels.Width();
    const int h = picture.pixels.Height();
    const auto colourSize = static_cast<std::uint32_t>(4 * w * h);
    const auto maskSize = static_cast<std::uint32_t>(MonoRowBytes(w) * h);
    Writer out;
    WriteDirectory(out, kIconType, picture, 1, 32, kInfoHeaderSize + colourSize + maskSize);
    WriteInfoHeader(out, w, h, 32, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const tk::ColourValue c = picture.pixels.Pixel(x, y);
            out.U8(static_cast<std::uint8_t>(tk::BlueOf(c)));
            out.U8(static_cast<std::uint8_t>(tk::GreenOf(c)));
            out.U8(static_cast<std::uint8_t>(tk::RedOf(c)));
            out.U8(picture.IsOpaque(x, y) ? 0xFF : 0x00);
        }
    }
    WritePlane(out, w, h, [&](int x, int y) { return !picture.IsOpaque(x, y); });
    return std::move(out.bytes);
}

}  // namespace huewick::win32_resources
