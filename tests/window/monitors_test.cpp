#include <gtest/gtest.h>

#include "fixture.h"
#include "picker/picker_window.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;

// The primary monitor at the origin and a second, smaller one left of it, lower down: the desktop
// starts at -1280, 0, and nothing shows its top-left corner above the second monitor.
constexpr tk::Rect kPrimary{0, 0, 1920, 1080};
constexpr tk::Rect kLeft{-1280, 56, 0, 1080};
constexpr tk::Rect kDesktop{-1280, 0, 1920, 1080};
constexpr tk::Point kOnLeft{-100, 500};
constexpr tk::Point kSeamLeft{-1, 600}, kSeamRight{0, 600};
constexpr tk::Point kInGap{-100, 10};

tk::ColourValue Painted(tk::Point p) { return tk::Rgb(p.x & 0xFF, p.y & 0xFF, 0x5A); }

class MonitorsTest : public ProgramTest {
protected:
    MonitorsTest()
        : ProgramTest(1.0, [](HeadlessBackend& b) {
              b.screen = tk::Bitmap(kDesktop.Width(), kDesktop.Height());
              b.screenOrigin = {kDesktop.left, kDesktop.top};
              b.monitors = {{kPrimary}, {kLeft}};
              // Every pixel of the fake screen its own colour, the part no monitor shows too.
              for (int y = kDesktop.top; y < kDesktop.bottom; ++y)
                  for (int x = kDesktop.left; x < kDesktop.right; ++x)
                      b.screen.SetPixel(x - kDesktop.left, y - kDesktop.top, Painted({x, y}));
          }) {}

    TForm2& picker() { return *Form2; }
    // The picker's client point over the screen pixel `p`.
    static tk::Point Over(tk::Point p) { return {p.x - kDesktop.left, p.y - kDesktop.top}; }
    tk::ColourValue Hover(tk::Point p) {
        Move(picker().Image1, Over(p));
        return picker().Shape1.BrushColour();
    }
};

TEST_F(MonitorsTest, TheMainWindowOpensCentredOnThePrimary) {
    EXPECT_EQ(main().Left(), (1920 - 456) / 2);
    EXPECT_EQ(main().Top(), (1080 - 75) / 2);
}

TEST_F(MonitorsTest, ThePickerWaitsPastTheDesktopAndCoversItWhenOpened) {
    EXPECT_EQ(picker().Left(), kDesktop.right);
    EXPECT_EQ(picker().Top(), kDesktop.bottom);
    Click(main().SpeedButton3);
    EXPECT_EQ(picker().BoundsRect(), kDesktop);
    EXPECT_EQ(picker().Image1.Picture().Width(), kDesktop.Width());
    // The snapshot shows every monitor where it lies, and black where none is.
    const tk::Bitmap shown = HeadlessBackend::Render(picker());
    EXPECT_EQ(shown.Pixel(Over(kOnLeft).x, Over(kOnLeft).y), Painted(kOnLeft));
    EXPECT_EQ(shown.Pixel(Over(kInGap).x, Over(kInGap).y), tk::kBlack);
    // The swatch is not left where no monitor shows it, at the desktop's corner: it sits at the primary's.
    EXPECT_EQ(picker().Shape1.BoundsRect(), tk::Rect::FromBounds(Over({0, 0}).x, Over({0, 0}).y, 41, 41));
    // Closed, it is out of sight of every monitor, and lets go of the snapshot.
    Press(picker().Image1, Over(kOnLeft), tk::MouseButton::Right);
    EXPECT_TRUE(picker().BoundsRect().Intersect(kDesktop).Empty());
    EXPECT_TRUE(picker().Image1.Picture().Empty());
}

TEST_F(MonitorsTest, EveryMonitorsPixelsArePickedOneForOneAndTheGapGivesBlack) {
    struct Case {
        tk::Point pixel;
        tk::ColourValue expected;
    };
    for (const Case c : {Case{kOnLeft, Painted(kOnLeft)}, Case{kSeamLeft, Painted(kSeamLeft)},
                         Case{kSeamRight, Painted(kSeamRight)}, Case{{1919, 1079}, Painted({1919, 1079})},
                         Case{{-1280, 56}, Painted({-1280, 56})}, Case{kInGap, tk::kBlack}}) {
        main().SetActiveColour(1, 2, 3);
        Click(main().SpeedButton3);
        EXPECT_EQ(Hover(c.pixel), c.expected) << c.pixel.x << "," << c.pixel.y;
        Press(picker().Image1, Over(c.pixel));
        EXPECT_EQ(main().BG11.BrushColour(), c.expected) << c.pixel.x << "," << c.pixel.y;
    }
}

// Its snapshot covers the monitors as they were: at a change the picker closes, and opens again over
// the new ones.
TEST_F(MonitorsTest, ThePickerClosesWhenTheMonitorsChange) {
    Click(main().SpeedButton3);
    ASSERT_TRUE(picker().Visible());
    backend.monitors = {{kPrimary}};
    tk::App().GetScreen().MonitorsChanged();
    EXPECT_FALSE(picker().Visible());
    Click(main().SpeedButton3);
    EXPECT_EQ(picker().BoundsRect(), kPrimary);
}

// The rulers open where the user is: whole on the main window's monitor, the left one here, and clear of
// the main window.
TEST_F(MonitorsTest, TheRulersOpenOnTheMainWindowsMonitor) {
    main().SetBounds(-1000, 300, main().Width(), main().Height());
    for (tk::SpeedButton* button : {&main().SpeedButton4, &main().SpeedButton5}) Click(*button);
    for (const tk::Form* ruler : {static_cast<tk::Form*>(vertikalni), static_cast<tk::Form*>(Horizontalni)}) {
        const tk::Rect place = ruler->BoundsRect();
        EXPECT_EQ(place.Intersect(kLeft), place) << place.left << "," << place.top;
        EXPECT_TRUE(place.Intersect(main().BoundsRect()).Empty()) << place.left << "," << place.top;
    }
}

TEST_F(MonitorsTest, TheMagnifierReadsAroundThePointerOnAnyMonitor) {
    Click(main().SpeedButton1);
    for (const tk::Point pointer : {kOnLeft, tk::Point{-3, 700}}) {
        backend.pointer = pointer;
        backend.TickTimers();
        // The middle of the block of the pointer's pixel, column 5 and row 5 of the square.
        const tk::Bitmap& s = HeadlessBackend::DirectSurface(main());
        EXPECT_EQ(s.Pixel(456 + 5 * 92 / 10 + 4, 1 + 5 * 73 / 10 + 3), Painted(pointer)) << pointer.x;
    }
    backend.pointer = {kInGap.x, kInGap.y};
    backend.TickTimers();
    EXPECT_EQ(HeadlessBackend::DirectSurface(main()).Pixel(456 + 50, 1 + 40), tk::kBlack);
}

}  // namespace
}  // namespace huewick::testing
