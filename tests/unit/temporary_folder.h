#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace huewick {

// A fixture with a fresh folder of its own under the system's temporary one, removed with all it holds
// after the test.
class TemporaryFolder : public ::testing::Test {
protected:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "huewick-test-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) folder_ = made;
    }
    ~TemporaryFolder() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
};

}  // namespace huewick
