#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "picker/picker_window.h"
#include "toolkit/drawing/bitmap.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;
using tk::MouseButton;

constexpr tk::Point kProbe{500, 400};
constexpr tk::ColourValue kProbeColour = tk::Rgb(0x12, 0x34, 0x56);
constexpr tk::Point kInSwatchCorner{10, 10};

std::array<int, 3> Bars(TForm1& f, bool background) {
    if (background) return {f.ScrollBar1.Position(), f.ScrollBar2.Position(), f.ScrollBar3.Position()};
    return {f.ScrollBar4.Position(), f.ScrollBar5.Position(), f.ScrollBar6.Position()};
}

// The program with the picker reachable from the toolbar. Like a window system, the fixture puts
// what a shown picker displays onto the screen before its activation copies the screen.
class PickerTest : public ProgramTest {
protected:
    PickerTest() {
        backend.screen.SetPixel(kProbe.x, kProbe.y, kProbeColour);
        backend.screen.SetPixel(kInSwatchCorner.x, kInSwatchCorner.y, tk::Rgb(1, 2, 3));
        const std::function<void()> activate = picker().OnActivate;
        picker().OnActivate = [this, activate] {
            ComposePickerOntoScreen();
            activate();
        };
    }

    TForm2& picker() { return *Form2; }

    void Open() { Click(main().SpeedButton3); }
    void MoveTo(tk::Point p) { Move(picker().Image1, p); }
    void PressAt(tk::Point p, MouseButton b = MouseButton::Left) {
        Press(picker().Image1, p, b);
        Release(picker().Image1, p, b);
    }
    // Opens the picker, moves to `p` and picks it with the left button.
    void PickAt(tk::Point p) {
        Open();
        MoveTo(p);
        PressAt(p);
    }

    [[nodiscard]] bool OutOfSight() {
        return picker().BoundsRect().Intersect(backend.screen.Bounds()).Empty();
    }

    void ComposePickerOntoScreen() {
        if (!picker().Visible()) return;
        const tk::Bitmap shown = HeadlessBackend::Render(picker());
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                backend.screen.SetPixel(picker().Left() + x, picker().Top() + y, shown.Pixel(x, y));
    }
};

TEST_F(PickerTest, StartsHiddenBorderlessAndParkedPastTheScreen) {
    EXPECT_FALSE(picker().Visible());
    EXPECT_TRUE(picker().Borderless());
    EXPECT_FALSE(picker().StayOnTop());
    EXPECT_EQ(picker().Left(), 1920);
    EXPECT_EQ(picker().Top(), 1080);
}

TEST_F(PickerTest, OpeningCoversTheScreenWithItsSnapshotAndTheSwatch) {
    const tk::Bitmap before = backend.screen;
    Open();
    EXPECT_TRUE(picker().Visible());
    EXPECT_TRUE(picker().Active());
    EXPECT_EQ(picker().BoundsRect(), tk::Rect::FromBounds(0, 0, 1920, 1080));
    EXPECT_EQ(picker().Image1.BoundsRect(), picker().ClientRect());
    EXPECT_EQ(picker().Image1.Picture(), before);

    const tk::Bitmap shot = HeadlessBackend::Render(picker());
    EXPECT_EQ(shot.Pixel(kProbe.x, kProbe.y), kProbeColour);
    EXPECT_EQ(shot.Pixel(20, 20), tk::kWhite);  // the swatch before the first move
    EXPECT_EQ(shot.Pixel(0, 0), tk::kBlack);    // its outline
    EXPECT_EQ(shot.Pixel(40, 40), tk::kBlack);
    EXPECT_EQ(shot.Pixel(41, 41), before.Pixel(41, 41));
}

// A desktop that gives no snapshot (a Wayland session refusing screenshots): no picture of nothing.
TEST_F(PickerTest, WithoutASnapshotThePickerStaysClosedAndSaysWhy) {
    struct Case {
        const char* reason;
        const char* line;
        const char* hint;
    };
    const Case cases[] = {
        {"the desktop refused a screenshot",
         "huewick: the desktop refused a screenshot; the picker cannot open\n",
         "Get color from screen (the desktop refused a screenshot)"},
        {"", "huewick: the screen could not be read; the picker cannot open\n",
         "Get color from screen (the screen could not be read)"},
    };
    for (const Case& c : cases) {
        backend.snapshotRefusal = c.reason;
        ::testing::internal::CaptureStderr();
        Open();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
        EXPECT_FALSE(picker().Visible()) << c.reason;
        EXPECT_TRUE(OutOfSight()) << c.reason;
        EXPECT_TRUE(picker().Image1.Picture().Empty()) << c.reason;
        EXPECT_EQ(main().SpeedButton3.Hint(), c.hint);
    }

    // Once the desktop gives snapshots again, the picker works and the button's hint is its own.
    backend.snapshotRefusal.reset();
    PickAt(kProbe);
    EXPECT_EQ(Bars(main(), true), (std::array<int, 3>{0x12, 0x34, 0x56}));
    EXPECT_EQ(main().SpeedButton3.Hint(), "Get color from screen");
}

TEST_F(PickerTest, MoveFillsTheSwatchAndShowsThePipette) {
    Open();
    EXPECT_EQ(tk::CursorAt(picker(), kProbe), tk::cursor::Default);
    MoveTo(kProbe);
    EXPECT_EQ(picker().Shape1.BrushColour(), kProbeColour);
    EXPECT_EQ(HeadlessBackend::Render(picker()).Pixel(20, 20), kProbeColour);
    EXPECT_EQ(tk::CursorAt(picker(), kProbe), main().PipetteCursor);
}

TEST_F(PickerTest, PickSplitsThePixelsColourValueIntoChannels) {
    struct Case {
        tk::ColourValue pixel;
        std::array<int, 3> bars;
        const char* code;
    };
    for (const Case c : {Case{0x563412, {18, 52, 86}, "#123456"}, Case{tk::kBlack, {0, 0, 0}, "#000000"},
                         Case{tk::kWhite, {255, 255, 255}, "#FFFFFF"}}) {
        main().SetActiveColour(99, 99, 99);
        backend.screen.SetPixel(kProbe.x, kProbe.y, c.pixel);
        PickAt(kProbe);
        EXPECT_EQ(Bars(main(), true), c.bars) << c.code;
        EXPECT_EQ(main().Edit1.Text(), c.code);
        EXPECT_FALSE(picker().Visible()) << c.code;
    }
}

TEST_F(PickerTest, LeftPickSetsOnlyTheActiveColoursBars) {
    struct Case {
        const char* mode;
        bool background;
    };
    for (const Case c : {Case{"BG", true}, Case{"FG", false}}) {
        Click(c.background ? main().SpeedButton6 : main().SpeedButton7);
        main().SetActiveColour(7, 7, 7);
        const std::array<int, 3> other = Bars(main(), !c.background);
        PickAt(kProbe);
        EXPECT_EQ(Bars(main(), c.background), (std::array{0x12, 0x34, 0x56})) << c.mode;
        EXPECT_EQ(Bars(main(), !c.background), other) << c.mode;
    }
    EXPECT_EQ(main().Edit1.Text(), "#123456");
    EXPECT_EQ(main().Edit2.Text(), "#123456");
}

TEST_F(PickerTest, RightAndMiddlePressesCloseWithoutPicking) {
    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        Open();
        MoveTo(kProbe);
        PressAt(kProbe, button);
        EXPECT_FALSE(picker().Visible());
        EXPECT_EQ(main().Edit1.Text(), "#000000");
        EXPECT_EQ(main().Edit2.Text(), "#FFFFFF");
    }
    EXPECT_TRUE(backend.popups.empty());
}

// What a caller that opened the picker on its own (the command line's pick) hears of each ending, once,
// after the main window has the colour.
TEST_F(PickerTest, EachEndingIsToldOnceWithTheColourTaken) {
    struct Heard {
        PickerEnd end;
        Channels colour;
        std::string mainCode;
    };
    std::vector<Heard> heard;
    picker().OnPickerEnd = [this, &heard](PickerEnd end, Channels colour) {
        heard.push_back({end, colour, main().Edit1.Text()});
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        PickerEnd end;
        Channels colour;
    };
    const Case cases[] = {
        {"left press", [this] { PickAt(kProbe); }, PickerEnd::Picked, {0x12, 0x34, 0x56}},
        {"right press",
         [this] {
             Open();
             MoveTo(kProbe);
             PressAt(kProbe, MouseButton::Right);
         },
         PickerEnd::Cancelled,
         {}},
        {"closed from outside",
         [this] {
             Open();
             picker().Close();
         },
         PickerEnd::Cancelled,
         {}},
        {"no snapshot",
         [this] {
             backend.snapshotRefusal = "the desktop refused a screenshot";
             ::testing::internal::CaptureStderr();
             Open();
             (void)::testing::internal::GetCapturedStderr();
             backend.snapshotRefusal.reset();
         },
         PickerEnd::NoSnapshot,
         {}},
    };
    for (const Case& c : cases) {
        main().SetActiveColour(0, 0, 0);
        heard.clear();
        c.act();
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0].end, c.end) << c.what;
        if (c.end == PickerEnd::Picked) {
            EXPECT_EQ(heard[0].colour, c.colour) << c.what;
        }
        EXPECT_EQ(heard[0].mainCode, c.end == PickerEnd::Picked ? "#123456" : "#000000") << c.what;
        EXPECT_FALSE(picker().Visible()) << c.what;
    }
}

TEST_F(PickerTest, PressWithoutMovePicksWhiteFirstAndThenTheLastSwatchColour) {
    Open();
    PressAt(kProbe);
    EXPECT_EQ(main().Edit1.Text(), "#FFFFFF");

    PickAt(kProbe);
    main().SetActiveColour(0, 0, 0);
    Open();
    PressAt({900, 900});
    EXPECT_EQ(main().Edit1.Text(), "#123456");
}

TEST_F(PickerTest, TheSwatchCornerCannotBePicked) {
    Open();
    MoveTo(kProbe);
    MoveTo(kInSwatchCorner);
    EXPECT_EQ(picker().Shape1.BrushColour(), kProbeColour);
    PressAt(kInSwatchCorner);
    EXPECT_TRUE(picker().Visible());
    EXPECT_EQ(main().Edit1.Text(), "#000000");
}

TEST_F(PickerTest, ShowingItAgainWhileOpenTakesNoNewSnapshot) {
    Open();
    const tk::Bitmap first = picker().Image1.Picture();
    backend.screen = tk::Bitmap(1920, 1080, tk::Rgb(200, 0, 0));
    Open();
    tk::Activated(main());
    tk::Activated(picker());
    EXPECT_EQ(picker().Image1.Picture(), first);
    MoveTo(kProbe);
    EXPECT_EQ(picker().Shape1.BrushColour(), kProbeColour);
}

// The picker used to open over the screen with its previous snapshot, and so copied that.
TEST_F(PickerTest, LaterOpeningsCopyTheLiveScreenNotTheLastSnapshot) {
    PickAt(kProbe);
    EXPECT_FALSE(picker().Visible());
    EXPECT_TRUE(OutOfSight());

    const tk::ColourValue now = tk::Rgb(0, 200, 0);
    backend.screen.SetPixel(kProbe.x, kProbe.y, now);
    PickAt(kProbe);
    EXPECT_EQ(main().BG11.BrushColour(), now);

    // Any close makes a snapshot due.
    Open();
    tk::CloseRequested(picker());
    EXPECT_FALSE(picker().Visible());
    EXPECT_TRUE(OutOfSight());
    backend.screen.SetPixel(kProbe.x, kProbe.y, tk::kWhite);
    Open();
    EXPECT_EQ(picker().Image1.Picture().Pixel(kProbe.x, kProbe.y), tk::kWhite);
}

// The snapshot used to keep the screen size of start-up and so no longer lined up with the screen.
TEST_F(PickerTest, SnapshotFollowsAChangeOfScreenSize) {
    struct Case {
        int width, height;
        tk::Point probe;
    };
    for (const Case c : {Case{1280, 720, {1000, 600}}, Case{2560, 1440, {2400, 1300}}}) {
        PickAt(kProbe);
        backend.screen = tk::Bitmap(c.width, c.height, tk::kBlack);
        const tk::ColourValue colour = tk::Rgb(c.width / 20, 77, 5);
        backend.screen.SetPixel(c.probe.x, c.probe.y, colour);
        Open();
        EXPECT_EQ(picker().BoundsRect(), tk::Rect::FromBounds(0, 0, c.width, c.height));
        EXPECT_EQ(picker().Image1.Picture().Width(), c.width);
        EXPECT_EQ(picker().Image1.Picture().Height(), c.height);
        MoveTo(c.probe);
        PressAt(c.probe);
        EXPECT_EQ(main().BG11.BrushColour(), colour) << c.width;
    }
}

// The press hides the picker, so its release reaches no window of ours; the capture it took used to
// send the main window's next moves and press to the hidden snapshot, which picked black.
TEST_F(PickerTest, APickWhoseReleaseNeverArrivesLeavesTheMainWindowUsable) {
    Open();
    MoveTo(kProbe);
    Press(picker().Image1, kProbe);
    EXPECT_FALSE(picker().Visible());
    Move(main().BG11, {5, 5});
    Click(main().BG11);
    EXPECT_EQ(main().Edit1.Text(), "#123456");
    EXPECT_EQ(backend.clipboard, "#123456");
}

TEST_F(PickerTest, MainWindowStaysOnTopAndUsableAboveThePicker) {
    Open();
    EXPECT_TRUE(main().StayOnTop());
    EXPECT_FALSE(picker().StayOnTop());
    EXPECT_TRUE(main().Visible());
    Click(main().SpeedButton7);
    EXPECT_TRUE(main().SpeedButton7.Down());
    PickAt(kProbe);
    EXPECT_EQ(main().Edit2.Text(), "#123456");
}

// A desktop that takes its time to give the snapshot (a Wayland session's portal) runs the message
// loop meanwhile: the picker used to ask again at every activation, and its second picture was gone.
TEST_F(PickerTest, WhileTheSnapshotIsTakenTheProgramAnswersAndThePickerOpensOnce) {
    bool asked = false;
    backend.whileSnapshot = [&] {
        if (std::exchange(asked, true)) return;
        Click(main().SpeedButton3);
        tk::Activated(main());
        tk::Activated(picker());
        // Keys and presses reach the picker, which has nothing to pick from yet.
        backend.WarpPointer(kProbe);
        for (const int key : {tk::vk::Right, tk::vk::Return, tk::vk::Escape}) tk::KeyDown(picker(), key, {});
        PressAt({60, 60});
        Click(main().SpeedButton2);
    };
    Open();
    EXPECT_EQ(backend.snapshots, 1);
    EXPECT_EQ(main().Height(), 152) << "the palette, shown meanwhile";
    EXPECT_EQ(backend.pointer, kProbe);
    EXPECT_EQ(main().Edit1.Text(), "#000000");
    EXPECT_TRUE(picker().Visible());
    EXPECT_EQ(picker().BoundsRect(), backend.screen.Bounds());
    MoveTo(kProbe);
    PressAt(kProbe);
    EXPECT_EQ(main().Edit1.Text(), "#123456");

    Open();
    EXPECT_EQ(backend.snapshots, 2);
    EXPECT_EQ(picker().BoundsRect(), backend.screen.Bounds());
}

// The screen stops changing at the request, before the picker's window goes up: the snapshot is of
// the whole desktop frozen, and the screen is live again once the picker lies over it. Nothing else
// freezes it.
TEST_F(PickerTest, TheSnapshotIsOfTheDesktopFrozenUntilThePickerCoversIt) {
    std::optional<tk::Rect> frozenAtSnapshot;
    backend.whileSnapshot = [&] { frozenAtSnapshot = backend.frozen; };
    Open();
    EXPECT_EQ(frozenAtSnapshot, tk::App().GetScreen().DesktopPixels());
    EXPECT_EQ(picker().BoundsRect(), backend.screen.Bounds());
    EXPECT_FALSE(backend.frozen);
    picker().Show();
    EXPECT_EQ(backend.freezes, 1) << "shown again while it shows";
    PressAt(kProbe);
    EXPECT_FALSE(backend.frozen);
    Click(main().SpeedButton2);
    EXPECT_EQ(backend.freezes, 1) << "the palette";
    PickAt(kProbe);
    EXPECT_EQ(backend.freezes, 2);
    EXPECT_FALSE(backend.frozen);
}

// What ends the opening meanwhile leaves the picker closed, saying nothing; the next opening works.
TEST_F(PickerTest, APickerClosedWhileItsSnapshotIsTakenStaysClosed) {
    bool asked = false;
    backend.whileSnapshot = [&] {
        if (!std::exchange(asked, true)) tk::CloseRequested(picker());
    };
    ::testing::internal::CaptureStderr();
    Open();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(picker().Visible());
    EXPECT_TRUE(OutOfSight());
    EXPECT_TRUE(picker().Image1.Picture().Empty());
    PickAt(kProbe);
    EXPECT_EQ(backend.snapshots, 2);
    EXPECT_EQ(main().Edit1.Text(), "#123456");
}

TEST_F(PickerTest, ExitWhileTheSnapshotIsTakenOpensNothingAndSaysNothing) {
    backend.whileSnapshot = [this] { Click(main().SpeedButton9); };
    ::testing::internal::CaptureStderr();
    Open();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(backend.exitCode, 1);
    EXPECT_TRUE(OutOfSight());
    EXPECT_TRUE(picker().Image1.Picture().Empty());
}

// Records what the picker's window is told to repaint.
class RecordingPeer final : public tk::Peer {
public:
    void Changed(tk::Aspect) override { ++changes; }
    void Invalidate(const tk::Rect& area) override { repainted.push_back(area); }
    int changes = 0;
    std::vector<tk::Rect> repainted;
};

TEST_F(PickerTest, PointerMoveRepaintsOnlyTheSwatch) {
    Open();
    MoveTo({700, 700});  // the pipette cursor is set on the first move
    auto recorder = std::make_unique<RecordingPeer>();
    RecordingPeer& peer = *recorder;
    picker().SetPeer(std::move(recorder));

    MoveTo(kProbe);
    MoveTo(kProbe);  // the colour the swatch already shows: nothing to repaint
    MoveTo({700, 700});
    EXPECT_EQ(peer.changes, 0);
    EXPECT_EQ(peer.repainted, (std::vector<tk::Rect>(2, picker().Shape1.BoundsRect())));
}

// A screen of twice the pixels across and down, painted with a one-pixel checkerboard of four
// colours, so that the four pixels of every logical pixel differ.
class DensePickerTest : public ProgramTest {
protected:
    DensePickerTest() : ProgramTest(2.0) {
        for (int y = 0; y < backend.screen.Height(); ++y)
            for (int x = 0; x < backend.screen.Width(); ++x) backend.screen.SetPixel(x, y, Tile({x, y}));
    }
    static tk::ColourValue Tile(tk::Point pixel) {
        constexpr std::array<tk::ColourValue, 4> kTiles{tk::Rgb(0x10, 0x20, 0x30), tk::Rgb(0xF0, 0x0F, 0x80),
                                                        tk::Rgb(0x07, 0xE0, 0x70), tk::Rgb(0xFF, 0xFF, 0x01)};
        return kTiles[static_cast<std::size_t>((pixel.x & 1) + 2 * (pixel.y & 1))];
    }
    TForm2& picker() { return *Form2; }
    // The pointer's hot spot on `pixel`, and the move the window system reports for it: at the
    // logical point that holds the pixel, or at the nearest one (Qt rounds).
    void HoverPixel(tk::Point pixel, bool rounded) {
        backend.pointer = pixel;
        const int add = rounded ? 1 : 0;
        Move(picker().Image1, {(pixel.x + add) / 2, (pixel.y + add) / 2});
    }
};

TEST_F(DensePickerTest, TheSnapshotHoldsEveryScreenPixelAndShowsAtTheLogicalSize) {
    Click(main().SpeedButton3);
    EXPECT_EQ(picker().BoundsRect(), tk::Rect::FromBounds(0, 0, 1920, 1080));
    tk::Bitmap screen = backend.screen;
    screen.SetPixelRatio(2.0);
    EXPECT_EQ(picker().Image1.Picture(), screen);
    EXPECT_EQ(picker().Image1.Picture().LogicalSize(), (tk::Size{1920, 1080}));
    // Shown at the logical size: the last logical pixel shows the last pixels, not the middle ones.
    EXPECT_EQ(HeadlessBackend::Render(picker()).Pixel(1919, 1079), Tile({3838, 2158}));
}

TEST_F(DensePickerTest, EachOfTheFourPixelsOfALogicalPixelCanBePicked) {
    for (const bool rounded : {false, true}) {
        for (const tk::Point pixel :
             {tk::Point{1000, 800}, tk::Point{1001, 800}, tk::Point{1000, 801}, tk::Point{1001, 801}}) {
            main().SetActiveColour(0, 0, 0);
            Click(main().SpeedButton3);
            HoverPixel(pixel, rounded);
            EXPECT_EQ(picker().Shape1.BrushColour(), Tile(pixel))
                << pixel.x << "," << pixel.y << " " << rounded;
            Press(picker().Image1, {500, 400});
            EXPECT_EQ(main().BG11.BrushColour(), Tile(pixel)) << pixel.x << "," << pixel.y << " " << rounded;
        }
    }
}

// The pointer may have gone on by the time its move is handled: the logical point then decides.
TEST_F(DensePickerTest, APointerThatMovedOnSinceTheEventGivesTheEventsFirstPixel) {
    Click(main().SpeedButton3);
    backend.pointer = {1501, 1201};
    Move(picker().Image1, {500, 400});
    EXPECT_EQ(picker().Shape1.BrushColour(), Tile({1000, 800}));
}

}  // namespace
}  // namespace huewick::testing
