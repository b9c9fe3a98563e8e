/*
 * Checks the X key that exchanges background and foreground colours, by driving the main form
 * through focus changes and key presses and reading its controls back. One test presses X on a bar
 * for each chosen colour and compares code boxes, swatches, memo, bars and label with the codes
 * read beforehand. The other presses keys that must leave the two colours unexchanged, starting
 * from black on white.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fixture.h"

namespace huewick::testing {
namespace {

constexpr int kX = 'X';

using SwapColoursTest = ProgramTest;

TEST_F(SwapColoursTest, XOnABarSwapsTheColoursAndEveryDisplayFollows) {
    TForm1& f = main();
    f.ScrollBar1.SetPosition(0x12);
    f.ScrollBar2.SetPosition(0x34);
    f.ScrollBar3.SetPosition(0x56);
    // The passes build on each other: the first turns #123456 on #FFFFFF around, and the second,
    // with the foreground chosen, turns it back.
    for (const bool foreground : {false, true}) {
        SCOPED_TRACE(foreground ? "foreground chosen" : "background chosen");
        if (foreground) Click(f.SpeedButton7);
        // Both codes are read before the key press, since afterwards the boxes hold the exchanged
        // values.
        const std::string bg = f.Edit1.Text();
        const std::string fg = f.Edit2.Text();
        tk::ScrollBar& bar = foreground ? f.ScrollBar5 : f.ScrollBar2;
        bar.SetFocus();
        tk::KeyDown(f, kX, {});
        EXPECT_EQ(f.Edit1.Text(), fg);
        EXPECT_EQ(f.Edit2.Text(), bg);
        const Channels newBg = ReadColourCode(fg);
        const Channels newFg = ReadColourCode(bg);
        EXPECT_EQ(f.BG11.BrushColour(), tk::Rgb(newBg.red, newBg.green, newBg.blue));
        EXPECT_EQ(f.FG11.BrushColour(), tk::Rgb(newFg.red, newFg.green, newFg.blue));
        EXPECT_EQ(f.Memo1.Colour(), f.BG11.BrushColour());
        EXPECT_EQ(f.Memo1.GetFont().colour, f.FG11.BrushColour());
        EXPECT_EQ((std::array{f.ScrollBar1.Position(), f.ScrollBar2.Position(), f.ScrollBar3.Position()}),
                  (std::array{newBg.red, newBg.green, newBg.blue}));
        EXPECT_EQ((std::array{f.ScrollBar4.Position(), f.ScrollBar5.Position(), f.ScrollBar6.Position()}),
                  (std::array{newFg.red, newFg.green, newFg.blue}));
        // The colour being edited stays chosen, its values shown.
        EXPECT_EQ(f.SpeedButton7.Down(), foreground);
        // The label follows the chosen side, so it reads 255 in both passes: white has just moved
        // to that side each time.
        const Channels shown = foreground ? newFg : newBg;
        EXPECT_EQ(f.Label7.Caption(), std::to_string(shown.red));
        EXPECT_EQ(f.ActiveControl(), &bar);
    }
    EXPECT_NE(f.Memo1.Hint().find("Contrast"), std::string::npos);
    // Swapping is no pick: the recent colours stay empty.
    EXPECT_EQ(Captions(MenuEntry(f.BgCodeMenu.Menu, {"Recent colours"})),
              (std::vector<std::string>{"(none)"}));
}

TEST_F(SwapColoursTest, XInATextBoxOrWithCtrlSwapsNothing) {
    TForm1& f = main();
    for (tk::WinControl* box : std::initializer_list<tk::WinControl*>{&f.Edit1, &f.Edit2, &f.Memo1}) {
        box->SetFocus();
        tk::KeyDown(f, kX, {});
    }
    f.ScrollBar1.SetFocus();
    // Focus is on a bar here, so only the Ctrl state keeps X from swapping.
    tk::KeyDown(f, kX, tk::Shift::Ctrl);
    EXPECT_EQ(f.Edit1.Text(), "#000000");
    EXPECT_EQ(f.Edit2.Text(), "#FFFFFF");
    // Another key on a bar does what a bar does, and no more.
    tk::KeyDown(f, tk::vk::Right, {});
    // The bar steps from 0 to 1, which changes the background alone.
    EXPECT_EQ(f.ScrollBar1.Position(), 1);
    EXPECT_EQ(f.Edit2.Text(), "#FFFFFF");
}

}  // namespace
}  // namespace huewick::testing
