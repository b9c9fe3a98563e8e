/*
 * Covers the two submenus of the code boxes' menus: one copies the colour in a chosen format at
 * once, the other sets which format a press on a swatch copies. The tests read captions, choose
 * entries and look at the backend's clipboard. The swatch format is also a saved setting, so
 * further fixtures prepare the state folder before the program starts, once with an earlier file
 * and once so that saving fails.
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

void PressSwatch(tk::Shape& swatch) {
    Press(swatch, {9, 9});
    Release(swatch, {9, 9});
}

// A missing submenu gives an empty list, so a size check fails cleanly instead of following a null
// pointer. The list is static because a reference to it is returned.
[[nodiscard]] const std::vector<tk::MenuItem*>& Submenu(const tk::PopupMenu& menu, std::string_view caption) {
    static const std::vector<tk::MenuItem*> none;
    const tk::MenuItem* item = MenuEntry(menu, {caption});
    return item ? item->Items() : none;
}

using CopyAsTest = ProgramTest;

TEST_F(CopyAsTest, EachFormatShowsItsExactTextAndCopiesIt) {
    TForm1& f = main();
    TypeAndEnter(f, f.Edit1, "rebeccapurple");
    // The order is that of the menu. The first two differ only in letter case, which this colour
    // has no letters to show; the next test tells them apart with #ABCDEF. The last two hold the
    // same bytes in different orders: 0x00993366 has blue first and red last, 0xFF663399 has a
    // full alpha and then red, green, blue.
    const std::vector<std::string> expected{
        "#663399",
        "#663399",
        "rgb(102 51 153)",
        "hsl(270 50% 40%)",
        "hwb(270 20% 40%)",
        "lab(32.39% 38.42 -47.69)",
        "lch(32.39% 61.24 308.86)",
        "oklab(0.4403 0.0882 -0.1339)",
        "oklch(0.4403 0.1603 303.37)",
        "rebeccapurple",
        "0x00993366",
        "0xFF663399",
    };
    const std::vector<tk::MenuItem*>& entries = Submenu(f.BgCodeMenu.Menu, "Copy as");
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(entries[i]->Caption(), expected[i]);
        // Cleared each time, so that an entry that copies nothing cannot pass on the text of the
        // one before, as the equal first two would.
        backend.clipboard.clear();
        tk::MenuChosen(*entries[i]);
        EXPECT_EQ(backend.clipboard, expected[i]);
    }
    // The foreground box's menu tells of the foreground.
    EXPECT_EQ(Submenu(f.FgCodeMenu.Menu, "Copy as")[2]->Caption(), "rgb(255 255 255)");
}

TEST_F(CopyAsTest, TheEntriesFollowTheColourAndANamelessOneOffersNoName) {
    TForm1& f = main();
    f.ScrollBar1.SetPosition(0xAB);
    f.ScrollBar2.SetPosition(0xCD);
    f.ScrollBar3.SetPosition(0xEF);
    const std::vector<tk::MenuItem*>& entries = Submenu(f.BgCodeMenu.Menu, "Copy as");
    EXPECT_EQ(entries[0]->Caption(), "#ABCDEF");
    EXPECT_EQ(entries[1]->Caption(), "#abcdef");
    // Entry 9 is the colour's name. #ABCDEF has none, so the entry stays in its place, disabled,
    // and the indexes of the others hold.
    EXPECT_FALSE(entries[9]->Enabled());
    EXPECT_TRUE(entries[0]->Enabled());
}

TEST_F(CopyAsTest, ASwatchCopiesItsCodeBoxTextByDefault) {
    TForm1& f = main();
    const std::vector<tk::MenuItem*>& radio = Submenu(f.BgCodeMenu.Menu, "Swatch click copies");
    // The code box text comes first, then the twelve formats, so format 2, rgb, is found at 3
    // here.
    ASSERT_EQ(radio.size(), 13u);
    EXPECT_EQ(radio[0]->Caption(), "Code box text");
    EXPECT_TRUE(radio[0]->Checked());
    EXPECT_EQ(radio[3]->Caption(), "rgb");
    for (const tk::MenuItem* entry : radio) EXPECT_TRUE(entry->RadioItem());
    PressSwatch(f.FG11);
    EXPECT_EQ(backend.clipboard, "#FFFFFF");
    // Copying with the default writes no settings file; the next test shows that a choice does.
    EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(CopyAsTest, TheChosenFormatIsWhatBothSwatchesCopyAndItIsSaved) {
    TForm1& f = main();
    // Chosen in the foreground's menu only, but both menus must show it and both swatches obey it,
    // since there is one setting.
    Choose(f.FgCodeMenu.Menu, {"Swatch click copies", "hsl"});
    for (const tk::PopupMenu* menu : {&f.BgCodeMenu.Menu, &f.FgCodeMenu.Menu}) {
        EXPECT_TRUE(MenuEntry(*menu, {"Swatch click copies", "hsl"})->Checked());
        EXPECT_FALSE(MenuEntry(*menu, {"Swatch click copies", "Code box text"})->Checked());
    }
    PressSwatch(f.FG11);
    EXPECT_EQ(backend.clipboard, "hsl(0 0% 100%)");
    PressSwatch(f.BG11);
    EXPECT_EQ(backend.clipboard, "hsl(0 0% 0%)");
    EXPECT_EQ(FileText(SettingsFile()), "swatch-copies=hsl\n");
    // A format without a text for this colour falls back to the box's text.
    Choose(f.BgCodeMenu.Menu, {"Swatch click copies", "name"});
    // #123456 has no name, so the swatch copies the box's text although the name format stays
    // chosen.
    TypeAndEnter(f, f.Edit1, "#123456");
    PressSwatch(f.BG11);
    EXPECT_EQ(backend.clipboard, "#123456");
    Choose(f.BgCodeMenu.Menu, {"Swatch click copies", "Code box text"});
    EXPECT_EQ(FileText(SettingsFile()), "swatch-copies=code-box\n");
}

// The program started over the settings an earlier run saved.
class SavedSettingTest : public ProgramTest {
protected:
    SavedSettingTest()
        : ProgramTest(1.0, [](tk::HeadlessBackend&) {
              // The callback has to write the file before the program reads its settings. A line
              // without an equals sign and an unknown key stand around the one that counts.
              WriteFile(fs::path(std::getenv("XDG_STATE_HOME")) / "huewick" / "settings.txt",
                        "junk line\nswatch-copies=argb\nother=1\n");
          }) {}
};

TEST_F(SavedSettingTest, TheSwatchFormatOfAnEarlierRunHolds) {
    TForm1& f = main();
    EXPECT_TRUE(MenuEntry(f.BgCodeMenu.Menu, {"Swatch click copies", "argb"})->Checked());
    PressSwatch(f.BG11);
    EXPECT_EQ(backend.clipboard, "0xFF000000");
    // Other settings in the file are kept when this one changes.
    Choose(f.BgCodeMenu.Menu, {"Swatch click copies", "rgb"});
    // The unknown key survives the save, the junk line does not, and the changed setting appears
    // once with its new value.
    EXPECT_EQ(FileText(SettingsFile()), "other=1\nswatch-copies=rgb\n");
}

// The state folder lies under a plain file, so nothing can be saved there.
class UnwritableSettingsTest : public ProgramTest {
protected:
    UnwritableSettingsTest()
        : ProgramTest(1.0, [](tk::HeadlessBackend&) {
              // A plain file cannot contain folders, so creating the state folder beneath this
              // path fails whatever the user's permissions.
              const fs::path blocker = fs::path(std::getenv("XDG_STATE_HOME")) / "blocker";
              WriteFile(blocker, "");
              setenv("XDG_STATE_HOME", blocker.c_str(), 1);
          }) {}
};

TEST_F(UnwritableSettingsTest, TheSettingsHoldForTheRunAndThatIsSaidOnceForBothWindows) {
    TForm1& f = main();
    ::testing::internal::CaptureStderr();
    // Capturing has begun before the first choice, because the message is expected with the first
    // failed save. The second choice and the key in the other window must add nothing to it.
    Choose(f.BgCodeMenu.Menu, {"Swatch click copies", "hsl"});
    Choose(f.BgCodeMenu.Menu, {"Swatch click copies", "rgb"});
    Click(f.SpeedButton3);
    tk::KeyDown(*Form2, '3', {});
    tk::KeyDown(*Form2, tk::vk::Escape, {});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "huewick: cannot save the settings in " + SettingsFile().string() +
                        "; they hold until the program ends\n");
    // The last choice in the menu, rgb, still governs the swatch although it never reached a file.
    PressSwatch(f.FG11);
    EXPECT_EQ(backend.clipboard, "rgb(255 255 255)");
}

}  // namespace
}  // namespace huewick::testing
