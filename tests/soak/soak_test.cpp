#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak_run.h"

namespace huewick::soak {
namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr long kDefaultEvents = 200'000;
constexpr long kFixedSeedEvents = 50'000;

// A whole number from the environment, or `fallback` when it is unset or not a number.
[[nodiscard]] std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || *text == '\0') return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    return *end == '\0' ? value : fallback;
}

void ExpectCleanSoak(std::uint64_t seed, long events) {
    const auto start = std::chrono::steady_clock::now();
    const SoakReport report = RunSoak(seed, events);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("soak seed %llu: %ld events on %d fresh programs (%d ended by Exit) in %.1f s\n",
                static_cast<unsigned long long>(seed), report.events, report.programs, report.exits,
                took.count());
    ASSERT_FALSE(report.failure) << *report.failure;
    EXPECT_GE(report.events, events);
}

// HUEWICK_SOAK_SEED picks the seed, HUEWICK_SOAK_EVENTS the number of events.
TEST(Soak, RandomEventsKeepEveryRuleTheWindowsShow) {
    ExpectCleanSoak(EnvNumber("HUEWICK_SOAK_SEED", kDefaultSeed),
                    static_cast<long>(EnvNumber("HUEWICK_SOAK_EVENTS", kDefaultEvents)));
}

class FixedSeedSoak : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(FixedSeedSoak, KeepsEveryRuleTheWindowsShow) {
    ExpectCleanSoak(GetParam(), static_cast<long>(EnvNumber("HUEWICK_SOAK_EVENTS", kFixedSeedEvents)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FixedSeedSoak, ::testing::Values(1u, 7777u, 0xC0FFEEu));

}  // namespace
}  // namespace huewick::soak
