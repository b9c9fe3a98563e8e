#include <gtest/gtest.h>
#include <spa/buffer/buffer.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/raw.h>
#include <wayland-client-protocol.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/screen/wayland/frame_crop.h"
#include "toolkit/screen/wayland/pipewire_frames.h"
#include "toolkit/screen/wayland/shm_formats.h"

namespace tk::wayland {
namespace {

constexpr ColourValue kOrange = Rgb(0xFF, 0x80, 0x00);
constexpr ColourValue kTeal = Rgb(0x00, 0x80, 0x80);

// A frame whose pixel at (x, y) has red x, green y and blue 7, rows padded to `stride`; the padding
// and the fourth byte are 0xEE so that reading them shows.
struct TestFrame {
    TestFrame(int width, int height, int stride, PixelOrder order, Point origin = {})
        : bytes(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0xEE),
          view{nullptr, width, height, stride, order, origin} {
        const int r[] = {2, 0, 1, 3};  // by PixelOrder
        const int g[] = {1, 1, 2, 2};
        const int b[] = {0, 2, 3, 1};
        const auto o = static_cast<int>(order);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = bytes.data() + y * stride + x * 4;
                p[r[o]] = static_cast<std::uint8_t>(x);
                p[g[o]] = static_cast<std::uint8_t>(y);
                p[b[o]] = 7;
            }
        view.data = bytes.data();
    }
    std::vector<std::uint8_t> bytes;
    FrameView view;
};

TEST(CropFrame, EveryPixelOrderGivesTheSameColours) {
    for (const PixelOrder order : {PixelOrder::Bgrx, PixelOrder::Rgbx, PixelOrder::Xrgb, PixelOrder::Xbgr}) {
        const TestFrame frame(4, 3, 16, order);
        const Bitmap copy = CropFrame(frame.view, {1, 1, 3, 3});
        EXPECT_EQ(copy.Pixel(0, 0), Rgb(1, 1, 7)) << static_cast<int>(order);
        EXPECT_EQ(copy.Pixel(1, 1), Rgb(2, 2, 7)) << static_cast<int>(order);
    }
}

TEST(CropFrame, KnownBytesReadAsTheirColours) {
    // #FF8000 and #008080 as PipeWire's BGRx and RGBx lay them out.
    const std::vector<std::uint8_t> bgrx = {0x00, 0x80, 0xFF, 0x00, 0x80, 0x80, 0x00, 0xFF};
    const std::vector<std::uint8_t> rgbx = {0xFF, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80, 0xFF};
    for (const auto& [bytes, order] :
         {std::pair{bgrx, PixelOrder::Bgrx}, std::pair{rgbx, PixelOrder::Rgbx}}) {
        const Bitmap copy = CropFrame({bytes.data(), 2, 1, 8, order, {}}, {0, 0, 2, 1});
        EXPECT_EQ(copy.Pixel(0, 0), kOrange);
        EXPECT_EQ(copy.Pixel(1, 0), kTeal);
    }
}

TEST(CropFrame, RowPaddingIsSkipped) {
    const TestFrame frame(3, 4, 3 * 4 + 20, PixelOrder::Bgrx);
    const Bitmap copy = CropFrame(frame.view, {0, 0, 3, 4});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(copy.Pixel(x, y), Rgb(x, y, 7)) << x << "," << y;
}

TEST(CropFrame, PixelsBeyondTheFrameAreBlack) {
    // A 10 x 10 frame whose top-left lies at desktop pixel (100, 50).
    const TestFrame frame(10, 10, 40, PixelOrder::Bgrx, {100, 50});
    struct Case {
        const char* name;
        Rect asked;
        Point inside;   // a pixel of the copy that the frame shows...
        Point frameAt;  // ...and which of the frame's pixels it is
        Point outside;  // a pixel of the copy the frame does not show
    };
    const Case cases[] = {
        {"over the left edge", {95, 52, 105, 62}, {5, 0}, {0, 2}, {4, 0}},
        {"over the top edge", {102, 45, 112, 55}, {0, 5}, {2, 0}, {0, 4}},
        {"over the right edge", {105, 52, 115, 62}, {4, 0}, {9, 2}, {5, 0}},
        {"over the bottom edge", {102, 55, 112, 65}, {0, 4}, {2, 9}, {0, 5}},
        {"over a corner", {108, 58, 118, 68}, {1, 1}, {9, 9}, {2, 2}},
    };
    for (const Case& c : cases) {
        const Bitmap copy = CropFrame(frame.view, c.asked);
        EXPECT_EQ(copy.Width(), 10) << c.name;
        EXPECT_EQ(copy.Pixel(c.inside.x, c.inside.y), Rgb(c.frameAt.x, c.frameAt.y, 7)) << c.name;
        EXPECT_EQ(copy.Pixel(c.outside.x, c.outside.y), kBlack) << c.name;
    }
    const Bitmap away = CropFrame(frame.view, {0, 0, 10, 10});
    EXPECT_EQ(away, Bitmap(10, 10, kBlack));
}

TEST(PixelFormats, PipeWireAndShmFormatsMapToTheirByteOrders) {
    struct Case {
        std::uint32_t format;
        std::optional<PixelOrder> order;
    };
    const Case spa[] = {
        {SPA_VIDEO_FORMAT_BGRx, PixelOrder::Bgrx}, {SPA_VIDEO_FORMAT_BGRA, PixelOrder::Bgrx},
        {SPA_VIDEO_FORMAT_RGBx, PixelOrder::Rgbx}, {SPA_VIDEO_FORMAT_RGBA, PixelOrder::Rgbx},
        {SPA_VIDEO_FORMAT_xRGB, PixelOrder::Xrgb}, {SPA_VIDEO_FORMAT_ARGB, PixelOrder::Xrgb},
        {SPA_VIDEO_FORMAT_xBGR, PixelOrder::Xbgr}, {SPA_VIDEO_FORMAT_ABGR, PixelOrder::Xbgr},
        {SPA_VIDEO_FORMAT_RGB, std::nullopt},      {SPA_VIDEO_FORMAT_I420, std::nullopt},
    };
    for (const Case& c : spa) EXPECT_EQ(OrderOf(c.format), c.order) << "spa " << c.format;
    const Case shm[] = {
        {WL_SHM_FORMAT_XRGB8888, PixelOrder::Bgrx}, {WL_SHM_FORMAT_ARGB8888, PixelOrder::Bgrx},
        {WL_SHM_FORMAT_XBGR8888, PixelOrder::Rgbx}, {WL_SHM_FORMAT_ABGR8888, PixelOrder::Rgbx},
        {WL_SHM_FORMAT_BGRX8888, PixelOrder::Xrgb}, {WL_SHM_FORMAT_RGBX8888, PixelOrder::Xbgr},
        {WL_SHM_FORMAT_RGB565, std::nullopt},
    };
    for (const Case& c : shm) EXPECT_EQ(OrderOfShm(c.format), c.order) << "shm " << c.format;
}

TEST(CursorMetadata, GivesThePointerOnTheDesktopOrNoNews) {
    spa_meta_cursor cursor{};
    cursor.id = 1;
    cursor.position = {37, 480};
    cursor.hotspot = {5, 5};  // within the cursor's picture: not where the pointer is
    EXPECT_EQ(PointerOf(cursor, {}), (Point{37, 480}));
    EXPECT_EQ(PointerOf(cursor, {1920, 0}), (Point{1957, 480}));
    cursor.id = 0;
    EXPECT_EQ(PointerOf(cursor, {}), std::nullopt);
}

// One mapped buffer as PipeWire hands it over.
struct TestBuffer {
    explicit TestBuffer(std::uint32_t bytes) : memory(bytes, 0) {
        data.data = memory.data();
        data.maxsize = bytes;
        data.chunk = &chunk;
        buffer.n_datas = 1;
        buffer.datas = &data;
    }
    std::vector<std::uint8_t> memory;
    spa_chunk chunk{};
    spa_data data{};
    spa_buffer buffer{};
};

TEST(PipeWireBuffers, OnlyBuffersWithWholeFramesGivePixels) {
    struct Case {
        const char* name;
        std::uint32_t offset, size;
        std::int32_t stride, flags;
        std::optional<int> strideSeen;  // nothing: the buffer gives no pixels
    };
    // A 4 x 2 frame in a buffer of 64 bytes.
    const Case cases[] = {
        {"a whole frame", 0, 32, 16, 0, 16},
        {"rows padded", 0, 64, 32, 0, 32},
        {"no stride given: rows packed", 0, 32, 0, 0, 16},
        {"a frame after an offset", 16, 32, 16, 0, 16},
        {"only the cursor moved (no data)", 0, 0, 16, 0, std::nullopt},
        {"corrupted", 0, 32, 16, SPA_CHUNK_FLAG_CORRUPTED, std::nullopt},
        {"rows longer than the buffer", 0, 64, 50, 0, std::nullopt},
        {"stride shorter than a row", 0, 32, 8, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        TestBuffer b(64);
        b.chunk = {c.offset, c.size, c.stride, c.flags};
        const std::optional<FrameView> view = PixelsOf(b.buffer, 4, 2, PixelOrder::Rgbx, {10, 20});
        ASSERT_EQ(view.has_value(), c.strideSeen.has_value()) << c.name;
        if (!view) continue;
        EXPECT_EQ(view->stride, *c.strideSeen) << c.name;
        EXPECT_EQ(view->data, b.memory.data() + c.offset) << c.name;
        EXPECT_EQ(view->origin, (Point{10, 20})) << c.name;
    }
}

}  // namespace
}  // namespace tk::wayland
