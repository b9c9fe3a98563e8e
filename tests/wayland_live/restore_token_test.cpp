#include "toolkit/screen/portal/restore_token.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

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
