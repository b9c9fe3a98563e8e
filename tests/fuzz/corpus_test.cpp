#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace tk::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> BytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each fuzzer's seeds through the function the fuzzer calls: a seed named bad_* is one the reader
// must refuse, any other one it must read. A crash or a broken contract ends the test.
TEST(FuzzCorpus, EverySeedIsReadOrRefusedAsItsNameSays) {
    struct Target {
        const char* folder;
        bool (*run)(std::span<const std::uint8_t>);
    };
    for (const Target& target : {Target{"png", FuzzPngInput}, Target{"xpm", FuzzXpmInput}}) {
        int read = 0;
        int refused = 0;
        for (const fs::directory_entry& seed :
             fs::directory_iterator(fs::path(HUEWICK_FUZZ_CORPUS) / target.folder)) {
            const std::string name = seed.path().filename().string();
            const bool bad = name.starts_with("bad_");
            EXPECT_EQ(target.run(BytesOf(seed.path())), !bad) << target.folder << "/" << name;
            ++(bad ? refused : read);
        }
        // Both ways through each reader, so that a corpus emptied by mistake is seen.
        EXPECT_GE(read, 3) << target.folder;
        EXPECT_GE(refused, 3) << target.folder;
    }
}

}  // namespace
}  // namespace tk::fuzz
