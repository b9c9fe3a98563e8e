#include <gtest/gtest.h>

#include "fixture.h"

namespace huewick::testing {
namespace {

using tk::MouseButton;

class PaletteTest : public ProgramTest {
protected:
    PaletteTest() { Click(main().SpeedButton2); }  // the expanded window shows the palette

    void Hover(int x, int y) { Move(main().Image4, {x, y}); }
    void PressPalette(int x, int y, MouseButton b = MouseButton::Left) {
        Press(main().Image4, {x, y}, b);
        Release(main().Image4, {x, y}, b);
    }
};

TEST_F(PaletteTest, HoverShowsTheCellCodeAndKeepsItOffTheGrid) {
    TForm1& f = main();
    struct Case {
        int x, y;
        const char* label;
    };
    for (const Case c : {Case{10, 10, "#000000"}, Case{11, 5, "#000033"}, Case{360, 60, "#FFFFFF"},
                         Case{0, 30, "#FFFFFF"}, Case{200, 0, "#FFFFFF"}, Case{55, 25, "#6600FF"}}) {
        Hover(c.x, c.y);
        EXPECT_EQ(f.edit3.Caption(), c.label) << c.x << "," << c.y;
    }
    EXPECT_EQ(tk::CursorAt(f.Panel4, CentreInParent(f.Image4)), 1);
}

TEST_F(PaletteTest, LeftPressSetsOnlyTheActiveColour) {
    TForm1& f = main();
    Hover(355, 25);  // column 35, row 2: #66FFFF
    PressPalette(355, 25);
    EXPECT_EQ(f.Edit1.Text(), "#66FFFF");
    EXPECT_EQ(f.ScrollBar1.Position(), 0x66);
    EXPECT_EQ(f.Edit2.Text(), "#FFFFFF");

    Click(f.SpeedButton7);
    Hover(125, 35);  // column 12 (green 2, blue 0), row 3: #996600
    PressPalette(125, 35);
    EXPECT_EQ(f.Edit2.Text(), "#996600");
    EXPECT_EQ(f.FG11.BrushColour(), tk::Rgb(0x99, 0x66, 0));
    EXPECT_EQ(f.Edit1.Text(), "#66FFFF");
    EXPECT_EQ(f.ScrollBar1.Position(), 0x66);
}

TEST_F(PaletteTest, BackgroundPressOnACellSetsItsChannels) {
    TForm1& f = main();
    Hover(225, 15);  // column 22 (green 3, blue 4), row 1: #3399CC
    ASSERT_EQ(f.edit3.Caption(), "#3399CC");
    PressPalette(225, 15);
    EXPECT_EQ(f.ScrollBar1.Position(), 51);
    EXPECT_EQ(f.ScrollBar2.Position(), 153);
    EXPECT_EQ(f.ScrollBar3.Position(), 204);
    EXPECT_EQ(f.ScrollBar4.Position(), 255);
}

TEST_F(PaletteTest, OtherButtonsAndAClearedLabelDoNothing) {
    TForm1& f = main();
    PressPalette(15, 15);  // before any hover the label holds no code
    EXPECT_EQ(f.Edit1.Text(), "#000000");
    Hover(355, 55);
    for (MouseButton b : {MouseButton::Right, MouseButton::Middle}) PressPalette(355, 55, b);
    EXPECT_EQ(f.Edit1.Text(), "#000000");
    Move(f.SpeedButton10, {3, 3});
    PressPalette(355, 55);
    EXPECT_EQ(f.Edit1.Text(), "#000000");
}

TEST_F(PaletteTest, PressOnTheCompactWindowsTopLineAppliesTheLastCode) {
    TForm1& f = main();
    Hover(205, 45);  // column 20 (green 3, blue 2), row 4: #CC9966
    const std::string code = f.edit3.Caption();
    Click(f.SpeedButton2);
    ASSERT_EQ(f.Height(), 75);
    PressPalette(100, 0);
    EXPECT_EQ(f.Edit1.Text(), code);
}

TEST_F(PaletteTest, EveryActivationRebuildsTheSameTable) {
    TForm1& f = main();
    Hover(215, 55);
    const std::string first = f.edit3.Caption();
    tk::Activated(f);
    app.SetActiveForm(nullptr);
    tk::Activated(f);
    Hover(215, 55);
    EXPECT_EQ(f.edit3.Caption(), first);
    EXPECT_EQ(first, "#FF9999");
}

TEST_F(PaletteTest, PictureShowsTheGridAndTheCellColours) {
    const tk::Bitmap& picture = main().Image4.Picture();
    ASSERT_EQ(picture.Width(), 361);
    ASSERT_EQ(picture.Height(), 61);
    for (int x = 0; x <= 360; x += 10) EXPECT_EQ(picture.Pixel(x, 33), tk::kBlack) << x;
    for (int y = 0; y <= 60; y += 10) EXPECT_EQ(picture.Pixel(33, y), tk::kBlack) << y;
    EXPECT_EQ(picture.Pixel(1, 1), tk::Rgb(0, 0, 0));
    EXPECT_EQ(picture.Pixel(359, 59), tk::kWhite);
    EXPECT_EQ(picture.Pixel(95, 25), tk::Rgb(0x66, 0x33, 0x99));  // column 9, row 2
}

}  // namespace
}  // namespace huewick::testing
