/*
 * Checks that text written with WriteWholeFile comes back unchanged from ReadWholeFile, and that a
 * path which can't be read gives no value, as distinct from an empty file's empty text.
 */
#include "colour/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/unit/temporary_folder.h"

namespace huewick {
namespace {

namespace fs = std::filesystem;

using WholeFile = TemporaryFolder;

TEST_F(WholeFile, WhatIsWrittenReadsBackByteForByte) {
    // The text with a nul byte is given its length, 6, because a string made from the bare literal
    // would end after "x".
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
        // Each case uses the same path: the first write makes the folder, and later ones must
        // replace the text before them.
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
