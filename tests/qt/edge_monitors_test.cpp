/*
 * Checks EdgeMonitors against tables of monitor layouts, comparing the index it gives for the top,
 * bottom, left and right edge of the joint desktop.
 */
#include <gtest/gtest.h>

#include "toolkit/qt/qt_edge_monitors.h"

namespace tk::qt {
namespace {

using Edges = std::array<std::uint32_t, 4>;  // top, bottom, left, right

TEST(EdgeMonitorsTest, NamesTheMonitorOnEachEdgeOfTheDesktop) {
    struct Case {
        const char* layout;
        std::vector<Rect> monitors;
        Edges expected;
    };
    // Where monitors share an edge, the lowest index is expected: side by side, both touch top and
    // bottom, so those stay 0. In the last layout the bottoms are 1280, 1168 and 200, so monitor 0
    // holds the bottom.
    const Case cases[] = {
        {"one", {Rect::FromBounds(0, 0, 1920, 1080)}, {0, 0, 0, 0}},
        {"side by side",
         {Rect::FromBounds(0, 0, 1920, 1080), Rect::FromBounds(1920, 0, 1920, 1080)},
         {0, 0, 0, 1}},
        {"primary on the right",
         {Rect::FromBounds(1280, 0, 1280, 1024), Rect::FromBounds(0, 0, 1280, 1024)},
         {0, 0, 1, 0}},
        {"stacked",
         {Rect::FromBounds(0, 1080, 1920, 1080), Rect::FromBounds(0, 0, 1920, 1080)},
         {1, 0, 0, 0}},
        {"a smaller one lower right, a third above",
         {Rect::FromBounds(0, 200, 1920, 1080), Rect::FromBounds(1920, 400, 1024, 768),
          Rect::FromBounds(500, 0, 800, 200)},
         {2, 0, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgeMonitors(c.monitors), std::optional<Edges>(c.expected)) << c.layout;
}

TEST(EdgeMonitorsTest, NoMonitorsNoEdges) { EXPECT_EQ(EdgeMonitors({}), std::nullopt); }

}  // namespace
}  // namespace tk::qt
