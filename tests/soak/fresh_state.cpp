/*
 * Makes a uniquely named temporary folder, points XDG_STATE_HOME at it, and deletes it with its
 * contents on destruction.
 */
#include "fresh_state.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace huewick::soak {

FreshState::FreshState() {
    std::string pattern = (std::filesystem::temp_directory_path() / "huewick-soak-state-XXXXXX").string();
    if (const char* made = mkdtemp(pattern.data())) folder_ = made;
    setenv("XDG_STATE_HOME", folder_.c_str(), 1);
}

FreshState::~FreshState() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace huewick::soak
