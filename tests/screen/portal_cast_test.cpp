/*
 * Runs a portal screen cast with no desktop: a fake bus answers the portal calls, and the test
 * plays the compositor by filling the frame stores the cast hands out. Each test builds a Cast and
 * starts it with the streams the user shares. It then stores frames, pointer places or an end
 * through `received`, which is indexed only after the start, and checks what the cast makes of
 * them. Messages that come after a delay are brought out by passing time on the fake loop and read
 * from stderr.
 */
#include "toolkit/screen/portal/portal_cast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_bus.h"
#include "fake_portal.h"

namespace tk::portal {
namespace {

using namespace std::chrono_literals;
using wayland::LatestFrame;

// Its three channels all differ, so a frame read with red and blue swapped would not compare
// equal.
constexpr ColourValue kGreen = Rgb(0x2B, 0x9A, 0x4C);
constexpr ColourValue kRed = Rgb(0xC0, 0x30, 0x30);
// Two monitors side by side, the second shorter, as Xwayland shows them.
const Rect kLeft = Rect::FromBounds(0, 0, 64, 48);
// FromBounds takes a corner and a size, while the braces of kDesktop take edges. This monitor
// covers x 64 to 95 and y 0 to 39, so rows 40 to 47 below it belong to no monitor.
const Rect kRight = Rect::FromBounds(64, 0, 32, 40);
const Rect kDesktop{0, 0, 96, 48};

// A stream received: the test plays the compositor, filling its frames.
struct Received {
    std::uint32_t node;
    Point origin;
    // Not owned: the address of the store the cast passed by reference, to be used only while the
    // cast lives.
    LatestFrame* frames;
};

// Does nothing, since the cast only needs an object to hold; the frames come from the test.
class Receiver final : public wayland::FrameReceiver {};

// A one-colour frame of the desktop pixels `area`, in BGRx.
void Show(LatestFrame& frames, const Rect& area, ColourValue colour) {
    std::vector<std::uint8_t> bytes;
    // Four bytes a pixel, blue first; the last is the x of BGRx and carries no colour.
    for (int i = 0; i < area.Width() * area.Height(); ++i)
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(BlueOf(colour)), static_cast<std::uint8_t>(GreenOf(colour)),
                      static_cast<std::uint8_t>(RedOf(colour)), 0});
    // The rows are packed, so a row is four times the width: 256 bytes for the left monitor. The
    // last value places the frame's first pixel on the desktop.
    frames.Store({bytes.data(),
                  area.Width(),
                  area.Height(),
                  area.Width() * 4,
                  wayland::PixelOrder::Bgrx,
                  {area.left, area.top}});
}

// The desktop `left` and `right` of `seam`, in two colours.
Bitmap Halves(const Rect& pixels, int seam, ColourValue left, ColourValue right) {
    Bitmap expected(pixels.Width(), pixels.Height(), kBlack);
    // `x` counts from the bitmap's edge but `seam` is a desktop column, hence the added left edge.
    // With pixels from 60 and a seam at 64, columns 0 to 3 take `left` and the rest `right`.
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            expected.SetPixel(x, y, pixels.left + x < seam ? left : right);
    return expected;
}

// A cast of the two monitors on the fake bus, the portal answering each step as told.
class Cast {
public:
    explicit Cast(std::vector<Monitor> monitors = {{kLeft}, {kRight}})
        : cast_(&bus, loop, std::move(monitors),
                [this](UniqueFd remote, std::uint32_t node, Point origin, LatestFrame& frames) {
                    EXPECT_TRUE(remote.Valid());
                    received.push_back({node, origin, &frames});
                    return std::make_unique<Receiver>();
                }) {}

    PortalCast& operator*() { return cast_; }
    PortalCast* operator->() { return &cast_; }

    // Takes the cast no further than the choice of sources and returns the options it asked with.
    Dict Select() { return SelectCastSources(bus); }

    // The whole start: the user shares `streams`.
    void Start(const std::vector<SharedStream>& streams) {
        Select();
        StartCast(bus, streams);
    }

    // Counts by method name in the bus's list of calls, whether or not a call was answered.
    [[nodiscard]] int RemotesAsked() const {
        int count = 0;
        for (const auto& call : bus.calls) count += call->method.name == "OpenPipeWireRemote" ? 1 : 0;
        return count;
    }

    FakeBus bus;
    FakeLoop loop;
    std::vector<Received> received;

private:
    // Declared last, so that it is built after the bus, the loop and the list its callback fills,
    // and destroyed before them.
    PortalCast cast_;
};

TEST(PortalCast, AsksForEveryMonitorWithThePointerBesideTheFrames) {
    Cast cast;
    const Dict options = cast.Select();
    // In the portal's bit mask 1 stands for monitors; windows have a bit of their own.
    EXPECT_EQ(*options.Find("types")->As<std::uint32_t>(), 1u);
    EXPECT_EQ(*options.Find("multiple")->As<bool>(), true);
    // 4 is the portal's metadata mode: the pointer's place comes along with the frame instead of
    // being drawn into it.
    EXPECT_EQ(*options.Find("cursor_mode")->As<std::uint32_t>(), 4u) << "the pointer kept out of the frames";
}

TEST(PortalCast, LaysEachStreamWhereThePortalPlacesIt) {
    Cast cast;
    cast.Start({{41, kLeft}, {42, kRight}});
    EXPECT_EQ(cast.RemotesAsked(), 2) << "a PipeWire remote for each stream";
    ASSERT_EQ(cast.received.size(), 2u);
    EXPECT_EQ(cast.received[0].node, 41u);
    EXPECT_EQ(cast.received[1].node, 42u);
    EXPECT_EQ(cast.received[1].origin, (Point{64, 0}));
    Show(*cast.received[0].frames, kLeft, kGreen);
    Show(*cast.received[1].frames, kRight, kRed);

    const Rect seam{60, 30, 70, 44};  // across the seam, and below the shorter monitor
    Bitmap expected = Halves(seam, 64, kGreen, kRed);
    // No stream covers these pixels, so Read must leave them black. In the bitmap they are columns
    // 4 to 9 of rows 10 to 13.
    for (int y = 40; y < 44; ++y)
        for (int x = 64; x < 70; ++x) expected.SetPixel(x - seam.left, y - seam.top, kBlack);
    EXPECT_EQ(cast->Read(seam), expected);
    EXPECT_FALSE(cast->Ended());
}

TEST(PortalCast, FollowsThePointerOnTheStreamThatLastSawIt) {
    Cast cast;
    cast.Start({{41, kLeft}, {42, kRight}});
    LatestFrame& left = *cast.received[0].frames;
    LatestFrame& right = *cast.received[1].frames;
    left.StorePointer(Point{10, 10});
    right.StorePointer(Point{70, 5});  // moved over; the left stream says no more of it
    EXPECT_EQ(cast->Pointer(), (Point{70, 5}));
    left.StorePointer(Point{63, 5});
    EXPECT_EQ(cast->Pointer(), (Point{63, 5}));
    // A stream that does not have the pointer must not wipe the place another one reported, or
    // each frame of an idle monitor would lose it.
    right.StorePointer(std::nullopt);  // a frame of the right monitor, the pointer off it
    EXPECT_EQ(cast->Pointer(), (Point{63, 5}));
    // Now the stream that last saw the pointer loses it. Both monitors are shared, so there is no
    // uncovered one to place it on.
    left.StorePointer(std::nullopt);
    EXPECT_EQ(cast->Pointer(), std::nullopt) << "off both: where, the cast does not tell";
}

TEST(PortalCast, AMonitorLeftOutOfTheShareIsBlackAndSaidOnce) {
    Cast cast;
    // Capturing starts before the cast does, so a message from the start or from either read is
    // caught, and together they may print one line only.
    testing::internal::CaptureStderr();
    cast.Start({{41, kLeft}});
    Show(*cast.received[0].frames, kLeft, kGreen);
    EXPECT_EQ(cast->Read(kDesktop), Halves(kDesktop, 64, kGreen, kBlack));
    EXPECT_EQ(cast->Read(kDesktop), Halves(kDesktop, 64, kGreen, kBlack));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "huewick: the screen cast shows no picture of the monitor at 64,0; the magnifier shows black "
              "there\n");
    EXPECT_EQ(cast->Frozen(kDesktop), std::nullopt) << "a snapshot without the second monitor";
    // Only the monitors that the asked area touches count, so the missing one does not stand in
    // the way here.
    EXPECT_NE(cast->Frozen(kLeft), std::nullopt) << "the first monitor alone is all there";

    // Gone off the one stream, the pointer is on the monitor left out: black there, not the place it left.
    cast.received[0].frames->StorePointer(Point{60, 10});
    // The one shared monitor says the pointer has left it, which leaves the second monitor as the
    // place to report.
    cast.received[0].frames->StorePointer(std::nullopt);
    const std::optional<Point> pointer = cast->Pointer();
    ASSERT_NE(pointer, std::nullopt);
    EXPECT_TRUE(kRight.Contains(*pointer));
}

TEST(PortalCast, OneEndedStreamGoesBlackThereAndIsSaidOnceTheOthersGoOn) {
    Cast cast;
    cast.Start({{41, kLeft}, {42, kRight}});
    Show(*cast.received[0].frames, kLeft, kGreen);
    Show(*cast.received[1].frames, kRight, kRed);
    testing::internal::CaptureStderr();
    cast.received[1].frames->End("the screen cast ended");
    EXPECT_EQ(cast->Read(kDesktop), Halves(kDesktop, 64, kGreen, kBlack));
    // The picture is black at once but the message waits: at 100 ms it is still held back, in case
    // the remaining stream ends too.
    cast.loop.Pass(100ms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said before the other streams could follow";
    testing::internal::CaptureStderr();
    // 400 ms after the end was read the message is due. The further read and the extra second must
    // not repeat it.
    cast.loop.Pass(300ms);
    (void)cast->Read(kDesktop);
    cast.loop.Pass(1000ms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "huewick: the screen cast ended on the monitor at 64,0; the magnifier shows black there until "
              "it is switched on again\n");
    EXPECT_FALSE(cast->Ended());
    EXPECT_EQ(cast->Frozen(kDesktop), std::nullopt) << "a snapshot with a monitor gone";

    testing::internal::CaptureStderr();
    // This was the last running stream, so the whole cast is over and the message names the cause
    // without a monitor.
    cast.received[0].frames->End("the connection to PipeWire closed");
    EXPECT_EQ(cast->Read(kDesktop), Bitmap(96, 48, kBlack));
    EXPECT_TRUE(cast->Ended());
    cast.loop.Pass(1000ms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "huewick: the connection to PipeWire closed; the magnifier shows black until it is switched on "
              "again\n");
}

TEST(PortalCast, StreamsEndingTogetherAreOneEndOfTheCast) {
    Cast cast;
    cast.Start({{41, kLeft}, {42, kRight}});
    testing::internal::CaptureStderr();
    cast.received[0].frames->End("the screen cast ended");
    (void)cast->Read(kDesktop);
    // The read in between lets the cast notice the first end alone. The second comes before that
    // message is due, so the two must merge into one that names no monitor.
    cast.received[1].frames->End("the screen cast ended");
    cast.loop.Pass(100ms);
    EXPECT_EQ(cast->Read(kDesktop), Bitmap(96, 48, kBlack));
    cast.loop.Pass(1000ms);
    (void)cast->Read(kDesktop);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "huewick: the screen cast ended; the magnifier shows black until it is switched on again\n");
    EXPECT_TRUE(cast->Ended());
}

TEST(PortalCast, FrozenOnlyWithEveryMonitorsNewestPicture) {
    Cast cast;
    EXPECT_EQ(cast->Frozen(kDesktop), std::nullopt) << "before the cast has started";
    cast.Start({{41, kLeft}, {42, kRight}});
    Show(*cast.received[0].frames, kLeft, kGreen);
    EXPECT_EQ(cast->Frozen(kDesktop), std::nullopt) << "before the second monitor's first frame";
    Show(*cast.received[1].frames, kRight, kRed);
    Bitmap expected = Halves(kDesktop, 64, kGreen, kRed);
    // The strip under the shorter monitor is black yet does not prevent a snapshot, since no
    // monitor is there to wait for.
    for (int y = 40; y < 48; ++y)
        for (int x = 64; x < 96; ++x) expected.SetPixel(x, y, kBlack);
    EXPECT_EQ(cast->Frozen(kDesktop), expected);
    // With its newest picture gone, the monitor has nothing current to give, and an older one must
    // not pass for a snapshot.
    cast.received[1].frames->Withdraw();  // PipeWire took the buffer back
    EXPECT_EQ(cast->Frozen(kDesktop), std::nullopt);
}

}  // namespace
}  // namespace tk::portal
