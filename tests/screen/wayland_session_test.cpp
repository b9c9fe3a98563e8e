#include "toolkit/screen/wayland_session.h"

#include <gtest/gtest.h>

#include <utility>

#include "fake_bus.h"
#include "fake_portal.h"
#include "toolkit/screen/wayland/frame_receiver.h"
#include "toolkit/screen/wayland/latest_frame.h"

namespace tk {
namespace {

using portal::CallError;
using portal::FakeBus;
using portal::FakeLoop;

const Rect kDesktop = Rect::FromBounds(0, 0, 64, 48);

// Xwayland as the Wayland session's source sees it: the monitors only.
class Xwayland final : public ScreenSource {
public:
    std::vector<Monitor> Monitors() override { return {{kDesktop}}; }
    Point PointerPixel() override { return {}; }
    Bitmap Snapshot(const Rect&) override { return {}; }
    Bitmap Read(const Rect& pixels) override { return Bitmap(pixels.Width(), pixels.Height(), kBlack); }
};

class Host final : public ScreenHost {
public:
    xcb_connection_t* X11Connection() override { return nullptr; }
    double PixelRatioOf(const Rect&) override { return 1.0; }
    EventLoop& Loop() override { return loop; }
    portal::Bus* SessionBus() override { return &bus; }
    std::unique_ptr<Watch> WatchMonitors(std::function<void()>) override { return nullptr; }
    portal::PictureReader GeneralReader() override { return {}; }
    std::unique_ptr<ScreenSource> BackendScreens() override { return nullptr; }

    FakeBus bus;
    FakeLoop loop;
};

int ScreenshotCalls(const FakeBus& bus) {
    int count = 0;
    for (const auto& call : bus.calls) count += call->method.name == "Screenshot" ? 1 : 0;
    return count;
}

// The loop runs while the portal is asked, and whatever runs then may ask for a snapshot again: the
// desktop takes one screenshot at a time, so no second request goes out.
TEST(WaylandSessionSource, AsksThePortalForOneSnapshotAtATime) {
    Host host;
    const std::unique_ptr<ScreenSource> source =
        MakeWaylandSessionSource(std::make_unique<Xwayland>(), LiveWay::Portal, host);
    Bitmap nested(1, 1, kWhite);
    std::string nestedFailure;
    bool running = false;
    host.loop.whileRunning = [&] {
        if (std::exchange(running, true)) return;
        nested = source->Snapshot(kDesktop);
        nestedFailure = source->SnapshotFailure();
        FakeBus::Reply(*host.bus.Newest("Screenshot"), ":1.3", {}, CallError::Failed);
    };
    EXPECT_TRUE(source->Snapshot(kDesktop).Empty());
    EXPECT_EQ(ScreenshotCalls(host.bus), 1);
    EXPECT_TRUE(nested.Empty());
    EXPECT_EQ(nestedFailure, "the desktop is still asked for the previous screenshot");
    EXPECT_EQ(source->SnapshotFailure(), "the desktop's screenshot portal failed");

    // Once answered, the next snapshot asks again.
    host.loop.whileRunning = [&] {
        FakeBus::Reply(*host.bus.Newest("Screenshot"), ":1.3", {}, CallError::Failed);
    };
    EXPECT_TRUE(source->Snapshot(kDesktop).Empty());
    EXPECT_EQ(ScreenshotCalls(host.bus), 2);
}

class Receiver final : public wayland::FrameReceiver {};

// With the magnifier on, the picker's snapshot is the cast's frame: no flash, no Screenshot call. Once the
// cast has ended, the portal is asked again.
TEST(WaylandSessionSource, SnapshotComesFromTheRunningCastElseFromThePortal) {
    Host host;
    std::vector<wayland::LatestFrame*> streams;
    const std::unique_ptr<ScreenSource> source =
        MakeWaylandSessionSource(std::make_unique<Xwayland>(), LiveWay::Portal, host,
                                 [&](UniqueFd, std::uint32_t, Point, wayland::LatestFrame& frames) {
                                     streams.push_back(&frames);
                                     return std::make_unique<Receiver>();
                                 });
    host.loop.whileRunning = [&] {
        FakeBus::Reply(*host.bus.Newest("Screenshot"), ":1.3", {}, CallError::Failed);
    };
    (void)source->Read({0, 0, 10, 10});  // the magnifier switched on
    portal::SelectCastSources(host.bus);
    portal::StartCast(host.bus, {{41, kDesktop}});
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_TRUE(source->Snapshot(kDesktop).Empty()) << "no frame yet: the portal is asked";
    EXPECT_EQ(ScreenshotCalls(host.bus), 1);

    // BGRx, each pixel telling its place: blue its column, green its row.
    std::vector<std::uint8_t> frame;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            frame.insert(frame.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x80, 0});
    streams[0]->Store({frame.data(), 64, 48, 64 * 4, wayland::PixelOrder::Bgrx, {0, 0}});
    Bitmap expected(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) expected.SetPixel(x, y, Rgb(0x80, 8 + y, 8 + x));
    EXPECT_EQ(source->Snapshot({8, 8, 24, 16}), expected);
    EXPECT_EQ(source->SnapshotFailure(), "");
    EXPECT_EQ(ScreenshotCalls(host.bus), 1) << "a Screenshot call with the cast's frame at hand";

    streams[0]->End("the screen cast ended");
    EXPECT_TRUE(source->Snapshot(kDesktop).Empty());
    EXPECT_EQ(ScreenshotCalls(host.bus), 2);
}

}  // namespace
}  // namespace tk
