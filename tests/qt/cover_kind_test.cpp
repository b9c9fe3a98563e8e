#include <gtest/gtest.h>

#include "toolkit/qt/qt_cover_kind.h"

namespace tk::qt {
namespace {

TEST(CoverKindTest, OnlyASoleCoverOnAWaylandSessionIsFullScreen) {
    struct Case {
        bool cover, sole, wayland;
        CoverKind expected;
    };
    const Case cases[] = {
        {false, false, false, CoverKind::None},
        {false, true, true, CoverKind::None},
        // Beside the main window, on X11 and on Xwayland alike: the main window stays above it.
        {true, false, false, CoverKind::Bypassing},
        {true, false, true, CoverKind::Bypassing},
        // Alone on X11 the grab takes the keys; a full-screen window would cover one monitor only.
        {true, true, false, CoverKind::Bypassing},
        {true, true, true, CoverKind::FullScreen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverKindOf(c.cover, c.sole, c.wayland), c.expected)
            << c.cover << " " << c.sole << " " << c.wayland;
}

}  // namespace
}  // namespace tk::qt
