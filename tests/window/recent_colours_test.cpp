/*
 * Checks the list of recent colours as a user meets it, by driving the main window's controls and
 * comparing the two code boxes' menus with the text of the history file. Both menus show one
 * shared list, newest first, so a pick made through one box must appear in the other's menu too.
 * Codes are compared as #RRGGBB in capitals, whatever form was typed. The two fixtures near the
 * end prepare the state folder before the program starts, since a saved list, or a folder that
 * refuses saving, has to be in place by then.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixture.h"
#include "picker/picker_window.h"
#include "state_files.h"

namespace huewick::testing {
namespace {

namespace fs = std::filesystem;

// An empty list yields the single placeholder "(none)", not an empty vector.
[[nodiscard]] std::vector<std::string> RecentIn(const tk::PopupMenu& menu) {
    return Captions(MenuEntry(menu, {"Recent colours"}));
}

using RecentColoursTest = ProgramTest;

TEST_F(RecentColoursTest, WithNoHistoryTheMenusOfferNothingAndNoFileIsWritten) {
    TForm1& f = main();
    for (const tk::PopupMenu* menu : {&f.BgCodeMenu.Menu, &f.FgCodeMenu.Menu}) {
        EXPECT_EQ(f.Edit1.ExtraMenu(), &f.BgCodeMenu.Menu);
        EXPECT_EQ(RecentIn(*menu), (std::vector<std::string>{"(none)"}));
        EXPECT_FALSE(MenuEntry(*menu, {"Recent colours", "(none)"})->Enabled());
        EXPECT_FALSE(MenuEntry(*menu, {"Recent colours", "(none)"})->Swatch());
        EXPECT_FALSE(MenuEntry(*menu, {"Clear recent colours"})->Enabled());
    }
    EXPECT_EQ(f.Edit2.ExtraMenu(), &f.FgCodeMenu.Menu);
    EXPECT_FALSE(fs::exists(HistoryFile()));
}

// Four picks leave three entries, since the second #663399 moves the old one forward instead of
// adding another.
TEST_F(RecentColoursTest, PicksTypedColoursAndSwatchCopiesGoFirstAndARepeatMovesThere) {
    TForm1& f = main();
    // The palette's first cell.
    Click(f.SpeedButton2);
    Move(f.Image4, {10, 10});
    Click(f.Image4);
    TypeAndEnter(f, f.Edit1, "rebeccapurple");
    // Three digits are doubled one by one, so #abc is stored as #AABBCC; the colour name above
    // becomes #663399.
    TypeAndEnter(f, f.Edit2, "#abc");
    // A press on the background swatch copies its code: #663399 comes first again.
    Press(f.BG11, {9, 9});
    Release(f.BG11, {9, 9});
    const std::vector<std::string> expected{"#663399", "#AABBCC", "#000000"};
    EXPECT_EQ(RecentIn(f.BgCodeMenu.Menu), expected);
    EXPECT_EQ(RecentIn(f.FgCodeMenu.Menu), expected);
    // Each entry shows its colour beside its code.
    EXPECT_EQ(MenuEntry(f.FgCodeMenu.Menu, {"Recent colours", "#663399"})->Swatch(),
              tk::Rgb(0x66, 0x33, 0x99));
    EXPECT_EQ(MenuEntry(f.BgCodeMenu.Menu, {"Recent colours", "#AABBCC"})->Swatch(),
              tk::Rgb(0xAA, 0xBB, 0xCC));
    EXPECT_TRUE(MenuEntry(f.BgCodeMenu.Menu, {"Clear recent colours"})->Enabled());
    // The file keeps the menu's order, one code a line, with a line break after the last too.
    EXPECT_EQ(FileText(HistoryFile()), "#663399\n#AABBCC\n#000000\n");
    // Moving a bar is no pick.
    f.ScrollBar4.SetPosition(1);
    EXPECT_EQ(RecentIn(f.BgCodeMenu.Menu), expected);
}

TEST_F(RecentColoursTest, APickOnTheScreenGoesFirst) {
    constexpr tk::Point kProbe{500, 400};
    // Painted before the picking starts, so the screen already shows #123456 whenever it is read.
    backend.screen.SetPixel(kProbe.x, kProbe.y, tk::Rgb(0x12, 0x34, 0x56));
    Click(main().SpeedButton3);
    Move(Form2->Image1, kProbe);
    Click(Form2->Image1);
    ASSERT_FALSE(Form2->Visible());
    EXPECT_EQ(RecentIn(main().BgCodeMenu.Menu).front(), "#123456");
}

TEST_F(RecentColoursTest, OnlyTheNewestTwentyAreKept) {
    TForm1& f = main();
    // The 25 codes differ, so none merely moves an older one. Numbers 0 to 4 drop off the end,
    // leaving 24 first and 5 last.
    for (int i = 0; i < 25; ++i) TypeAndEnter(f, f.Edit1, ColourCode(i, 0, 0));
    const std::vector<std::string> shown = RecentIn(f.BgCodeMenu.Menu);
    // The calls to front and back need a list that is not empty, so a wrong size ends the test
    // here.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.front(), ColourCode(24, 0, 0));
    EXPECT_EQ(shown.back(), ColourCode(5, 0, 0));
}

TEST_F(RecentColoursTest, ChoosingAnEntrySetsThatBoxsColour) {
    TForm1& f = main();
    // Entered first, this code stands second in the list, so choosing it below must visibly move
    // it.
    TypeAndEnter(f, f.Edit1, "#102030");
    TypeAndEnter(f, f.Edit1, "#405060");
    // From the foreground box's menu: the foreground takes it, the background stays.
    Choose(f.FgCodeMenu.Menu, {"Recent colours", "#102030"});
    EXPECT_TRUE(f.SpeedButton7.Down());
    EXPECT_EQ(f.Edit2.Text(), "#102030");
    EXPECT_EQ(f.FG11.BrushColour(), tk::Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(f.Edit1.Text(), "#405060");
    // The chosen one moved to the front of both menus.
    EXPECT_EQ(RecentIn(f.BgCodeMenu.Menu), (std::vector<std::string>{"#102030", "#405060"}));
    Choose(f.BgCodeMenu.Menu, {"Recent colours", "#405060"});
    EXPECT_TRUE(f.SpeedButton6.Down());
    EXPECT_EQ(f.BG11.BrushColour(), tk::Rgb(0x40, 0x50, 0x60));
}

TEST_F(RecentColoursTest, ClearingEmptiesBothMenusAndTheFile) {
    TForm1& f = main();
    TypeAndEnter(f, f.Edit1, "red");
    Choose(f.FgCodeMenu.Menu, {"Clear recent colours"});
    EXPECT_EQ(RecentIn(f.BgCodeMenu.Menu), (std::vector<std::string>{"(none)"}));
    EXPECT_EQ(RecentIn(f.FgCodeMenu.Menu), (std::vector<std::string>{"(none)"}));
    EXPECT_FALSE(MenuEntry(f.BgCodeMenu.Menu, {"Clear recent colours"})->Enabled());
    EXPECT_EQ(FileText(HistoryFile()), "");
    // Clearing changes no colour.
    EXPECT_EQ(f.Edit1.Text(), "#FF0000");
}

// The program started over a history file saved by an earlier run.
class SavedHistoryTest : public ProgramTest {
protected:
    // The lambda goes to the base fixture so that the file is there before the program loads it.
    // Its middle line is no colour and its last mixes upper and lower case, to show how loading
    // treats each.
    SavedHistoryTest()
        : ProgramTest(1.0, [](tk::HeadlessBackend&) {
              WriteFile(HistoryFile(), "#112233\nnot a colour\n#AaBbCc\n");
          }) {}
};

TEST_F(SavedHistoryTest, TheHistoryOfAnEarlierRunIsOfferedAndKept) {
    TForm1& f = main();
    EXPECT_EQ(RecentIn(f.BgCodeMenu.Menu), (std::vector<std::string>{"#112233", "#AABBCC"}));
    // Starting changes no colour and writes nothing.
    EXPECT_EQ(f.Edit1.Text(), "#000000");
    EXPECT_EQ(FileText(HistoryFile()), "#112233\nnot a colour\n#AaBbCc\n");
    // This equals the loaded #AaBbCc, so it moves to the front rather than becoming a third entry.
    // The pick also saves the list, which replaces the old text and drops the line that was no
    // colour.
    TypeAndEnter(f, f.Edit1, "#aabbcc");
    EXPECT_EQ(FileText(HistoryFile()), "#AABBCC\n#112233\n");
}

// The state folder lies under a plain file, so nothing can be saved there.
class UnwritableHistoryTest : public ProgramTest {
protected:
    UnwritableHistoryTest()
        : ProgramTest(1.0, [](tk::HeadlessBackend&) {
              // XDG_STATE_HOME must be set by now, as a null pointer from getenv cannot be turned
              // into a path.
              const fs::path blocker = fs::path(std::getenv("XDG_STATE_HOME")) / "blocker";
              WriteFile(blocker, "");
              // With a plain file as the state folder, nothing can be created beneath it, so
              // saving fails whatever the user's permissions.
              setenv("XDG_STATE_HOME", blocker.c_str(), 1);
          }) {}
};

TEST_F(UnwritableHistoryTest, TheListLivesOnInMemoryAndThatIsSaidOnce) {
    TForm1& f = main();
    ::testing::internal::CaptureStderr();
    TypeAndEnter(f, f.Edit1, "red");
    TypeAndEnter(f, f.Edit1, "blue");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(RecentIn(f.BgCodeMenu.Menu), (std::vector<std::string>{"#0000FF", "#FF0000"}));
    // Two picks mean two changes to save, but comparing the whole output allows one message alone.
    EXPECT_EQ(said, "huewick: cannot save the recent colours in " + HistoryFile().string() +
                        "; they are kept until the program ends\n");
}

}  // namespace
}  // namespace huewick::testing
