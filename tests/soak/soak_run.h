#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace huewick::soak {

struct SoakReport {
    long events = 0;   // played in all
    int programs = 0;  // fresh programs started
    int exits = 0;     // programs that ended through their Exit button
    // The first failure: the seed, the program, what broke and the shortest sequence that shows it.
    std::optional<std::string> failure;
};

// Plays at least `events` events chosen from `seed` on a series of fresh programs, each of a
// bounded length (a program that ends through its Exit button is replaced by a fresh one). The
// first failure is shrunk, by replaying shorter sequences on fresh programs, and described.
[[nodiscard]] SoakReport RunSoak(std::uint64_t seed, long events);

}  // namespace huewick::soak
