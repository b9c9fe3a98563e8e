#include <gtest/gtest.h>

#include "fixture.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/dispatch.h"

namespace huewick::testing {
namespace {

// On a screen of two pixels per logical pixel the rulers still measure logical pixels, the unit of
// web layouts, and their hints add what that is in the screen's own pixels.
class DenseRulerTest : public ProgramTest {
protected:
    DenseRulerTest() : ProgramTest(2.0) {}
    THorizontalni& horizontal() { return *Horizontalni; }
    Tvertikalni& vertical() { return *vertikalni; }
    void ResizeHorizontalTo(int width) {
        Press(horizontal().Panel1, {8, 8});
        Move(horizontal().Panel1, {8 + width - horizontal().Width(), 8});
        Release(horizontal().Panel1, {8, 8});
    }
};

TEST_F(DenseRulerTest, HorizontalResizeHintAddsTheSpanInScreenPixels) {
    Click(main().SpeedButton5);
    THorizontalni& h = horizontal();
    EXPECT_EQ(h.Label1.Caption(), "369.00  pxl");
    EXPECT_EQ(tk::HintAt(h.Panel1, {8, 8}), "Resize window (738 device pixels)");
    ResizeHorizontalTo(99);
    EXPECT_EQ(tk::HintAt(h.Panel1, {8, 8}), "Resize window => 69.00  pxl (138 device pixels)");
    EXPECT_EQ(tk::HintAt(h.Panel2, {8, 8}), "Move window");
    tk::MenuChosen(h.Centimeter1);
    EXPECT_EQ(h.Panel1.Hint(), "Resize window => 1.83  cm (138 device pixels)");
}

TEST_F(DenseRulerTest, VerticalResizeHintAddsTheSpanInScreenPixels) {
    Click(main().SpeedButton4);
    Tvertikalni& v = vertical();
    EXPECT_EQ(tk::HintAt(v.Panel1, {8, 8}), "Resize window => 154.00  pxl (308 device pixels)");
    Press(v.Image2, {8, 8});
    Move(v.Image2, {8, 18}, tk::Shift::Left);
    Release(v.Image2, {8, 18});
    EXPECT_EQ(v.Image2.Hint(), "Resize window => 164.00  pxl (328 device pixels)");
    tk::MenuChosen(v.Inch1);
    EXPECT_EQ(v.Image2.Hint(), "Resize window => 1.71  inch (328 device pixels)");
}

// Beside a primary at 1, a monitor at 2: the rulers still measure logical pixels, and the hint tells
// the span in the screen pixels of the monitor the ruler lies on, following it there.
class MixedScaleRulerTest : public ProgramTest {
protected:
    MixedScaleRulerTest()
        : ProgramTest(1.0, [](tk::HeadlessBackend& b) {
              b.monitors = {{tk::Rect::FromBounds(0, 0, 1920, 1080), 1.0},
                            {tk::Rect::FromBounds(1920, 0, 2560, 1440), 2.0}};
          }) {}
};

TEST_F(MixedScaleRulerTest, TheHintFollowsTheScaleOfTheMonitorTheRulerIsMovedTo) {
    Click(main().SpeedButton5);
    THorizontalni& h = *Horizontalni;
    EXPECT_EQ(tk::HintAt(h.Panel1, {8, 8}), "Resize window");
    tk::Moved(h, {2000, 100});  // the dense monitor's logical frame is 1920, 0 to 3200, 720
    EXPECT_EQ(h.Label1.Caption(), "369.00  pxl");
    EXPECT_EQ(tk::HintAt(h.Panel1, {8, 8}), "Resize window (738 device pixels)");
    tk::Moved(h, {100, 100});
    EXPECT_EQ(tk::HintAt(h.Panel1, {8, 8}), "Resize window");

    Click(main().SpeedButton4);
    Tvertikalni& v = *vertikalni;
    EXPECT_EQ(tk::HintAt(v.Panel1, {8, 8}), "Resize window => 154.00  pxl");
    tk::Moved(v, {2600, 300});
    EXPECT_EQ(tk::HintAt(v.Panel1, {8, 8}), "Resize window => 154.00  pxl (308 device pixels)");
}

}  // namespace
}  // namespace huewick::testing
