#include "toolkit/screen/portal/restore_token.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace tk::portal {
namespace {

namespace fs = std::filesystem;

TEST(RestoreToken, OnlyPlainShortTokensAreTaken) {
    struct Case {
        std::string token;
        bool plausible;
    };
    const Case cases[] = {
        {"1f0c3c8a-8a5e-4f38-9b3c-0c5f2b1d9e7a", true},
        {"restore_7", true},
        {"", false},
        {"../../etc/passwd", false},
        {"token with spaces", false},
        {"a\nb", false},
        {std::string(257, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlausibleToken(c.token), c.plausible) << c.token;
}

class RestoreTokenFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("huewick-token-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The token at `path`, or a failure if reading it waits for more than a moment: a read that blocks
// would hang the window that asked for it.
std::optional<std::string> LoadWithin(const fs::path& path) {
    auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
    std::future<std::optional<std::string>> loaded = promise->get_future();
    // Left behind, not joined, when it hangs: the test fails and the process ends it.
    std::thread([promise, path] { promise->set_value(LoadRestoreToken(path)); }).detach();
    if (loaded.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path << " did not return";
        return "(hung)";
    }
    return loaded.get();
}

TEST_F(RestoreTokenFile, IsKeptForTheUserAloneAndReadBack) {
    const fs::path path = folder_ / "huewick" / "screencast-restore-token";
    ASSERT_TRUE(SaveRestoreToken(path, "abc-123"));
    EXPECT_EQ(LoadRestoreToken(path), "abc-123");
    EXPECT_EQ(fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    ASSERT_TRUE(SaveRestoreToken(path, "def-456"));
    EXPECT_EQ(LoadRestoreToken(path), "def-456");
    EXPECT_FALSE(SaveRestoreToken(path, "no good"));
    EXPECT_EQ(LoadRestoreToken(path), "def-456");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(path.parent_path()), std::set<std::string>{"screencast-restore-token"});
}

TEST_F(RestoreTokenFile, ALinkAtTheTokensNamesIsReplacedAndWhatItNamesIsLeftAlone) {
    const fs::path path = folder_ / "huewick" / "screencast-restore-token";
    const fs::path elsewhere = folder_ / "someone-elses-file";
    for (const fs::path& link : {fs::path(path.string() + ".new"), path}) {
        SCOPED_TRACE(link.filename().string());
        fs::remove_all(folder_);
        fs::create_directories(path.parent_path());
        std::ofstream(elsewhere) << "not-yours\n";
        fs::permissions(elsewhere, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        fs::create_symlink(elsewhere, link);
        if (link == path) {
            EXPECT_EQ(LoadRestoreToken(path), std::nullopt) << "read through a link";
        }

        ASSERT_TRUE(SaveRestoreToken(path, "abc-123"));
        EXPECT_EQ(Contents(elsewhere), "not-yours\n");
        EXPECT_EQ(fs::status(elsewhere).permissions(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(LoadRestoreToken(path), "abc-123");
    }
}

TEST_F(RestoreTokenFile, OnlyARegularFileOfOneTokenLineIsRead) {
    const fs::path path = folder_ / "token";
    const std::string longest(256, 'a');
    struct Case {
        const char* what;
        std::function<void()> make;
        std::optional<std::string> token;
    };
    const Case cases[] = {
        {"the longest token", [&] { std::ofstream(path) << longest << '\n'; }, longest},
        {"a token without its newline", [&] { std::ofstream(path) << "abc-123"; }, "abc-123"},
        {"a file a byte too long", [&] { std::ofstream(path) << "abc-123\n"
                                                             << std::string(250, 'x'); },
         std::nullopt},
        {"a 100 MB file",
         [&] {
             std::ofstream(path) << "abc-123\n";
             fs::resize_file(path, 100u << 20);
         },
         std::nullopt},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, std::nullopt},
        {"a folder", [&] { fs::create_directory(path); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make();
        EXPECT_EQ(LoadWithin(path), c.token);
    }
}

TEST_F(RestoreTokenFile, AFolderThatCannotBeMadeKeepsNothingAndLeavesNothing) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "huewick") << "a file where the folder should be\n";
    EXPECT_FALSE(SaveRestoreToken(folder_ / "huewick" / "screencast-restore-token", "abc-123"));
    EXPECT_EQ(Names(folder_), std::set<std::string>{"huewick"});
    EXPECT_EQ(Contents(folder_ / "huewick"), "a file where the folder should be\n");
}

TEST_F(RestoreTokenFile, AWriteThatFailsKeepsTheOldTokenAndLeavesNoTemporary) {
    const fs::path path = folder_ / "screencast-restore-token";
    ASSERT_TRUE(SaveRestoreToken(path, "old-token"));
    // No file may grow, as on a full disk; this holds for root too.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const bool written = SaveRestoreToken(path, "new-token");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(LoadRestoreToken(path), "old-token");
    EXPECT_EQ(Names(folder_), std::set<std::string>{"screencast-restore-token"});
}

TEST_F(RestoreTokenFile, ReplacesAPipeButNotAFolderAtItsName) {
    const fs::path path = folder_ / "screencast-restore-token";
    fs::create_directories(folder_);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(SaveRestoreToken(path, "abc-123"));
    EXPECT_EQ(LoadRestoreToken(path), "abc-123");
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_FALSE(SaveRestoreToken(path, "abc-123"));
    EXPECT_EQ(Names(folder_), std::set<std::string>{"screencast-restore-token"});
}

TEST_F(RestoreTokenFile, AMissingOrGarbledFileGivesNone) {
    const fs::path path = folder_ / "token";
    EXPECT_EQ(LoadRestoreToken(path), std::nullopt);
    fs::create_directories(folder_);
    std::ofstream(path) << "x y z\n";
    EXPECT_EQ(LoadRestoreToken(path), std::nullopt);
}

TEST_F(RestoreTokenFile, LiesInTheUsersConfigurationFolder) {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string savedHome = home ? home : "";
    const std::string savedConfig = config ? config : "";
    ::setenv("HOME", "/home/ann", 1);
    ::setenv("XDG_CONFIG_HOME", "/home/ann/conf", 1);
    EXPECT_EQ(RestoreTokenPath(), fs::path("/home/ann/conf/huewick/screencast-restore-token"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RestoreTokenPath(), fs::path("/home/ann/.config/huewick/screencast-restore-token"));
    ::setenv("HOME", "relative", 1);
    EXPECT_EQ(RestoreTokenPath(), fs::path());
    if (home) ::setenv("HOME", savedHome.c_str(), 1);
    if (config) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

}  // namespace
}  // namespace tk::portal
