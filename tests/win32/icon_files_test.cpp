#include <cstring>
#include <vector>

#include "tests/win32/win32_test_environment.h"
#include "tools/win32_resources/windows_icon_files.h"

namespace tk::win32_test {

namespace {

// A 4 x 2 picture with its hot spot at (2, 1): black, white, inverting, see-through; then grey
// (dark), light grey, see-through, black.
const char* const kPicture[] = {
    "4 2 6 1 2 1", ". c None",    "# c #000000", "w c #FFFFFF", "x c #FF00FF",
    "d c #404040", "l c #C0C0C0", "#wx.",        "dl.#",
};

constexpr std::size_t kImageOffset = 22;  // after the directory and its one entry

// The bits of a one-bit bitmap, rows from the top: true where set.
[[nodiscard]] std::vector<std::vector<bool>> BitsOf(HBITMAP bitmap, int width, int height) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    const int stride = (width + 31) / 32 * 4;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(stride * height));
    const HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), raw.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    std::vector<std::vector<bool>> bits(static_cast<std::size_t>(height),
                                        std::vector<bool>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                (raw[static_cast<std::size_t>(y * stride + x / 8)] >> (7 - x % 8)) & 1;
    return bits;
}

TEST(CursorFile, TheSystemReadsItsHotSpotAndPlanes) {
    const std::vector<std::uint8_t> file = huewick::win32_resources::CursorFile(ParseXpm(kPicture));
    ASSERT_GT(file.size(), kImageOffset);
    // A cursor resource starts with the hot spot, which the file keeps in its directory.
    std::vector<std::uint8_t> resource = {2, 0, 1, 0};
    resource.insert(resource.end(), file.begin() + kImageOffset, file.end());
    const HICON cursor = CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE,
                                                  0x00030000, 4, 2, LR_DEFAULTCOLOR);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_EQ(info.xHotspot, 2u);
    EXPECT_EQ(info.yHotspot, 1u);
    ASSERT_EQ(info.hbmColor, nullptr);  // black and white: the mask holds both planes
    const auto planes = BitsOf(info.hbmMask, 4, 4);
    struct Case {
        int x, y;
        bool andBit, xorBit;  // screen = (screen AND and) XOR xor
        const char* what;
    };
    const Case cases[] = {
        {0, 0, false, false, "black"}, {1, 0, false, true, "white"},      {2, 0, true, true, "inverting"},
        {3, 0, true, false, "none"},   {0, 1, false, false, "dark grey"}, {1, 1, false, true, "light grey"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planes[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)], c.andBit) << c.what;
        EXPECT_EQ(planes[static_cast<std::size_t>(c.y + 2)][static_cast<std::size_t>(c.x)], c.xorBit)
            << c.what;
    }
    DeleteObject(info.hbmMask);
    DestroyCursor(cursor);
}

TEST(IconFile, TheSystemReadsItsColoursAndSeeThroughPixels) {
    const std::vector<std::uint8_t> file = huewick::win32_resources::IconFile(ParseXpm(kPicture));
    ASSERT_GT(file.size(), kImageOffset);
    std::vector<std::uint8_t> resource(file.begin() + kImageOffset, file.end());
    const HICON icon = CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), TRUE,
                                                0x00030000, 4, 2, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    ASSERT_NE(info.hbmColor, nullptr);
    const auto mask = BitsOf(info.hbmMask, 4, 2);
    EXPECT_TRUE(mask[0][3]);
    EXPECT_TRUE(mask[1][2]);
    EXPECT_FALSE(mask[0][0]);
    EXPECT_FALSE(mask[1][3]);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(icon);
}

TEST(WindowsIconFiles, PicturesTooLargeOrEmptyGiveNoFile) {
    EXPECT_TRUE(huewick::win32_resources::CursorFile(XpmPicture{}).empty());
    XpmPicture wide;
    wide.pixels = Bitmap(257, 1);
    wide.opaque.assign(257, 1);
    EXPECT_TRUE(huewick::win32_resources::IconFile(wide).empty());
}

}  // namespace

}  // namespace tk::win32_test
