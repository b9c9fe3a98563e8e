#include "colour/whole_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace huewick {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
    WholeFile() {
        std::string pattern = (fs::temp_directory_path() / "huewick-whole-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~WholeFile() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(WholeFile, WhatIsWrittenReadsBackByteForByte) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no last newline", "a=1\nb=2"},
        {"nul bytes and carriage returns", std::string("x\0y\r\nz", 6)},
        {"longer than a read's block", std::string(10'000, 'q') + "end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_ / "deeper" / "file.txt";
        ASSERT_TRUE(WriteWholeFile(file, c.text));
        EXPECT_EQ(ReadWholeFile(file), c.text);
    }
}

TEST_F(WholeFile, WhatCannotBeReadIsNoText) {
    EXPECT_EQ(ReadWholeFile(folder_ / "missing.txt"), std::nullopt);
    // A folder opens on Linux, but gives no bytes.
    EXPECT_EQ(ReadWholeFile(folder_), std::nullopt);
}

}  // namespace
}  // namespace huewick
