#pragma once

#include <cstdint>
#include <random>

namespace huewick::soak {

// Random choices from one seed that come out the same with every standard library: the
// library's distributions are free to differ, so only the engine's raw numbers are used.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    // A whole number from 0 to n - 1; n must be positive.
    [[nodiscard]] int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    // A whole number from low to high, both included.
    [[nodiscard]] int Between(int low, int high) { return low + Below(high - low + 1); }
    // True in `percent` cases out of a hundred.
    [[nodiscard]] bool Percent(int percent) { return Below(100) < percent; }

private:
    std::mt19937_64 engine_;
};

}  // namespace huewick::soak
