#include <gtest/gtest.h>

#include "toolkit/qt/qt_cover_kind.h"

namespace tk::qt {
namespace {

TEST(CoverKindTest, OnlyASoleCoverOnAWaylandSessionIsFullScreen) {
    struct Case {
        bool cover, sole, wayland, spreads;
        CoverKind expected;
    };
    const Case cases[] = {
        {false, false, false, true, CoverKind::None},
        {false, true, true, true, CoverKind::None},
        // Beside the main window, on X11 and on Xwayland alike: the main window stays above it.
        {true, false, false, true, CoverKind::Bypassing},
        {true, false, true, true, CoverKind::Bypassing},
        // Alone on X11 the grab takes the keys; a full-screen window would cover one monitor only.
        {true, true, false, true, CoverKind::Bypassing},
        {true, true, true, true, CoverKind::FullScreen},
        // A full-screen window that would cover one output of several (sway's).
        {true, true, true, false, CoverKind::Bypassing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverKindOf(c.cover, c.sole, c.wayland, c.spreads), c.expected)
            << c.cover << " " << c.sole << " " << c.wayland << " " << c.spreads;
}

}  // namespace
}  // namespace tk::qt
