#include <gtest/gtest.h>

#include "fixture.h"
#include "toolkit/drawing/bitmap.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;
using tk::MouseButton;
using tk::Shift;

// The visible scroll-bar set's positions, as the user reads them.
std::array<int, 3> Bars(TForm1& f, bool background) {
    if (background) return {f.ScrollBar1.Position(), f.ScrollBar2.Position(), f.ScrollBar3.Position()};
    return {f.ScrollBar4.Position(), f.ScrollBar5.Position(), f.ScrollBar6.Position()};
}

std::array<std::string, 3> ValueLabels(TForm1& f) {
    return {f.Label7.Caption(), f.Label8.Caption(), f.Label9.Caption()};
}

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, FirstScreenIsTheCompactWindowInBackgroundMode) {
    TForm1& f = main();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Borderless());
    EXPECT_TRUE(f.StayOnTop());
    EXPECT_FALSE(f.BorderIcons());
    EXPECT_EQ(f.BoundsRect(), tk::Rect::FromBounds((1920 - 456) / 2, (1080 - 75) / 2, 456, 75));
    EXPECT_EQ(backend.title, "Huewick");

    EXPECT_TRUE(f.SpeedButton6.Down());
    EXPECT_FALSE(f.SpeedButton7.Down());
    for (tk::ScrollBar* bar : {&f.ScrollBar1, &f.ScrollBar2, &f.ScrollBar3}) EXPECT_TRUE(bar->Visible());
    for (tk::ScrollBar* bar : {&f.ScrollBar4, &f.ScrollBar5, &f.ScrollBar6}) EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(Bars(f, true), (std::array{0, 0, 0}));
    EXPECT_EQ(Bars(f, false), (std::array{255, 255, 255}));
    EXPECT_EQ(ValueLabels(f), (std::array<std::string, 3>{"0", "0", "0"}));

    EXPECT_EQ(f.BG11.BrushColour(), tk::kBlack);
    EXPECT_EQ(f.Edit1.Text(), "#000000");
    EXPECT_EQ(f.FG11.BrushColour(), tk::kWhite);
    EXPECT_EQ(f.Edit2.Text(), "#FFFFFF");
    EXPECT_EQ(f.Memo1.Text(), "Test text");
    EXPECT_EQ(f.Memo1.Colour(), tk::kBlack);
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::kWhite);
    EXPECT_TRUE(f.Memo1.GetFont().bold);
    EXPECT_EQ(f.Memo1.Height(), 154);
    EXPECT_FALSE(f.Timer1.Enabled());

    // Only the main window is on screen.
    for (const auto& form : app.Forms()) EXPECT_EQ(form->Visible(), form.get() == &f);

    // The swatches as drawn: a black outline around black and white interiors.
    const tk::Bitmap shot = HeadlessBackend::Render(f);
    EXPECT_EQ(shot.Pixel(326 + 9, 30 + 9), tk::kBlack);
    EXPECT_EQ(shot.Pixel(326 + 9, 50 + 9), tk::kWhite);
    EXPECT_EQ(shot.Pixel(326, 50), tk::kBlack);
}

TEST_F(MainWindowTest, ForegroundModeShowsTheForegroundBarsAndChangesNothingElse) {
    TForm1& f = main();
    Click(f.SpeedButton7);
    EXPECT_TRUE(f.SpeedButton7.Down());
    EXPECT_FALSE(f.SpeedButton6.Down());
    EXPECT_TRUE(f.ScrollBar4.Visible());
    EXPECT_FALSE(f.ScrollBar1.Visible());
    EXPECT_EQ(ValueLabels(f), (std::array<std::string, 3>{"255", "255", "255"}));
    EXPECT_EQ(f.BG11.BrushColour(), tk::kBlack);
    EXPECT_EQ(f.FG11.BrushColour(), tk::kWhite);
    EXPECT_EQ(f.Edit1.Text(), "#000000");
    EXPECT_EQ(f.Edit2.Text(), "#FFFFFF");
    EXPECT_EQ(f.Memo1.Colour(), tk::kBlack);
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::kWhite);
}

TEST_F(MainWindowTest, MovingARedBarInForegroundModeTurnsTheTextCyan) {
    TForm1& f = main();
    Click(f.SpeedButton7);
    tk::ScrollBarMoved(f.ScrollBar4, 0);
    EXPECT_EQ(f.Label7.Caption(), "0");
    EXPECT_EQ(f.FG11.BrushColour(), tk::Rgb(0, 255, 255));
    EXPECT_EQ(f.Edit2.Text(), "#00FFFF");
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::Rgb(0, 255, 255));
    EXPECT_EQ(f.Memo1.Colour(), tk::kBlack);
    EXPECT_EQ(f.BG11.BrushColour(), tk::kBlack);
    EXPECT_EQ(Bars(f, true), (std::array{0, 0, 0}));
}

TEST_F(MainWindowTest, SwitchingBackRestoresTheBackgroundBarsAndLabels) {
    TForm1& f = main();
    f.SetActiveColour(5, 60, 200);
    Click(f.SpeedButton7);
    tk::ScrollBarMoved(f.ScrollBar5, 10);
    Click(f.SpeedButton6);
    EXPECT_EQ(Bars(f, true), (std::array{5, 60, 200}));
    EXPECT_EQ(ValueLabels(f), (std::array<std::string, 3>{"5", "60", "200"}));
    EXPECT_EQ(f.Edit1.Text(), "#053CC8");
    EXPECT_EQ(f.Edit2.Text(), "#FF0AFF");
    EXPECT_EQ(f.Memo1.Colour(), tk::Rgb(5, 60, 200));
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::Rgb(255, 10, 255));
}

TEST_F(MainWindowTest, SetActiveColourRefreshesOncePerChangedChannel) {
    TForm1& f = main();
    f.SetActiveColour(10, 20, 30);
    struct Case {
        int r, g, b;
        int refreshes;
    };
    for (const Case c : {Case{10, 20, 30, 0}, Case{10, 99, 30, 1}, Case{1, 2, 3, 3}}) {
        const int before = HeadlessBackend::ChangeCount(f.Edit1, tk::Aspect::Text);
        f.SetActiveColour(c.r, c.g, c.b);
        EXPECT_EQ(HeadlessBackend::ChangeCount(f.Edit1, tk::Aspect::Text) - before, c.refreshes)
            << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(f.Edit1.Text(), ColourCode(c.r, c.g, c.b));
    }
}

TEST_F(MainWindowTest, SetActiveColourInForegroundModeLeavesTheBackgroundAlone) {
    TForm1& f = main();
    Click(f.SpeedButton7);
    f.SetActiveColour(0x33, 0x99, 0xCC);
    EXPECT_EQ(Bars(f, false), (std::array{0x33, 0x99, 0xCC}));
    EXPECT_EQ(Bars(f, true), (std::array{0, 0, 0}));
    EXPECT_EQ(f.Edit2.Text(), "#3399CC");
    EXPECT_EQ(f.Edit1.Text(), "#000000");
}

TEST_F(MainWindowTest, ValueLabelsHaveNoLeadingZeros) {
    TForm1& f = main();
    f.SetActiveColour(5, 50, 0);
    EXPECT_EQ(ValueLabels(f), (std::array<std::string, 3>{"5", "50", "0"}));
}

TEST_F(MainWindowTest, EverySwatchPressCopiesItsCode) {
    TForm1& f = main();
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        backend.clipboard.clear();
        Press(f.BG11, {5, 5}, button);
        EXPECT_EQ(backend.clipboard, "#000000");
        Release(f.BG11, {5, 5}, button);
        Press(f.FG11, {5, 5}, button);
        EXPECT_EQ(backend.clipboard, "#FFFFFF");
        Release(f.FG11, {5, 5}, button);
    }
    Click(f.SpeedButton7);
    f.SetActiveColour(1, 2, 3);
    Click(f.FG11);
    EXPECT_EQ(backend.clipboard, "#010203");
}

TEST_F(MainWindowTest, TypedCodeIsShownUpperCaseCopiedAndThenOverwritten) {
    TForm1& f = main();
    tk::EditTyped(f.Edit1, "#abc");
    EXPECT_EQ(f.Edit1.Text(), "#ABC");
    Click(f.BG11);
    EXPECT_EQ(backend.clipboard, "#ABC");
    EXPECT_EQ(f.Edit1.SelectedText(), "#ABC");

    Click(f.SpeedButton6);  // the mode that is already on rewrites its code
    EXPECT_TRUE(f.SpeedButton6.Down());
    EXPECT_EQ(f.Edit1.Text(), "#000000");

    tk::EditTyped(f.Edit1, "hello");
    f.SetActiveColour(0, 0, 1);
    EXPECT_EQ(f.Edit1.Text(), "#000001");
}

struct FontCase {
    const char* name;
    MouseButton button;
    tk::ShiftState shift;
    bool opens;
};

class MemoFontTest : public ProgramTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(MemoFontTest, CtrlLeftPressOpensTheFontDialog) {
    const FontCase c = GetParam();
    Press(main().Memo1, {10, 10}, c.button, c.shift);
    EXPECT_EQ(backend.fontDialogRuns, c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, MemoFontTest,
    ::testing::Values(FontCase{"CtrlLeft", MouseButton::Left, Shift::Ctrl, true},
                      FontCase{"CtrlShiftLeft", MouseButton::Left, Shift::Ctrl | Shift::Shift, true},
                      FontCase{"CtrlAltLeft", MouseButton::Left, Shift::Ctrl | Shift::Alt, true},
                      FontCase{"PlainLeft", MouseButton::Left, {}, false},
                      FontCase{"ShiftLeft", MouseButton::Left, Shift::Shift, false},
                      FontCase{"CtrlRight", MouseButton::Right, Shift::Ctrl, false},
                      FontCase{"CtrlMiddle", MouseButton::Middle, Shift::Ctrl, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ConfirmedFontChangesFaceSizeAndStyleButNotColour) {
    TForm1& f = main();
    std::vector<tk::Font> starts;
    backend.fontDialog = [&](const tk::Font& start) -> std::optional<tk::Font> {
        starts.push_back(start);
        tk::Font chosen;
        chosen.name = "Courier New";
        chosen.height = 20;
        chosen.italic = true;
        chosen.underline = true;
        chosen.colour = tk::Rgb(255, 0, 0);
        return chosen;
    };
    Press(f.Memo1, {5, 5}, MouseButton::Left, Shift::Ctrl);
    const tk::Font& font = f.Memo1.GetFont();
    EXPECT_EQ(font.name, "Courier New");
    EXPECT_EQ(font.height, 20);
    EXPECT_FALSE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_TRUE(font.underline);
    EXPECT_FALSE(font.strikeOut);
    EXPECT_EQ(font.colour, tk::kWhite);

    // The dialog opens with its own font: the initial one, then the last confirmed choice.
    Press(f.Memo1, {5, 5}, MouseButton::Left, Shift::Ctrl);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].name, "MS Sans Serif");
    EXPECT_EQ(starts[0].height, 11);
    EXPECT_FALSE(starts[0].bold);
    EXPECT_EQ(starts[1].name, "Courier New");
}

TEST_F(MainWindowTest, CancelledFontDialogChangesNothing) {
    TForm1& f = main();
    const tk::Font before = f.Memo1.GetFont();
    backend.fontDialog = [](const tk::Font&) { return std::optional<tk::Font>(); };
    Press(f.Memo1, {5, 5}, MouseButton::Left, Shift::Ctrl);
    EXPECT_EQ(backend.fontDialogRuns, 1);
    EXPECT_EQ(f.Memo1.GetFont(), before);
}

TEST_F(MainWindowTest, HeightToggleFromEverySize) {
    TForm1& f = main();
    struct Case {
        int height, expected;
    };
    for (const Case c : {Case{75, 152}, Case{152, 75}, Case{100, 75}, Case{74, 75}}) {
        f.SetHeight(c.height);
        const int top = f.Top();
        Click(f.SpeedButton2);
        EXPECT_EQ(f.Height(), c.expected) << "from " << c.height;
        EXPECT_EQ(f.Top(), top);
    }
}

TEST_F(MainWindowTest, WidthToggleSwitchesTheMagnifierWithTheWidth) {
    TForm1& f = main();
    struct Case {
        int width;
        bool timerBefore;
        int expected;
        bool timerAfter;
    };
    for (const Case c :
         {Case{456, false, 550, true}, Case{550, true, 456, false}, Case{500, false, 456, false},
          Case{456, true, 550, true}, Case{550, false, 456, false}}) {
        f.SetWidth(c.width);
        f.Timer1.SetEnabled(c.timerBefore);
        const int left = f.Left();
        Click(f.SpeedButton1);
        EXPECT_EQ(f.Width(), c.expected) << "from " << c.width;
        EXPECT_EQ(f.Timer1.Enabled(), c.timerAfter) << "from " << c.width;
        EXPECT_EQ(f.Left(), left);
    }
}

TEST_F(MainWindowTest, DraggingTheMoveHandleMovesTheWindowByThePointerTravel) {
    TForm1& f = main();
    const tk::Point start{f.Left(), f.Top()};
    Press(f.SpeedButton10, {5, 6}, MouseButton::Left, Shift::Shift);
    Move(f.SpeedButton10, {12, 2});    // +7, -4
    Move(f.SpeedButton10, {-20, 40});  // -25, +34 (outside the handle: capture keeps it)
    Release(f.SpeedButton10, {-20, 40});
    EXPECT_EQ(f.Left(), start.x + 7 - 25);
    EXPECT_EQ(f.Top(), start.y - 4 + 34);
    Move(f.SpeedButton10, {15, 15});
    EXPECT_EQ(f.Left(), start.x + 7 - 25);
}

TEST_F(MainWindowTest, RightPressStartsNoDragAndRightReleaseEndsOne) {
    TForm1& f = main();
    const int left = f.Left();
    Press(f.SpeedButton10, {5, 5}, MouseButton::Right);
    Move(f.SpeedButton10, {9, 5});
    EXPECT_EQ(f.Left(), left);
    Release(f.SpeedButton10, {9, 5}, MouseButton::Right);

    Press(f.SpeedButton10, {5, 5});
    Move(f.SpeedButton10, {8, 5});
    EXPECT_EQ(f.Left(), left + 3);
    Release(f.SpeedButton10, {8, 5}, MouseButton::Right);
    Move(f.SpeedButton10, {15, 5});
    EXPECT_EQ(f.Left(), left + 3);
}

TEST_F(MainWindowTest, HoveringTheMoveHandleClearsThePaletteLabelWithoutMoving) {
    TForm1& f = main();
    Click(f.SpeedButton2);
    Move(f.Image4, {15, 5});
    EXPECT_EQ(f.edit3.Caption(), "#000033");
    const tk::Rect bounds = f.BoundsRect();
    Move(f.SpeedButton10, {4, 4});
    EXPECT_EQ(f.edit3.Caption(), "");
    EXPECT_EQ(f.BoundsRect(), bounds);
}

TEST_F(MainWindowTest, ClickInAToolbarOverlapGoesToTheHigherNumberedButton) {
    TForm1& f = main();
    // x 357..359 belongs to SpeedButton1 and SpeedButton2: the height toggle wins.
    tk::MouseDown(f.Panel4, MouseButton::Left, {}, {358, 10});
    tk::MouseUp(f.Panel4, MouseButton::Left, {}, {358, 10});
    EXPECT_EQ(f.Height(), 152);
    EXPECT_EQ(f.Width(), 456);
    // x 434..435 belongs to Exit and the move handle: the handle wins, nothing exits.
    tk::MouseDown(f.Panel4, MouseButton::Left, {}, {435, 10});
    tk::MouseUp(f.Panel4, MouseButton::Left, {}, {435, 10});
    EXPECT_FALSE(backend.exitCode.has_value());
}

TEST_F(MainWindowTest, ExitEndsTheProcessWithStatusOne) {
    Click(main().SpeedButton9);
    EXPECT_EQ(backend.exitCode, 1);
    EXPECT_FALSE(backend.quitRequested);
}

TEST_F(MainWindowTest, CloseRequestOnlyHidesTheWindowAndTheMagnifierKeepsTicking) {
    TForm1& f = main();
    Click(f.SpeedButton1);
    tk::CloseRequested(f);
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(backend.quitRequested);
    EXPECT_FALSE(backend.exitCode.has_value());
    EXPECT_TRUE(f.Timer1.Enabled());
    ASSERT_EQ(backend.RunningTimers().size(), 1u);
}

TEST_F(MainWindowTest, CursorsAndHintsUnderThePointer) {
    TForm1& f = main();
    for (tk::Control* c :
         std::initializer_list<tk::Control*>{&f.SpeedButton1, &f.SpeedButton6, &f.SpeedButton10})
        EXPECT_EQ(tk::CursorAt(f.Panel4, CentreInParent(*c)), 2);
    EXPECT_EQ(tk::CursorAt(f.ScrollBar1, {5, 5}), 2);

    EXPECT_NE(tk::CursorAt(f.Panel4, CentreInParent(f.BG11)), 1);
    Move(f.BG11, {4, 4});
    Move(f.FG11, {4, 4});
    EXPECT_EQ(tk::CursorAt(f.Panel4, CentreInParent(f.BG11)), 1);
    EXPECT_EQ(tk::CursorAt(f.Panel4, CentreInParent(f.FG11)), 1);

    EXPECT_EQ(tk::HintAt(f.Panel4, CentreInParent(f.BG11)), "Copy RGB code of background");
    EXPECT_EQ(tk::HintAt(f.Panel4, CentreInParent(f.FG11)), "Copy RGB code of foreground ");
    EXPECT_EQ(tk::HintAt(f.Panel4, CentreInParent(f.SpeedButton3)), "Get color from screen");
    EXPECT_EQ(tk::HintAt(f.ScrollBar1, {5, 5}), "");
}

}  // namespace
}  // namespace huewick::testing
