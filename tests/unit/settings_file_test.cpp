/*
 * Checks settings kept as lines of key=value: reading and writing the text, the path of the file
 * beside the history, and SaveSetting, which changes one key of a file and keeps the others. The
 * file tests check a save by loading the file again.
 */
#include "colour/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/unit/temporary_folder.h"

namespace huewick {
namespace {

namespace fs = std::filesystem;

// A line is split at its first equals sign, so "a=b=c" gives a the value "b=c". Space around key
// and value is dropped and space inside is kept. An empty value is a setting, an empty key is not,
// and the later of two lines with the same key wins.
TEST(ParseSettings, ReadsKeyValueLinesAndSkipsBadOnes) {
    struct Case {
        const char* text;
        Settings settings;
    } const cases[] = {
        {"", {}},
        {"a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}},
        {"  a =  x y \r\n", {{"a", "x y"}}},
        {"no equals\n=empty key\na=\n", {{"a", ""}}},
        {"a=1\na=2", {{"a", "2"}}},
        {"a=b=c\n\n\n", {{"a", "b=c"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSettings(c.text), c.settings) << c.text;
}

TEST(SettingsText, ReadsBackAsTheSameSettings) {
    const Settings settings{{"sample-size", "3"}, {"swatch-copies", "rgb"}};
    EXPECT_EQ(SettingsText(settings), "sample-size=3\nswatch-copies=rgb\n");
    EXPECT_EQ(ParseSettings(SettingsText(settings)), settings);
}

TEST(SettingsPathBeside, IsSettingsTxtInTheHistorysFolder) {
    EXPECT_EQ(SettingsPathBeside("/state/huewick/history.txt"), fs::path("/state/huewick/settings.txt"));
}

using SettingsFile = TemporaryFolder;

TEST_F(SettingsFile, ASettingIsSavedBesideTheOthersAndTheFolderIsMade) {
    const fs::path file = folder_ / "huewick" / "settings.txt";
    // A missing file loads as no settings, and the first save starts from there.
    EXPECT_EQ(LoadSettings(file), Settings{});
    ASSERT_TRUE(SaveSetting(file, "b", "2"));
    ASSERT_TRUE(SaveSetting(file, "a", "1"));
    // Saving b again must replace its 2 and leave a alone.
    ASSERT_TRUE(SaveSetting(file, "b", "3"));
    EXPECT_EQ(LoadSettings(file), (Settings{{"a", "1"}, {"b", "3"}}));
    // Only the file itself is left: no temporary one.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, AFileWithBadLinesKeepsItsGoodOnes) {
    const fs::path file = folder_ / "settings.txt";
    // The unnamed stream closes at the end of the statement, so SaveSetting finds the complete
    // file.
    std::ofstream(file) << "garbage\nswatch-copies=hsl\n";
    ASSERT_TRUE(SaveSetting(file, "sample-size", "5"));
    EXPECT_EQ(LoadSettings(file), (Settings{{"sample-size", "5"}, {"swatch-copies", "hsl"}}));
}

TEST_F(SettingsFile, SavingWhereNoFolderCanBeFails) {
    const fs::path blocker = folder_ / "blocker";
    // A regular file stands where the folder should be, so no settings file can be made below it.
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(SaveSetting(blocker / "settings.txt", "a", "1"));
}

}  // namespace
}  // namespace huewick
