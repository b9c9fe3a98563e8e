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
    explicit Xwayland(const Point* pointer = nullptr) : pointer_(pointer) {}
    std::vector<Monitor> Monitors() override { return {{kDesktop}}; }
    Point PointerPixel() override { return pointer_ ? *pointer_ : Point{}; }
    Bitmap Snapshot(const Rect&) override { return {}; }
    Bitmap Read(const Rect& pixels) override { return Bitmap(pixels.Width(), pixels.Height(), kBlack); }

private:
    const Point* pointer_;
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

// Xwayland hears of the pointer only over X windows; the cast everywhere, but GNOME's now and then a move
// late. The picker over the whole screen must follow Xwayland's, the magnifier over native windows the
// cast's.
TEST(WaylandSessionSource, PointerIsTheOneThatSawTheLastMove) {
    Host host;
    Point x{5, 5};
    std::vector<wayland::LatestFrame*> streams;
    const std::unique_ptr<ScreenSource> source =
        MakeWaylandSessionSource(std::make_unique<Xwayland>(&x), LiveWay::Portal, host,
                                 [&](UniqueFd, std::uint32_t, Point, wayland::LatestFrame& frames) {
                                     streams.push_back(&frames);
                                     return std::make_unique<Receiver>();
                                 });
    EXPECT_EQ(source->PointerPixel(), (Point{5, 5})) << "no cast: Xwayland's";
    (void)source->Read({0, 0, 10, 10});
    portal::SelectCastSources(host.bus);
    portal::StartCast(host.bus, {{41, kDesktop}});
    ASSERT_EQ(streams.size(), 1u);

    streams[0]->StorePointer(Point{30, 20});
    EXPECT_EQ(source->PointerPixel(), (Point{30, 20})) << "over a native window, Xwayland's is where it left";
    x = {31, 21};
    EXPECT_EQ(source->PointerPixel(), (Point{31, 21})) << "over our window, the cast a move behind";
    EXPECT_EQ(source->PointerPixel(), (Point{31, 21})) << "nothing moved since";
    streams[0]->StorePointer(Point{31, 21});
    EXPECT_EQ(source->PointerPixel(), (Point{31, 21})) << "the cast caught up";
    streams[0]->StorePointer(Point{50, 40});
    EXPECT_EQ(source->PointerPixel(), (Point{50, 40})) << "off our windows again";
    x = {52, 41};
    streams[0]->StorePointer(Point{51, 40});
    EXPECT_EQ(source->PointerPixel(), (Point{52, 41})) << "both moved: Xwayland's, exact where it moves";
}

}  // namespace
}  // namespace tk
