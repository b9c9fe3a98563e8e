#include "toolkit/screen/wayland/latest_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace tk::wayland {
namespace {

using namespace std::chrono_literals;

constexpr ColourValue kGreen = Rgb(0x20, 0xC0, 0x40);

// A one-colour frame in BGRx of `width` x `height` at `origin`.
std::vector<std::uint8_t> Filled(int width, int height, ColourValue c) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(BlueOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
                      static_cast<std::uint8_t>(RedOf(c)), 0});
    return bytes;
}

TEST(LatestFrame, ReadsBlackUntilTheFirstFrame) {
    const LatestFrame frames;
    EXPECT_EQ(frames.Cut({0, 0, 10, 10}), Bitmap(10, 10, kBlack));
    EXPECT_EQ(frames.Pointer(), std::nullopt);
}

TEST(LatestFrame, KeepsItsOwnCopyOfTheNewestFrame) {
    LatestFrame frames;
    std::vector<std::uint8_t> bytes = Filled(20, 20, kGreen);
    frames.Store({bytes.data(), 20, 20, 80, PixelOrder::Bgrx, {100, 100}});
    bytes.assign(bytes.size(), 0xFF);  // the stream reuses its buffer
    const Bitmap copy = frames.Cut({95, 95, 105, 105});
    EXPECT_EQ(copy.Pixel(5, 5), kGreen);
    EXPECT_EQ(copy.Pixel(4, 4), kBlack);

    const std::vector<std::uint8_t> newer = Filled(20, 20, kWhite);
    frames.Store({newer.data(), 20, 20, 80, PixelOrder::Bgrx, {100, 100}});
    EXPECT_EQ(frames.Cut({100, 100, 101, 101}).Pixel(0, 0), kWhite);
}

TEST(LatestFrame, ALentFrameIsReadWhereItLiesUntilWithdrawn) {
    LatestFrame frames;
    std::vector<std::uint8_t> bytes = Filled(10, 10, kGreen);
    frames.Lend({bytes.data(), 10, 10, 40, PixelOrder::Bgrx, {}});
    EXPECT_EQ(frames.Cut({0, 0, 1, 1}).Pixel(0, 0), kGreen);
    const std::vector<std::uint8_t> white = Filled(10, 10, kWhite);
    std::copy(white.begin(), white.end(), bytes.begin());  // not copied: the newest pixels show
    EXPECT_EQ(frames.Cut({0, 0, 1, 1}).Pixel(0, 0), kWhite);
    frames.Withdraw();
    EXPECT_EQ(frames.Cut({0, 0, 1, 1}).Pixel(0, 0), kBlack);
    EXPECT_FALSE(frames.Ended());
}

// What tells a stream that brings only the pointer from one whose picture was withdrawn.
TEST(LatestFrame, PicturedOnceAFrameWithPixelsCameAndSinceThen) {
    LatestFrame frames;
    frames.StorePointer(Point{3, 4});
    frames.Lend({nullptr, 10, 10, 40, PixelOrder::Bgrx, {}});
    EXPECT_FALSE(frames.Pictured()) << "the pointer and empty buffers only";
    const std::vector<std::uint8_t> bytes = Filled(10, 10, kGreen);
    frames.Lend({bytes.data(), 10, 10, 40, PixelOrder::Bgrx, {}});
    frames.Withdraw();
    EXPECT_TRUE(frames.Pictured());
    LatestFrame stored;
    stored.Store({bytes.data(), 10, 10, 40, PixelOrder::Bgrx, {}});
    EXPECT_TRUE(stored.Pictured());
}

// A stream that ended (the compositor restarted) must not leave its last picture on show as live.
TEST(LatestFrame, AnEndedStreamReadsBlackAndForgetsThePointer) {
    LatestFrame frames;
    const std::vector<std::uint8_t> bytes = Filled(10, 10, kGreen);
    frames.Lend({bytes.data(), 10, 10, 40, PixelOrder::Bgrx, {}});
    frames.StorePointer(Point{3, 4});
    ASSERT_EQ(frames.Pointer(), (Point{3, 4}));
    frames.End();
    EXPECT_TRUE(frames.Ended());
    EXPECT_EQ(frames.Cut({0, 0, 10, 10}), Bitmap(10, 10, kBlack));
    EXPECT_EQ(frames.Pointer(), std::nullopt);
    EXPECT_FALSE(frames.WaitFor({0, 0, 10, 10}, 1s));
}

TEST(LatestFrame, WaitForReturnsWhenAFrameHoldsThePixels) {
    LatestFrame frames;
    const std::vector<std::uint8_t> bytes = Filled(30, 30, kGreen);
    std::thread stream([&] {
        std::this_thread::sleep_for(20ms);
        frames.Store({bytes.data(), 30, 30, 120, PixelOrder::Bgrx, {200, 0}});
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(frames.WaitFor({205, 5, 215, 15}, 10s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    stream.join();
    // Pixels the frame does not hold are not waited for beyond the deadline.
    EXPECT_FALSE(frames.WaitFor({0, 0, 10, 10}, 10ms));
}

}  // namespace
}  // namespace tk::wayland
