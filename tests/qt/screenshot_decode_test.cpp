#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <string>

#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_quiet_image_reading.h"
#include "toolkit/qt/qt_screen.h"
#include "toolkit/screen/png/screenshot_png.h"
#include "toolkit/screen/portal/screenshot_portal.h"

namespace tk::qt {
namespace {

// Gradients, noise and flat parts, so that the PNG writer picks each of its filters somewhere.
QImage Desktop(QImage::Format format) {
    QImage image(37, 23, format);
    std::uint32_t state = 99;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1103515245u + 12345u;
            const int noise = static_cast<int>(state >> 24);
            const QColor colour = y < 8    ? QColor(x * 7, y * 30, 200)
                                  : y < 16 ? QColor(noise, 255 - noise, x * 3, 64 + y)
                                           : QColor(10, 20, 30);
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

std::span<const std::uint8_t> BytesOf(const QByteArray& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.constData()), static_cast<std::size_t>(file.size())};
}

bool OursReads(const QByteArray& file) {
    return png::ReadScreenshotPng(BytesOf(file), {png::kMaxSide, png::kMaxSide}).has_value();
}

// What the picker makes of a portal's file, with Qt's readers for the kinds ours leaves.
Bitmap DecodeScreenshot(const QByteArray& file) {
    return portal::DecodeScreenshot(BytesOf(file), {1000, 1000}, {}, ReadPictureWithQt);
}

TEST(ScreenshotDecode, GivesQtsPixelsForEveryKindOfPng) {
    struct Case {
        const char* what;
        QImage image;
        bool fastReader;  // the portals' kind, which our reader takes
    };
    const Case cases[] = {
        {"RGB", Desktop(QImage::Format_RGB32), true},
        {"RGBA", Desktop(QImage::Format_ARGB32), true},
        {"palette", Desktop(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8), false},
        {"grey", Desktop(QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8), false},
        {"16 bits a sample", Desktop(QImage::Format_RGBA64), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = Png(c.image);
        EXPECT_EQ(OursReads(file), c.fastReader);
        const Bitmap decoded = DecodeScreenshot(file);
        const Bitmap qts = FromQImage(QImage::fromData(file));
        ASSERT_EQ(decoded.Width(), 37);
        ASSERT_EQ(decoded.Height(), 23);
        EXPECT_TRUE(decoded == qts);
    }
}

TEST(ScreenshotDecode, GivesNothingForAFileNoReaderTakes) {
    QByteArray cut = Png(Desktop(QImage::Format_RGB32));
    cut.truncate(cut.size() / 2);
    for (const QByteArray& file : {QByteArray(), QByteArray("not a picture"), cut})
        EXPECT_TRUE(DecodeScreenshot(file).Empty()) << file.size() << " bytes";
}

TEST(ScreenshotDecode, GivesQtsReaderNoFileOfAPictureOverTheLimit) {
    // A kind ours leaves to Qt, whose reader would take memory for whatever size the header says.
    const QByteArray file = Png(Desktop(QImage::Format_RGBA64));
    ASSERT_FALSE(OursReads(file));
    struct Case {
        Size largest;
        bool read;
    };
    const Case cases[] = {{{37, 23}, true}, {{36, 23}, false}, {{37, 22}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at most " << c.largest.width << "x" << c.largest.height);
        int asked = 0;
        const auto countingQt = [&asked](std::span<const std::uint8_t> bytes) {
            ++asked;
            return ReadPictureWithQt(bytes);
        };
        const Bitmap decoded = portal::DecodeScreenshot(BytesOf(file), c.largest, {}, countingQt);
        EXPECT_EQ(asked, c.read ? 1 : 0);
        EXPECT_EQ(decoded.Empty(), !c.read);
    }
}

// `png` with a chunk of `type` put after its header chunk, whose check sum is wrong.
QByteArray WithBadChunk(const QByteArray& png, const char* type) {
    constexpr int kAfterHeader = 8 + 25;  // the signature, then IHDR's 13 bytes in 25
    return png.left(kAfterHeader) + QByteArray("\0\0\0\1", 4) + type + "x" + QByteArray(4, '\xAB') +
           png.mid(kAfterHeader);
}

TEST(ScreenshotDecode, QtsReadersSayNothingOfADamagedFileAndLeaveLaterMessagesAlone) {
    const QByteArray palette = Png(Desktop(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8));
    QByteArray cut = palette;
    cut.truncate(palette.size() / 2);
    struct Case {
        const char* what;
        QByteArray file;
        bool read;
    };
    const Case cases[] = {
        {"cut short (libpng's own error line)", cut, false},
        {"a needed chunk's sum wrong (libpng's own error line)", WithBadChunk(palette, "ZzZz"), false},
        {"a text chunk's sum wrong (libpng's warning through Qt)", WithBadChunk(palette, "tEXt"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        const Bitmap read = ReadPictureWithQt(BytesOf(c.file));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(read.Empty(), !c.read);
    }
    testing::internal::CaptureStderr();
    qWarning("after the read");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the read\n");
}

TEST(ScreenshotDecode, OnlyLibpngsOwnLinesAreTakenFromStandardError) {
    struct Case {
        const char* written;
        const char* kept;
    };
    const Case cases[] = {
        {"libpng error: Read Error\n", ""},
        {"a\nlibpng warning: iCCP: known incorrect sRGB profile\nb\n", "a\nb\n"},
        {"huewick: libpng error: quoted\n", "huewick: libpng error: quoted\n"},
        {"libpng error: no end", "libpng error: no end"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutLibpngLines(c.written), c.kept) << c.written;
}

}  // namespace
}  // namespace tk::qt
