/*
 * Checks where the recent colours are kept and how they are saved and loaded. RecentColoursPath
 * gets its variables through a lookup function, so a test can pose as either platform without
 * changing the process's own environment. The file tests work on real files, read and written here
 * as raw bytes, and check what a failed save leaves on disk as well as its result.
 */
#include "colour/recent_colours_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace huewick {
namespace {

namespace fs = std::filesystem;

const std::vector<Channels> kColours = {{0xAB, 0xCD, 0xEF}, {0x12, 0x34, 0x56}, {0, 0, 0}};

// An environment holding just these variables.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    // The function returned owns the map, since it outlives the parameter. A variable set to an
    // empty string comes back as an empty string, not as absent, so the path rules have to deal
    // with both.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        // The map's find takes a std::string, and a string_view does not turn into one by itself.
        const auto found = variables.find(std::string(name));
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// Xdg uses XDG_STATE_HOME only when it holds an absolute path: unset, empty or relative ("state"),
// it gives way to .local/state under HOME, and with HOME empty or unset as well there is no path.
// AppData goes by APPDATA alone and does not fall back to HOME. The folder's name has a capital
// only under AppData.
TEST(RecentColoursPath, FollowsEachPlatformsConvention) {
    struct Case {
        StateConvention convention;
        std::map<std::string, std::string> variables;
        std::optional<fs::path> path;
    } const cases[] = {
        {StateConvention::Xdg,
         {{"XDG_STATE_HOME", "/state"}, {"HOME", "/home/u"}},
         "/state/huewick/history.txt"},
        {StateConvention::Xdg, {{"HOME", "/home/u"}}, "/home/u/.local/state/huewick/history.txt"},
        {StateConvention::Xdg,
         {{"XDG_STATE_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/state/huewick/history.txt"},
        {StateConvention::Xdg,
         {{"XDG_STATE_HOME", "state"}, {"HOME", "/home/u"}},
         "/home/u/.local/state/huewick/history.txt"},
        {StateConvention::Xdg, {{"HOME", ""}}, std::nullopt},
        {StateConvention::Xdg, {{"APPDATA", "/roaming"}}, std::nullopt},
        {StateConvention::AppData,
         {{"APPDATA", "/roaming"}, {"HOME", "/home/u"}},
         "/roaming/Huewick/history.txt"},
        {StateConvention::AppData, {{"HOME", "/home/u"}, {"XDG_STATE_HOME", "/state"}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecentColoursPath(c.convention, Environment(c.variables)), c.path)
            << (c.path ? c.path->string() : "nothing");
}

// A fresh folder of its own for each test, removed afterwards.
class RecentColoursFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number makes it unlikely that tests running at the same time share a folder.
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("huewick-recent-" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    [[nodiscard]] static std::string Contents(const fs::path& file) {
        // Binary mode keeps line ends as they are on disk, so the expected strings hold on
        // platforms that translate them. A file that can't be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& file, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // the code under test opens it. Earlier contents are dropped.
        std::ofstream(file, std::ios::binary) << text;
    }
    // The names in the test's folder, to see that no temporary file is left behind.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no particular order, so they are sorted to compare
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(RecentColoursFile, MissingFileGivesNoColours) {
    EXPECT_TRUE(LoadRecentColours(folder_ / "history.txt").empty());
    EXPECT_TRUE(LoadRecentColours(folder_ / "none" / "history.txt").empty());
}

TEST_F(RecentColoursFile, SavedColoursLoadBackAndTheFolderIsMade) {
    // Two levels of folder are missing here, so the save has to make the whole chain.
    const fs::path file = folder_ / "state" / "huewick" / "history.txt";
    ASSERT_TRUE(SaveRecentColours(file, kColours));
    EXPECT_EQ(Contents(file), "#ABCDEF\n#123456\n#000000\n");
    EXPECT_EQ(LoadRecentColours(file), kColours);
    EXPECT_EQ(Names(), std::vector<std::string>{"state"});
}

TEST_F(RecentColoursFile, SavingReplacesTheEarlierFileAndLeavesNoTemporaryFile) {
    const fs::path file = folder_ / "history.txt";
    // The old text is longer than the new one, four lines against one, so a save that wrote over
    // it without cutting the rest would leave lines behind.
    Write(file, "#FFFFFF\n#EEEEEE\n#DDDDDD\n#CCCCCC\n");
    ASSERT_TRUE(SaveRecentColours(file, std::vector<Channels>{{1, 2, 3}}));
    EXPECT_EQ(Contents(file), "#010203\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"history.txt"});
}

TEST_F(RecentColoursFile, LoadingSkipsBadLines) {
    const fs::path file = folder_ / "history.txt";
    // Only the middle line is a code: the last has five digits. Lower-case digits are accepted on
    // reading, though saving writes upper case.
    Write(file, "junk\n#00ff00\n#12345\n");
    EXPECT_EQ(LoadRecentColours(file), (std::vector<Channels>{{0, 255, 0}}));
}

TEST_F(RecentColoursFile, SavingWhereNoFolderCanBeFailsAndLeavesFilesAlone) {
    // A regular file where the folder should be: this stops a root user too, unlike permissions.
    const fs::path blocker = folder_ / "blocker";
    Write(blocker, "#FFFFFF\n");
    EXPECT_FALSE(SaveRecentColours(blocker / "history.txt", kColours));
    // Here a folder would have to be made below a regular file; in the line above, the parent is
    // that file itself.
    EXPECT_FALSE(SaveRecentColours(blocker / "deeper" / "history.txt", kColours));
    EXPECT_EQ(Contents(blocker), "#FFFFFF\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"blocker"});
}

TEST_F(RecentColoursFile, SavingOverSomethingThatIsNoFileFailsAndLeavesNoTemporaryFile) {
    const fs::path file = folder_ / "history.txt";
    // A folder with something in it holds the file's name, so neither a rename onto it nor a plain
    // remove can clear the way. The parent folder is writable, so a temporary file can be made
    // before the save fails, and it must be gone afterwards.
    fs::create_directories(file / "inside");
    EXPECT_FALSE(SaveRecentColours(file, kColours));
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(Names(), std::vector<std::string>{"history.txt"});
}

}  // namespace
}  // namespace huewick
