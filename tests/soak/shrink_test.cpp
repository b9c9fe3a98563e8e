#include "shrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace huewick::soak {
namespace {

using Items = std::vector<int>;

Items OneTo(int n) {
    Items items(static_cast<std::size_t>(n));
    std::iota(items.begin(), items.end(), 1);
    return items;
}

bool Holds(const Items& items, int value) { return std::ranges::find(items, value) != items.end(); }

TEST(Shrink, KeepsOnlyTheItemsTheFailureNeeds) {
    struct Case {
        const char* failure;
        std::function<bool(const Items&)> fails;
        Items expected;
    };
    const Case cases[] = {
        {"one item", [](const Items& s) { return Holds(s, 37); }, {37}},
        {"two far apart, in order",
         [](const Items& s) {
             const auto a = std::ranges::find(s, 3);
             return a != s.end() && std::find(a, s.end(), 90) != s.end();
         },
         {3, 90}},
        {"three neighbours",
         [](const Items& s) { return Holds(s, 50) && Holds(s, 51) && Holds(s, 52); },
         {50, 51, 52}},
        {"nothing at all", [](const Items&) { return true; }, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shrink(OneTo(100), c.fails, 10'000), c.expected) << c.failure;
}

TEST(Shrink, LeavesNoItemThatCouldBeDropped) {
    EXPECT_EQ(Shrink(
                  OneTo(100), [](const Items& s) { return s.size() >= 4; }, 10'000)
                  .size(),
              4u);
}

TEST(Shrink, NeverAsksMoreThanItsTriesAndKeepsAFailingSequence) {
    int asked = 0;
    const auto fails = [&](const Items& s) {
        ++asked;
        return Holds(s, 1) && Holds(s, 64);
    };
    const Items shrunk = Shrink(OneTo(64), fails, 5);
    EXPECT_EQ(asked, 5);
    EXPECT_TRUE(Holds(shrunk, 1) && Holds(shrunk, 64));
    EXPECT_LT(shrunk.size(), 64u);
}

}  // namespace
}  // namespace huewick::soak
