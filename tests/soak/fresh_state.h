#pragma once

#include <filesystem>

namespace huewick::soak {

// A state folder of its own (XDG_STATE_HOME) for one start of the program, so that no run sees the
// recent colours or settings of another; removed afterwards.
class FreshState {
public:
    FreshState();
    FreshState(const FreshState&) = delete;
    FreshState& operator=(const FreshState&) = delete;
    ~FreshState();

private:
    std::filesystem::path folder_;
};

}  // namespace huewick::soak
