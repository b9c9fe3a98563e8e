#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "info/info_window.h"
#include "picker/picker_window.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/drawing/bitmap.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;

constexpr int kPipette = 1;
constexpr int kHand = 2;

using StartupTest = ProgramTest;

TEST_F(StartupTest, FiveWindowsInTheirFixedOrderAndOnlyTheMainOneShows) {
    const std::vector<tk::Form*> expected{Form1, Form2, Horizontalni, vertikalni, Form3};
    ASSERT_EQ(app.Forms().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(expected[i], nullptr) << i;
        EXPECT_EQ(app.Forms()[i].get(), expected[i]) << "window " << i;
    }
    EXPECT_EQ(app.MainForm(), Form1);
    for (const auto& form : app.Forms()) EXPECT_EQ(form->Visible(), form.get() == Form1);
    EXPECT_EQ(app.ActiveForm(), Form1);
    EXPECT_FALSE(backend.exitCode.has_value());
}

TEST_F(StartupTest, TheCursorTableHoldsThePipetteAndTheHandFromTheirResources) {
    EXPECT_EQ(main().PipetteCursor, kPipette);
    EXPECT_EQ(main().SpeedButton6.Cursor(), kHand);
    struct Case {
        int number;
        const char* resource;
    };
    for (const Case c : {Case{kPipette, "PIPE"}, Case{kHand, "HAND"}}) {
        const tk::CursorShape* shown = app.GetScreen().Cursor(c.number);
        ASSERT_NE(shown, nullptr) << c.resource;
        const tk::CursorHandle loaded = app.LoadCursor(c.resource);
        ASSERT_NE(loaded, nullptr) << c.resource;
        EXPECT_EQ(shown->picture.pixels, loaded->picture.pixels) << c.resource;
        EXPECT_EQ(shown->picture.hotSpot, loaded->picture.hotSpot) << c.resource;
    }
}

// The summary of who shows the hand: the main window's own controls, and the controls of the other
// windows that copy it from SpeedButton6 while they are created.
TEST_F(StartupTest, TheHandShowsOnEveryControlThatCarriesIt) {
    TForm1& f = main();
    struct Case {
        const char* name;
        tk::Control* control;
    };
    const std::array cases{
        Case{"SpeedButton1", &f.SpeedButton1},
        Case{"SpeedButton2", &f.SpeedButton2},
        Case{"SpeedButton3", &f.SpeedButton3},
        Case{"SpeedButton4", &f.SpeedButton4},
        Case{"SpeedButton5", &f.SpeedButton5},
        Case{"SpeedButton6", &f.SpeedButton6},
        Case{"SpeedButton7", &f.SpeedButton7},
        Case{"SpeedButton8", &f.SpeedButton8},
        Case{"SpeedButton9", &f.SpeedButton9},
        Case{"SpeedButton10", &f.SpeedButton10},
        Case{"ScrollBar1", &f.ScrollBar1},
        Case{"ScrollBar2", &f.ScrollBar2},
        Case{"ScrollBar3", &f.ScrollBar3},
        Case{"ScrollBar4", &f.ScrollBar4},
        Case{"ScrollBar5", &f.ScrollBar5},
        Case{"ScrollBar6", &f.ScrollBar6},
        Case{"Horizontalni.Image1", &Horizontalni->Image1},
        Case{"Horizontalni.Image2", &Horizontalni->Image2},
        Case{"vertikalni.Image1", &vertikalni->Image1},
        Case{"vertikalni.Image2", &vertikalni->Image2},
        Case{"Form3.SpeedButton1", &Form3->SpeedButton1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.control->Cursor(), kHand) << c.name;
    // What the pointer shows over a visible bar, where no graphic control covers it.
    EXPECT_EQ(tk::CursorAt(f.ScrollBar1, {f.ScrollBar1.Width() / 2, f.ScrollBar1.Height() / 2}), kHand);
    // The swatches take the pipette on their first move, not at start-up.
    EXPECT_NE(f.BG11.Cursor(), kPipette);
    Move(f.BG11, {5, 5});
    EXPECT_EQ(f.BG11.Cursor(), kPipette);
}

// The other windows take whatever SpeedButton6 carries when they are created, which is why the main
// window comes first: built by hand here with the main window's hand changed in between.
TEST(StartupOrderTest, LaterWindowsCopyTheCursorOfTheMainWindowsSpeedButton6) {
    constexpr int kChangedHand = 7;
    tk::HeadlessBackend backend;
    tk::Application app(backend, &resources::Find);
    app.CreateForm(Form1);
    Form1->SpeedButton6.SetCursor(kChangedHand);
    app.CreateForm(Form2);
    app.CreateForm(Horizontalni);
    app.CreateForm(vertikalni);
    app.CreateForm(Form3);
    for (tk::Control* copied :
         std::initializer_list<tk::Control*>{&Horizontalni->Image1, &Horizontalni->Image2,
                                             &vertikalni->Image1, &vertikalni->Image2, &Form3->SpeedButton1})
        EXPECT_EQ(copied->Cursor(), kChangedHand);
    EXPECT_EQ(Form1->SpeedButton5.Cursor(), kHand);
}

// The program shows the main window, drawn, before it makes the hidden windows, and all five
// exist, only the main one shown and active, before its message loop takes any input.
TEST(StartupOrderTest, TheMainWindowIsDrawnFirstAndAllFiveExistBeforeTheMessageLoop) {
    tk::HeadlessBackend backend;
    std::vector<std::size_t> formsWhenDrawn;
    std::vector<std::size_t> formsWhenLooping;
    const auto shownForms = [] {
        std::size_t shown = 0;
        for (const auto& form : tk::App().Forms()) shown += form->Visible() ? 1 : 0;
        return shown;
    };
    backend.onDrawShown = [&] {
        formsWhenDrawn = {tk::App().Forms().size(), shownForms()};
        EXPECT_EQ(tk::App().MainForm(), Form1);
    };
    backend.onRunLoop = [&] {
        formsWhenLooping = {tk::App().Forms().size(), shownForms()};
        EXPECT_EQ(tk::App().ActiveForm(), Form1);
        EXPECT_TRUE(Form1->Visible());
        // Opened from the main window, the picker lies under it rather than being a window of its own.
        EXPECT_FALSE(Form2->SoleWindow());
    };
    EXPECT_EQ(RunProgram(backend), 0);
    EXPECT_EQ(formsWhenDrawn, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(formsWhenLooping, (std::vector<std::size_t>{5, 1}));
}

// --bg and --fg: the main window starts with them, set through its own buttons and bars, with the
// background chosen for editing as at every start.
TEST(StartupOptionsTest, StartColoursReachTheMainWindowThroughItsBars) {
    tk::HeadlessBackend backend;
    CommandLine options;
    options.background = Channels{0x66, 0x33, 0x99};
    options.foreground = Channels{0xFF, 0xCC, 0x00};
    bool looped = false;
    backend.onRunLoop = [&] {
        looped = true;
        TForm1& f = *Form1;
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.Edit1.Text(), "#663399");
        EXPECT_EQ(f.Edit2.Text(), "#FFCC00");
        EXPECT_EQ(f.BG11.BrushColour(), tk::Rgb(0x66, 0x33, 0x99));
        EXPECT_EQ(f.FG11.BrushColour(), tk::Rgb(0xFF, 0xCC, 0x00));
        EXPECT_TRUE(f.SpeedButton6.Down());
        EXPECT_FALSE(f.SpeedButton7.Down());
        EXPECT_TRUE(f.ScrollBar1.Visible());
        EXPECT_EQ((std::array{f.ScrollBar1.Position(), f.ScrollBar2.Position(), f.ScrollBar3.Position()}),
                  (std::array{0x66, 0x33, 0x99}));
        EXPECT_EQ(f.Label7.Caption(), "102");
    };
    EXPECT_EQ(RunProgram(backend, options), 0);
    EXPECT_TRUE(looped);
}

// --pick: only the picker shows, and its end ends the program with the colour printed, or none.
constexpr tk::Point kPickPixel{700, 500};

struct PickRun {
    std::optional<int> exitCode;
    std::string printed;
    std::string said;  // on standard error
    std::string clipboard;
};

// The program under `options` with --pick, a screen showing #3C8AD2 at kPickPixel, and `act` done to the
// picker in the message loop after checking that it alone shows; `refusal` makes the screen refuse snapshots.
PickRun RunPick(CommandLine options, const std::function<void(TForm2&)>& act, const char* refusal = nullptr) {
    options.mode = StartMode::Pick;
    tk::HeadlessBackend backend;
    backend.screen = tk::Bitmap(1920, 1080);
    backend.screen.SetPixel(kPickPixel.x, kPickPixel.y, tk::Rgb(0x3C, 0x8A, 0xD2));
    if (refusal) backend.snapshotRefusal = refusal;
    backend.onRunLoop = [&] {
        if (backend.exitCode) return;
        EXPECT_FALSE(Form1->Visible());
        EXPECT_TRUE(Form2->Visible());
        EXPECT_TRUE(Form2->Active());
        // No window of the program's beside it to stay active: the desktop gives the picker the keys.
        EXPECT_TRUE(Form2->SoleWindow());
        act(*Form2);
    };
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(backend, options), 0);
    PickRun run;
    run.printed = ::testing::internal::GetCapturedStdout();
    run.said = ::testing::internal::GetCapturedStderr();
    run.exitCode = backend.exitCode;
    run.clipboard = backend.clipboard;
    return run;
}

void PickAt(TForm2& picker, tk::Point p, tk::MouseButton button = tk::MouseButton::Left) {
    Move(picker.Image1, p);
    Press(picker.Image1, p, button);
}

TEST(PickModeTest, APickPrintsTheColourInTheFormatAskedAndEndsWithZero) {
    struct Case {
        ColourFormat format;
        bool newline;
        bool copy;
        std::string text;
    };
    const Case cases[] = {
        {ColourFormat::Hex, true, false, "#3C8AD2"},
        {ColourFormat::Rgb, false, true, "rgb(60 138 210)"},
        {ColourFormat::Name, true, true, "#3C8AD2"},  // no CSS name: hex
    };
    for (const Case& c : cases) {
        CommandLine options;
        options.format = c.format;
        options.newline = c.newline;
        options.copy = c.copy;
        const PickRun run = RunPick(options, [](TForm2& picker) { PickAt(picker, kPickPixel); });
        EXPECT_EQ(run.exitCode, 0) << c.text;
        EXPECT_EQ(run.printed, c.text + (c.newline ? "\n" : "")) << c.text;
        EXPECT_EQ(run.clipboard, c.copy ? c.text : "") << c.text;
        EXPECT_EQ(run.said, "") << c.text;
    }
}

TEST(PickModeTest, ACancelEndsWithTwoAndNoSnapshotWithOneAndNeitherPrintsOrCopies) {
    CommandLine options;
    options.copy = true;
    const PickRun cancelled =
        RunPick(options, [](TForm2& picker) { PickAt(picker, kPickPixel, tk::MouseButton::Right); });
    EXPECT_EQ(cancelled.exitCode, 2);
    EXPECT_EQ(cancelled.printed, "");
    EXPECT_EQ(cancelled.said, "");
    EXPECT_EQ(cancelled.clipboard, "");

    const PickRun refused = RunPick(options, {}, "the desktop refused a screenshot");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.printed, "");
    EXPECT_EQ(refused.said, "huewick: the desktop refused a screenshot; the picker cannot open\n");
    EXPECT_EQ(refused.clipboard, "");
}

// The typical event: a colour picked from the screen, from the toolbar button to the hidden picker.
class TypicalEventTest : public ProgramTest {
protected:
    static constexpr tk::Point kPixel{700, 500};
    static constexpr tk::ColourValue kPicked = tk::Rgb(0x3C, 0x8A, 0xD2);
    static constexpr tk::ColourValue kLater = tk::Rgb(0xE1, 0x07, 0x5F);
    static constexpr tk::Point kBgSwatchInside{326 + 9, 30 + 9};  // BG11, in the main window
    static constexpr tk::Point kTestTextGround{4, 60};            // Memo1, clear of its text

    TypicalEventTest() { backend.screen.SetPixel(kPixel.x, kPixel.y, kPicked); }

    TForm2& picker() { return *Form2; }
};

TEST_F(TypicalEventTest, APixelPickedFromTheScreenBecomesTheActiveColourEverywhere) {
    TForm1& f = main();
    const std::string fgCode = f.Edit2.Text();

    // 1-2: the toolbar shows the picker, whose activation covers the screen with a snapshot.
    Click(f.SpeedButton3);
    ASSERT_TRUE(picker().Visible());
    EXPECT_TRUE(picker().Active());
    EXPECT_EQ(picker().BoundsRect(), tk::Rect::FromBounds(0, 0, 1920, 1080));
    EXPECT_EQ(picker().Image1.Picture(), backend.screen);

    // 3: a move fills the swatch with the pixel under the pointer.
    Move(picker().Image1, kPixel);
    EXPECT_EQ(picker().Shape1.BrushColour(), kPicked);
    EXPECT_EQ(HeadlessBackend::Render(picker()).Pixel(20, 20), kPicked);

    // 4-6: a left click hands it to the background colour and hides the picker.
    Press(picker().Image1, kPixel);
    Release(picker().Image1, kPixel);
    EXPECT_EQ((std::array{f.ScrollBar1.Position(), f.ScrollBar2.Position(), f.ScrollBar3.Position()}),
              (std::array{0x3C, 0x8A, 0xD2}));
    EXPECT_EQ((std::array{f.Label7.Caption(), f.Label8.Caption(), f.Label9.Caption()}),
              (std::array<std::string, 3>{"60", "138", "210"}));
    EXPECT_EQ(f.BG11.BrushColour(), kPicked);
    EXPECT_EQ(f.Edit1.Text(), "#3C8AD2");
    EXPECT_EQ(f.Memo1.Colour(), kPicked);
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::kWhite);
    EXPECT_EQ(f.Edit2.Text(), fgCode);
    const tk::Bitmap shot = HeadlessBackend::Render(f);
    EXPECT_EQ(shot.Pixel(kBgSwatchInside.x, kBgSwatchInside.y), kPicked);
    EXPECT_EQ(shot.Pixel(kTestTextGround.x, kTestTextGround.y), kPicked);
    EXPECT_FALSE(picker().Visible());
    EXPECT_TRUE(f.Visible());

    // The code is what a swatch press copies.
    Click(f.BG11);
    EXPECT_EQ(backend.clipboard, "#3C8AD2");

    // A new snapshot is due: the next opening shows the screen as it is now.
    backend.screen.SetPixel(kPixel.x, kPixel.y, kLater);
    Click(f.SpeedButton3);
    ASSERT_TRUE(picker().Visible());
    EXPECT_EQ(picker().Image1.Picture().Pixel(kPixel.x, kPixel.y), kLater);
    EXPECT_EQ(picker().Shape1.BrushColour(), kPicked);  // the swatch keeps the last colour until a move
    Move(picker().Image1, kPixel);
    EXPECT_EQ(picker().Shape1.BrushColour(), kLater);
}

}  // namespace
}  // namespace huewick::testing
