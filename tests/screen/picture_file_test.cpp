/*
 * Checks how a picture named by a URI is turned into a local path, read within a size limit and
 * removed. The URI cases need no files, while the others work on real ones in a folder that
 * PictureFileOnDisk makes for each test and deletes afterwards.
 */
#include "toolkit/screen/portal/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tk::portal {
namespace {

TEST(PictureFile, TakesOnlyLocalAbsoluteFileUris) {
    struct Case {
        const char* uri;
        std::optional<std::string> path;
    };
    // The scheme may be in capitals and %20 becomes a space, but a cut-off escape is refused, as
    // is %00, which would end the path early in a C string. The host must be empty or exactly
    // localhost, not merely begin with it.
    const Case cases[] = {
        {"file:///tmp/Screenshot.png", "/tmp/Screenshot.png"},
        {"file://localhost/tmp/Screenshot.png", "/tmp/Screenshot.png"},
        {"FILE:///tmp/a.png", "/tmp/a.png"},
        {"file:///home/u/Pictures/Screenshot%20from%202027.png", "/home/u/Pictures/Screenshot from 2027.png"},
        {"file:rel.png", std::nullopt},
        {"file://host/tmp/a.png", std::nullopt},
        {"file://localhostile/tmp/a.png", std::nullopt},
        {"file:/tmp/a.png", std::nullopt},
        {"http://example.org/a.png", std::nullopt},
        {"file:///tmp/a.png?x", std::nullopt},
        {"file:///tmp/a%2", std::nullopt},
        {"file:///tmp/a%00.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalFileOfUri(c.uri), c.path) << c.uri;
}

class PictureFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("huewick-picture-file-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, std::size_t bytes) {
        const std::filesystem::path path = folder_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'p');
        return path;
    }
    std::filesystem::path folder_;
};

TEST_F(PictureFileOnDisk, ReadsAndRemovesARegularFileWithinTheLimit) {
    const std::string file = Write("shot.png", 100);
    // The limit is inclusive: 100 bytes pass a limit of 100, while the next test's 101 do not.
    const auto bytes = ReadPictureFile(file, 100);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 100u);
    EXPECT_TRUE(RemovePictureFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PictureFileOnDisk, RefusesAFileOverTheLimitWithoutReadingIt) {
    const std::string file = Write("big.png", 101);
    EXPECT_FALSE(ReadPictureFile(file, 100));
}

TEST_F(PictureFileOnDisk, NeitherReadsNorRemovesWhatIsNoRegularFile) {
    const std::string target = Write("target.png", 10);
    const std::filesystem::path link = folder_ / "link.png";
    std::filesystem::create_symlink(target, link);
    const std::filesystem::path fifo = folder_ / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {link, fifo, folder_, folder_ / "missing.png"}) {
        SCOPED_TRACE(path.string());
        // A pipe would block a plain open until a writer comes: this must return at once.
        EXPECT_FALSE(ReadPictureFile(path, 1000));
        EXPECT_FALSE(RemovePictureFile(path));
    }
    // is_symlink looks at the link itself while exists follows it, so both checks are needed to
    // tell which of the two was removed.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link was removed";
    EXPECT_TRUE(std::filesystem::exists(target)) << "the link's target was removed";
    EXPECT_TRUE(std::filesystem::exists(fifo));
}

}  // namespace
}  // namespace tk::portal
