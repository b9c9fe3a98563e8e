#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fixture.h"
#include "state_files.h"

namespace huewick::testing {
namespace {

// Types `text` into a code box and presses Enter there.
std::array<int, 3> BackgroundBars(TForm1& f) {
    return {f.ScrollBar1.Position(), f.ScrollBar2.Position(), f.ScrollBar3.Position()};
}

std::array<int, 3> ForegroundBars(TForm1& f) {
    return {f.ScrollBar4.Position(), f.ScrollBar5.Position(), f.ScrollBar6.Position()};
}

using TypedColourTest = ProgramTest;

TEST_F(TypedColourTest, EnterOnANameMakesItTheBackgroundAndEveryDisplayFollows) {
    TForm1& f = main();
    TypeAndEnter(f, f.Edit1, "rebeccapurple");
    EXPECT_EQ(BackgroundBars(f), (std::array{0x66, 0x33, 0x99}));
    EXPECT_EQ(f.Label7.Caption(), "102");
    EXPECT_EQ(f.Label8.Caption(), "51");
    EXPECT_EQ(f.Label9.Caption(), "153");
    EXPECT_EQ(f.BG11.BrushColour(), tk::Rgb(0x66, 0x33, 0x99));
    EXPECT_EQ(f.Memo1.Colour(), tk::Rgb(0x66, 0x33, 0x99));
    EXPECT_EQ(f.Edit1.Text(), "#663399");
    EXPECT_EQ(f.Edit1.Hint(), "");
    EXPECT_EQ(tk::HeadlessBackend::Render(f).Pixel(326 + 9, 30 + 9), tk::Rgb(0x66, 0x33, 0x99));
    // The foreground is as it was.
    EXPECT_EQ(f.FG11.BrushColour(), tk::kWhite);
    EXPECT_EQ(f.Edit2.Text(), "#FFFFFF");
}

TEST_F(TypedColourTest, EachSyntaxTypedInTheForegroundBoxBecomesTheForeground) {
    struct Case {
        const char* typed;
        const char* code;
    };
    const Case cases[] = {
        {"#abc", "#AABBCC"},
        {"#11223344", "#112233"},
        {"rgb(255 0 0 / 50%)", "#FF0000"},
        {"rgba(0, 128, 255, 0.5)", "#0080FF"},
        {"hsl(120 100% 25%)", "#008000"},
        {"hwb(0 0% 0%)", "#FF0000"},
        {"lab(100% 0 0)", "#FFFFFF"},
        {"oklch(0 0 0)", "#000000"},
        {"  Teal  ", "#008080"},
        // The box upper-cases what is typed: the literals still read.
        {"0x00993366", "#663399"},
        {"0xff102030", "#102030"},
    };
    TForm1& f = main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndEnter(f, f.Edit2, c.typed);
        // The foreground box's colour is the one being edited now; its bars show it.
        EXPECT_TRUE(f.SpeedButton7.Down());
        EXPECT_TRUE(f.ScrollBar4.Visible());
        EXPECT_EQ(f.Edit2.Text(), c.code);
        EXPECT_EQ(ColourCode(f.ScrollBar4.Position(), f.ScrollBar5.Position(), f.ScrollBar6.Position()),
                  c.code);
        EXPECT_EQ(f.Memo1.GetFont().colour, f.FG11.BrushColour());
        EXPECT_EQ(f.Edit1.Text(), "#000000");
    }
}

TEST_F(TypedColourTest, TheBackgroundBoxTakesItsColourWhileTheForegroundIsBeingEdited) {
    TForm1& f = main();
    Click(f.SpeedButton7);
    TypeAndEnter(f, f.Edit1, "#102030");
    EXPECT_TRUE(f.SpeedButton6.Down());
    EXPECT_EQ(BackgroundBars(f), (std::array{0x10, 0x20, 0x30}));
    EXPECT_EQ(ForegroundBars(f), (std::array{255, 255, 255}));
    EXPECT_EQ(f.Memo1.Colour(), tk::Rgb(0x10, 0x20, 0x30));
}

TEST_F(TypedColourTest, TheSameColourWrittenAnotherWayShowsItsCodeAgain) {
    TForm1& f = main();
    TypeAndEnter(f, f.Edit1, "black");
    EXPECT_EQ(f.Edit1.Text(), "#000000");
}

TEST_F(TypedColourTest, ABadTextStaysAsTypedChangesNothingAndTheHintSaysWhy) {
    TForm1& f = main();
    TypeAndEnter(f, f.Edit1, "#12");
    EXPECT_EQ(f.Edit1.Text(), "#12");
    // What the pointer over the box shows.
    EXPECT_EQ(tk::HintAt(f.Edit1, {5, 5}), "not a colour: expected 3, 4, 6 or 8 hex digits");
    EXPECT_EQ(BackgroundBars(f), (std::array{0, 0, 0}));
    EXPECT_EQ(f.BG11.BrushColour(), tk::kBlack);

    TypeAndEnter(f, f.Edit1, "NOSUCHCOLOUR");
    EXPECT_EQ(f.Edit1.Hint(), "not a colour: unknown colour name 'nosuchcolour'");

    // A good colour afterwards leaves no stale reason behind.
    TypeAndEnter(f, f.Edit1, "navy");
    EXPECT_EQ(f.Edit1.Text(), "#000080");
    EXPECT_EQ(f.Edit1.Hint(), "");
}

TEST_F(TypedColourTest, AnOutOfGamutColourIsMappedAndTheHintSaysSo) {
    TForm1& f = main();
    TypeAndEnter(f, f.Edit1, "oklch(70% 0.4 150)");
    const std::array<int, 3> bars = BackgroundBars(f);
    EXPECT_EQ(f.Edit1.Text(), ColourCode(bars[0], bars[1], bars[2]));
    // A strong green, brought inside: no channel clipped to nothing but red.
    EXPECT_GT(bars[1], bars[0]);
    EXPECT_GT(bars[1], bars[2]);
    EXPECT_NE(f.Edit1.Hint().find("outside sRGB"), std::string::npos);
    // Moving a bar later gives the box back its plain code and no hint.
    f.ScrollBar1.SetPosition(bars[0] + 1);
    EXPECT_EQ(f.Edit1.Hint(), "");
}

TEST_F(TypedColourTest, TheBoxIsReadOnlyOnEnter) {
    TForm1& f = main();
    f.Edit1.SetFocus();
    tk::EditTyped(f.Edit1, "red");
    tk::KeyDown(f, tk::vk::Tab, {});
    EXPECT_EQ(BackgroundBars(f), (std::array{0, 0, 0}));
    EXPECT_EQ(f.Edit1.Text(), "RED");
    // Another key in the box is no Enter.
    f.Edit1.SetFocus();
    tk::KeyDown(f, tk::vk::Space, {});
    EXPECT_EQ(BackgroundBars(f), (std::array{0, 0, 0}));
}

}  // namespace
}  // namespace huewick::testing
