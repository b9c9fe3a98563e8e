/*
 * Checks screenshots taken from KWin over the session bus, first the judging of the picture's
 * description and the decoding of its raw bytes, then a whole capture. Capture runs
 * TakeKWinScreenshot against a FakeBus, and AnsweringLoop plays KWin's part during the wait: it
 * checks the call, replies to it and writes the pixels to the pipe the call carried. The result
 * holds the picture and offered, which the last test expects to be false after a refusal or a
 * missing service.
 */
#include "toolkit/screen/kwin/kwin_screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "fake_bus.h"

namespace tk::kwin {
namespace {

using portal::CallError;
using portal::Dict;
using portal::FakeBus;
using portal::List;
using portal::SharedFd;

constexpr Size kDesktop{4, 2};
constexpr Size kLargest{16, 8};

// The numbers are unsigned 32 bit values because the kind of each entry counts, not just its
// value.
Dict Info(std::uint32_t width, std::uint32_t height, std::uint32_t stride, std::uint32_t format = 6) {
    return Dict{
        {"type", "raw"}, {"width", width}, {"height", height}, {"stride", stride}, {"format", format}};
}

struct Channels {
    std::uint8_t r, g, b;
};

// Blue, green, red, alpha: how KWin's QImage formats lie in memory.
std::vector<std::uint8_t> Bgra(const std::vector<Channels>& pixels) {
    std::vector<std::uint8_t> bytes;
    // Alpha is always 0xFF here: the pixel {1, 2, 3} becomes the bytes 3, 2, 1, 0xFF.
    for (const Channels& p : pixels) bytes.insert(bytes.end(), {p.b, p.g, p.r, 0xFF});
    return bytes;
}

TEST(KWinScreenshotTest, PictureBytesAcceptOnlyAScreensPictureWithinBounds) {
    struct Case {
        const char* name;
        Dict info;
        std::optional<std::size_t> bytes;
    };
    // The accepted size is stride times height: 16 * 2 = 32, or 32 * 2 = 64 with padded rows. Four
    // pixels of four bytes need a stride of 16, so 12 is too short. The picture 17 wide has a
    // fitting stride of 68 and fails on its width alone, and 9 rows exceed the largest height of
    // 8. In the last case the stride 16 has no u, which makes it a signed int, and it is refused
    // despite its right value.
    const Case cases[] = {
        {"premultiplied ARGB32", Info(4, 2, 16, 6), 32},
        {"ARGB32", Info(4, 2, 16, 5), 32},
        {"RGB32", Info(4, 2, 16, 4), 32},
        {"padded rows", Info(4, 2, 32, 6), 64},
        {"RGB888, three bytes a pixel", Info(4, 2, 12, 13), std::nullopt},
        {"rows shorter than the width", Info(4, 2, 12, 6), std::nullopt},
        {"wider than the largest", Info(17, 2, 68, 6), std::nullopt},
        {"taller than the largest", Info(4, 9, 16, 6), std::nullopt},
        {"empty", Info(0, 2, 0, 6), std::nullopt},
        {"not raw", Dict{{"type", "png"}, {"width", 4u}, {"height", 2u}, {"stride", 16u}, {"format", 6u}},
         std::nullopt},
        {"no stride", Dict{{"type", "raw"}, {"width", 4u}, {"height", 2u}, {"format", 6u}}, std::nullopt},
        {"a stride of another kind",
         Dict{{"type", "raw"}, {"width", 4u}, {"height", 2u}, {"stride", 16}, {"format", 6u}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureBytes(c.info, kLargest), c.bytes) << c.name;
}

TEST(KWinScreenshotTest, RawPictureReadsBlueFirstPixelsRowByRowPastThePadding) {
    std::vector<std::uint8_t> bytes = Bgra({{1, 2, 3}, {4, 5, 6}});
    // Two pixels take 8 bytes, and 4 bytes of filler complete the row. A reader that ignored the
    // stride would take the filler for pixel (0, 1).
    bytes.resize(12, 0xEE);  // a row of 12 bytes
    const std::vector<std::uint8_t> second = Bgra({{7, 8, 9}, {250, 251, 252}});
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes.resize(24, 0xEE);
    const Bitmap picture = RawPicture(Info(2, 2, 12), bytes, kLargest);
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.Pixel(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(picture.Pixel(1, 0), Rgb(4, 5, 6));
    EXPECT_EQ(picture.Pixel(0, 1), Rgb(7, 8, 9));
    EXPECT_EQ(picture.Pixel(1, 1), Rgb(250, 251, 252));
    // Two rows of 12 need 24 bytes. With 23 only a filler byte is missing, yet the picture is
    // refused as a whole.
    EXPECT_TRUE(RawPicture(Info(2, 2, 12), std::span(bytes).first(23), kLargest).Empty()) << "a byte short";
}

// A loop whose wait lets the test answer the call made just before.
class AnsweringLoop final : public EventLoop {
public:
    explicit AnsweringLoop(std::function<void()> answer) : answer_(std::move(answer)) {}
    // There is no timer to be had from this loop, so it suits only code that waits through
    // RunUntil.
    std::unique_ptr<Timer> MakeTimer(std::function<void()>) override { return nullptr; }
    void Later(std::chrono::milliseconds, std::function<void()>) override {}
    // Runs the answer once and returns whatever the condition says, so the caller must also cope
    // with a wait that ends without success.
    void RunUntil(const std::function<bool()>&, std::chrono::milliseconds) override { answer_(); }

private:
    std::function<void()> answer_;
};

// KWin as the test has it answer: the call's reply, and what it writes to the pipe the call carried.
KWinScreenshot Capture(FakeBus& bus, List reply, CallError error, const std::vector<std::uint8_t>& written) {
    AnsweringLoop loop([&] {
        // A failed ASSERT leaves only this lambda, not Capture, so the capture then carries on
        // without an answer.
        ASSERT_EQ(bus.calls.size(), 1u);
        FakeBus::MadeCall& call = *bus.calls.back();
        EXPECT_EQ(call.method.service, "org.kde.KWin");
        EXPECT_EQ(call.method.interface, "org.kde.KWin.ScreenShot2");
        EXPECT_EQ(call.method.name, "CaptureWorkspace");
        ASSERT_EQ(call.arguments.size(), 2u);
        const Dict* options = call.arguments[0].As<Dict>();
        ASSERT_TRUE(options && options->Find("include-cursor"));
        EXPECT_EQ(*options->Find("include-cursor")->As<bool>(), false) << "the pointer left out";
        const SharedFd* pipe = call.arguments[1].As<SharedFd>();
        ASSERT_TRUE(pipe && pipe->fd && pipe->fd->Valid());
        // The reply is moved out, so this answer is good for one run. The pipe pointer stays valid
        // afterwards because it points into the arguments the bus keeps in its record.
        FakeBus::Reply(call, ":1.5", std::move(reply), error);
        if (!written.empty()) {
            // Done on the test's own thread, so the bytes should fit the pipe's buffer even if
            // nobody reads yet; a 4 by 2 picture is only 32 bytes.
            ASSERT_EQ(::write(pipe->fd->Get(), written.data(), written.size()),
                      static_cast<ssize_t>(written.size()));
        }
    });
    return TakeKWinScreenshot(&bus, loop, kDesktop);
}

TEST(KWinScreenshotTest, AGrantedCaptureGivesThePictureWrittenToThePipe) {
    FakeBus bus;
    const std::vector<Channels> pixels{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 1, 1},
                                       {2, 2, 2},    {3, 3, 3},    {4, 4, 4},    {5, 5, 5}};
    const KWinScreenshot shot = Capture(bus, {Info(4, 2, 16)}, CallError::None, Bgra(pixels));
    EXPECT_TRUE(shot.offered);
    ASSERT_EQ(shot.picture.Width(), 4);
    ASSERT_EQ(shot.picture.Height(), 2);
    EXPECT_EQ(shot.picture.Pixel(0, 0), Rgb(10, 20, 30));
    // Pixel (3, 1) is entry 1 * 4 + 3 = 7, the last one written, so a picture cut short would show
    // here.
    EXPECT_EQ(shot.picture.Pixel(3, 1), Rgb(5, 5, 5));
}

TEST(KWinScreenshotTest, ARefusalOrNoKWinIsNotAskedAgainWhileOtherFailuresAre) {
    struct Case {
        const char* name;
        List reply;
        CallError error;
        bool offered;
    };
    // Failed and NoService are the answers that must clear offered; a timeout must not. The last
    // two cases come back without a call error, so there it is the content of the reply that
    // leaves the picture empty.
    const Case cases[] = {
        {"not granted to this program", {}, CallError::Failed, false},
        {"no KWin on the bus", {}, CallError::NoService, false},
        {"no answer in time", {}, CallError::NoReply, true},
        {"a picture of another kind", {Info(4, 2, 12, 13)}, CallError::None, true},
        {"an answer without its picture", {std::string("raw")}, CallError::None, true},
    };
    for (const Case& c : cases) {
        // A new bus for each case, since Capture insists on finding exactly one call.
        FakeBus bus;
        const KWinScreenshot shot = Capture(bus, c.reply, c.error, {});
        EXPECT_TRUE(shot.picture.Empty()) << c.name;
        EXPECT_EQ(shot.offered, c.offered) << c.name;
    }
}

}  // namespace
}  // namespace tk::kwin
