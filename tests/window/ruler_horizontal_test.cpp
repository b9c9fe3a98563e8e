#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fixture.h"
#include "rulers/horizontal_ruler.h"
#include "toolkit/controls/menu.h"
#include "toolkit/drawing/bitmap.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;
using tk::MouseButton;
using tk::Shift;

// Where the pointer holds the resize post during a drag, in the post's coordinates.
constexpr tk::Point kGrip{8, 8};

class HorizontalRulerTest : public ProgramTest {
protected:
    THorizontalni& ruler() { return *Horizontalni; }

    // The toolbar's "Horizontal ruler" button.
    void ShowRuler() { Click(main().SpeedButton5); }

    // One left-button drag of the resize post by dx, as a pointer held still on the post sees it.
    void ResizeBy(int dx) {
        Press(ruler().Panel1, kGrip);
        Move(ruler().Panel1, {kGrip.x + dx, kGrip.y});
        Release(ruler().Panel1, kGrip);
    }
    void ResizeTo(int width) { ResizeBy(width - ruler().Width()); }
};

TEST_F(HorizontalRulerTest, IsCreatedHiddenAtItsDesignedPlaceAndStaysOnTop) {
    THorizontalni& h = ruler();
    EXPECT_FALSE(h.Visible());
    EXPECT_EQ(h.BoundsRect(), tk::Rect::FromBounds(332, 209, 399, 42));
    EXPECT_TRUE(h.Borderless());
    EXPECT_TRUE(h.StayOnTop());
    EXPECT_TRUE(h.Pixel1.Checked());
    for (const tk::MenuItem* other : {&h.Centimeter1, &h.Milimeter1, &h.Inch1})
        EXPECT_FALSE(other->Checked());
    ASSERT_TRUE(h.Mask().has_value());
    EXPECT_EQ(h.Mask()->Width(), 399);
}

TEST_F(HorizontalRulerTest, ResizeBeforeTheFirstShowingLeavesABlankLabelAndAFittingRegion) {
    THorizontalni& h = ruler();
    h.SetWidth(300);
    EXPECT_EQ(h.Label1.Caption(), " ");
    ASSERT_TRUE(h.Mask().has_value());
    EXPECT_EQ(h.Mask()->Width(), 300);
    EXPECT_TRUE(h.Mask()->Contains({290, 20}));
    EXPECT_FALSE(h.Visible());
}

TEST_F(HorizontalRulerTest, FirstShowingReadsTheSpanBetweenThePostsCentredOnTheBar) {
    ShowRuler();
    THorizontalni& h = ruler();
    EXPECT_TRUE(h.Visible());
    EXPECT_TRUE(h.Active());
    EXPECT_EQ(h.Label1.Caption(), "369.00  pxl");
    EXPECT_EQ(h.Label1.Left(), 399 / 2 - 66 / 2);  // 11 characters of 6 pixels
    EXPECT_EQ(h.Label1.Top(), 29);
    EXPECT_EQ(tk::HintAt(h.Panel1, {8, 8}), "Resize window");
    EXPECT_EQ(tk::HintAt(h.Panel1, {8, 30}), "Resize window");  // Image2 shows its post's hint
    EXPECT_EQ(tk::HintAt(h.Panel2, {8, 8}), "Move window");
    EXPECT_EQ(tk::HintAt(h.Panel2, {8, 30}), "Move window");  // and Image1 its post's
}

TEST_F(HorizontalRulerTest, AsDrawnTheSilverPostsHaveWhiteInnerLinesAndTheReadoutIsBlack) {
    ShowRuler();
    THorizontalni& h = ruler();
    const tk::Bitmap shot = HeadlessBackend::Render(h);
    EXPECT_EQ(shot.Pixel(h.Label1.Left() + 1, 35), tk::kBlack);  // the first digit
    EXPECT_EQ(shot.Pixel(60, 35), tk::kSilver);                  // the bar
    EXPECT_EQ(shot.Pixel(5, 10), tk::kSilver);                   // the move post
    EXPECT_EQ(shot.Pixel(14, 10), tk::kWhite);                   // its inner white line
    EXPECT_EQ(shot.Pixel(384, 10), tk::kWhite);                  // the resize post's line
    EXPECT_EQ(shot.Pixel(390, 10), tk::kSilver);
}

TEST_F(HorizontalRulerTest, PostsShowTheHandPointAndTheirPicturesTheMainWindowsHand) {
    THorizontalni& h = ruler();
    const int hand = main().SpeedButton6.Cursor();
    EXPECT_EQ(hand, 2);
    EXPECT_EQ(h.Image1.Cursor(), hand);
    EXPECT_EQ(h.Image2.Cursor(), hand);
    EXPECT_EQ(tk::CursorAt(h.Panel2, {8, 8}), tk::cursor::HandPoint);
    EXPECT_EQ(tk::CursorAt(h.Panel1, {8, 8}), tk::cursor::HandPoint);
    EXPECT_EQ(tk::CursorAt(h.Panel2, {8, 30}), hand);
    EXPECT_EQ(tk::CursorAt(h.Panel1, {8, 30}), hand);
}

TEST_F(HorizontalRulerTest, NarrowRulersShowTheReadoutInTheResizeHintInstead) {
    ShowRuler();
    THorizontalni& h = ruler();
    struct Case {
        int width;
        const char* label;
        const char* hint;
    };
    for (const Case c :
         {Case{99, "", "Resize window => 69.00  pxl"}, Case{100, "70.00  pxl", "Resize window"},
          Case{31, "", "Resize window => 1.00  pxl"}, Case{500, "470.00  pxl", "Resize window"},
          Case{98, "", "Resize window => 68.00  pxl"}}) {
        ResizeTo(c.width);
        EXPECT_EQ(h.Width(), c.width);
        EXPECT_EQ(h.Label1.Caption(), c.label) << c.width;
        EXPECT_EQ(h.Panel1.Hint(), c.hint) << c.width;
        EXPECT_EQ(tk::HintAt(h.Panel2, {8, 8}), "Move window") << c.width;
    }
}

TEST_F(HorizontalRulerTest, ResizeDragFollowsThePointerAndReshapesTheWindow) {
    ShowRuler();
    THorizontalni& h = ruler();
    Press(h.Image2, {4, 4});  // the picture serves as the post
    Move(h.Image2, {14, 4});
    EXPECT_EQ(h.Width(), 409);
    EXPECT_EQ(h.Panel1.Left(), 393);
    Move(h.Image2, {-6, 4});  // back past the press point
    EXPECT_EQ(h.Width(), 399);
    Release(h.Image2, {4, 4});
    Move(h.Image2, {20, 4});
    EXPECT_EQ(h.Width(), 399);
    EXPECT_EQ(h.Label1.Caption(), "369.00  pxl");
    EXPECT_EQ(h.Left(), 332);
    EXPECT_EQ(h.Height(), 42);

    ResizeTo(200);
    ASSERT_TRUE(h.Mask().has_value());
    EXPECT_EQ(h.Mask()->Width(), 200);
    EXPECT_TRUE(h.Mask()->Contains({190, 20}));
    EXPECT_FALSE(h.Mask()->Contains({183, 20}));
}

TEST_F(HorizontalRulerTest, DraggingFarLeftStopsAtThirtyAndEndsTheDrag) {
    ShowRuler();
    THorizontalni& h = ruler();
    Press(h.Panel1, kGrip);
    Move(h.Panel1, {kGrip.x - 1000, kGrip.y});
    EXPECT_EQ(h.Width(), 30);
    EXPECT_EQ(h.Label1.Caption(), "");
    EXPECT_EQ(h.Panel1.Hint(), "Resize window => 0.00  pxl");
    Move(h.Panel1, {kGrip.x + 200, kGrip.y});  // the button is still held
    EXPECT_EQ(h.Width(), 30);
    Release(h.Panel1, kGrip);
    ResizeBy(40);  // a new press resizes again
    EXPECT_EQ(h.Width(), 70);
}

TEST_F(HorizontalRulerTest, WhenTheDigitsGrowTheLabelIsCentredForItsPreviousText) {
    ShowRuler();
    THorizontalni& h = ruler();
    ResizeTo(128);
    ResizeTo(129);
    EXPECT_EQ(h.Label1.Caption(), "99.00  pxl");
    EXPECT_EQ(h.Label1.Left(), 129 / 2 - 60 / 2);
    ResizeTo(130);
    EXPECT_EQ(h.Label1.Caption(), "100.00  pxl");
    EXPECT_EQ(h.Label1.Left(), 130 / 2 - 60 / 2);  // half a digit right of centre
    ResizeTo(131);
    EXPECT_EQ(h.Label1.Left(), 131 / 2 - 66 / 2);
}

TEST_F(HorizontalRulerTest, ActivationWhileNarrowShowsTheReadoutInLabelAndHint) {
    ShowRuler();
    THorizontalni& h = ruler();
    ResizeTo(80);
    ASSERT_EQ(h.Label1.Caption(), "");
    tk::Activated(main());
    tk::Activated(h);
    EXPECT_EQ(h.Label1.Caption(), "50.00  pxl");
    EXPECT_EQ(h.Panel1.Hint(), "Resize window => 50.00  pxl");
    tk::KeyDown(h, tk::vk::Right, {});  // the next key press empties the label again
    EXPECT_EQ(h.Label1.Caption(), "");
}

struct KeyCase {
    const char* name;
    int key;
    tk::ShiftState shift;
    int dLeft, dTop, dWidth;
};

class HorizontalRulerKeyTest : public HorizontalRulerTest, public ::testing::WithParamInterface<KeyCase> {};

// From a narrow ruler just activated (label showing the readout), so that the refresh every
// key runs shows as the label emptying and the hint telling the new span.
TEST_P(HorizontalRulerKeyTest, KeyMovesOrStretchesAndAlwaysRefreshesTheReadout) {
    const KeyCase c = GetParam();
    ShowRuler();
    THorizontalni& h = ruler();
    ResizeTo(80);
    tk::Activated(main());
    tk::Activated(h);
    ASSERT_EQ(h.Label1.Caption(), "50.00  pxl");

    const tk::Rect before = h.BoundsRect();
    tk::KeyDown(h, c.key, c.shift);
    EXPECT_EQ(h.Left(), before.left + c.dLeft);
    EXPECT_EQ(h.Top(), before.top + c.dTop);
    EXPECT_EQ(h.Width(), 80 + c.dWidth);
    EXPECT_EQ(h.Height(), 42);
    EXPECT_EQ(h.Label1.Caption(), "");
    EXPECT_EQ(h.Panel1.Hint(), "Resize window => " + std::to_string(50 + c.dWidth) + ".00  pxl");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HorizontalRulerKeyTest,
    ::testing::Values(KeyCase{"Left", tk::vk::Left, {}, -1, 0, 0},
                      KeyCase{"Right", tk::vk::Right, {}, 1, 0, 0}, KeyCase{"Up", tk::vk::Up, {}, 0, -1, 0},
                      KeyCase{"Down", tk::vk::Down, {}, 0, 1, 0},
                      KeyCase{"ShiftLeft", tk::vk::Left, Shift::Shift, -5, 0, 0},
                      KeyCase{"ShiftRight", tk::vk::Right, Shift::Shift, 5, 0, 0},
                      KeyCase{"ShiftUp", tk::vk::Up, Shift::Shift, 0, -5, 0},
                      KeyCase{"ShiftDown", tk::vk::Down, Shift::Shift, 0, 5, 0},
                      KeyCase{"AltLeft", tk::vk::Left, Shift::Alt, 0, 0, -1},
                      KeyCase{"AltRight", tk::vk::Right, Shift::Alt, 0, 0, 1},
                      KeyCase{"AltUp", tk::vk::Up, Shift::Alt, 0, 0, 0},
                      KeyCase{"AltDown", tk::vk::Down, Shift::Alt, 0, 0, 0},
                      KeyCase{"CtrlLeft", tk::vk::Left, Shift::Ctrl, 0, 0, -5},
                      KeyCase{"CtrlRight", tk::vk::Right, Shift::Ctrl, 0, 0, 5},
                      KeyCase{"CtrlUp", tk::vk::Up, Shift::Ctrl, 0, 0, 0},
                      KeyCase{"CtrlDown", tk::vk::Down, Shift::Ctrl, 0, 0, 0},
                      KeyCase{"ShiftCtrlLeft", tk::vk::Left, Shift::Shift | Shift::Ctrl, 0, 0, 0},
                      KeyCase{"ShiftAltRight", tk::vk::Right, Shift::Shift | Shift::Alt, 0, 0, 0},
                      KeyCase{"AltCtrlUp", tk::vk::Up, Shift::Alt | Shift::Ctrl, 0, 0, 0},
                      KeyCase{"OtherKey", 65, {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HorizontalRulerTest, CtrlLeftAtThirtyThreeStopsAtThirty) {
    ShowRuler();
    THorizontalni& h = ruler();
    ResizeTo(33);
    tk::KeyDown(h, tk::vk::Left, Shift::Ctrl);
    EXPECT_EQ(h.Width(), 30);
    EXPECT_EQ(h.Panel1.Hint(), "Resize window => 0.00  pxl");
}

TEST_F(HorizontalRulerTest, AKeyDuringAResizeDragEndsIt) {
    ShowRuler();
    THorizontalni& h = ruler();
    Press(h.Panel1, kGrip);
    Move(h.Panel1, {kGrip.x + 10, kGrip.y});
    ASSERT_EQ(h.Width(), 409);
    tk::KeyDown(h, tk::vk::Up, {});
    Move(h.Panel1, {kGrip.x + 30, kGrip.y});
    EXPECT_EQ(h.Width(), 409);
    EXPECT_EQ(h.Top(), 208);
    Release(h.Panel1, kGrip);
}

TEST_F(HorizontalRulerTest, UnitChosenFromEitherPostsMenuChangesTheReadout) {
    ShowRuler();
    THorizontalni& h = ruler();
    struct Case {
        tk::Control* opener;
        tk::Point at;
        tk::MenuItem* item;
        const char* label;
    };
    for (const Case c : {Case{&h.Panel1, {8, 8}, &h.Inch1, "3.84  inch"},
                         Case{&h.Panel2, {8, 20}, &h.Centimeter1, "9.76  cm"},
                         Case{&h.Image2, {8, 8}, &h.Milimeter1, "97.63  mm"},
                         Case{&h.Shape1, {0, 20}, &h.Pixel1, "369.00  pxl"},  // the white line
                         Case{&h.Image1, {8, 8}, &h.Inch1, "3.84  inch"}}) {
        backend.popups.clear();
        Press(*c.opener, c.at, MouseButton::Right);
        Release(*c.opener, c.at, MouseButton::Right);
        ASSERT_EQ(backend.popups.size(), 1u) << c.item->Caption();
        EXPECT_EQ(backend.popups[0].menu, &h.PopupMenu1);
        tk::MenuChosen(*c.item);
        EXPECT_EQ(h.Label1.Caption(), c.label);
        for (const tk::MenuItem* unit : {&h.Pixel1, &h.Centimeter1, &h.Milimeter1, &h.Inch1})
            EXPECT_EQ(unit->Checked(), unit == c.item) << unit->Caption();
    }
    EXPECT_EQ(backend.popups[0].screen, h.Image1.ClientToScreen({8, 8}));
}

TEST_F(HorizontalRulerTest, MenuHoldsTheUnitsSubmenuASeparatorAndExit) {
    const THorizontalni& h = ruler();
    ASSERT_EQ(h.PopupMenu1.Items.Items().size(), 3u);
    EXPECT_EQ(h.PopupMenu1.Items.Items()[0], &h.Units1);
    EXPECT_EQ(h.Units1.Caption(), "Units");
    EXPECT_TRUE(h.PopupMenu1.Items.Items()[1]->IsSeparator());
    EXPECT_EQ(h.PopupMenu1.Items.Items()[2]->Caption(), "Exit");
    std::vector<std::string> units;
    for (const tk::MenuItem* item : h.Units1.Items()) {
        EXPECT_TRUE(item->RadioItem());
        units.push_back(item->Caption());
    }
    EXPECT_EQ(units, (std::vector<std::string>{"Pixel", "Centimetre", "Milimetre", "Inch"}));
}

TEST_F(HorizontalRulerTest, ChoosingAUnitWhileNarrowShowsItInLabelAndHint) {
    ShowRuler();
    THorizontalni& h = ruler();
    ResizeTo(96);
    tk::MenuChosen(h.Inch1);
    EXPECT_EQ(h.Label1.Caption(), "0.69  inch");
    EXPECT_EQ(h.Panel1.Hint(), "Resize window => 0.69  inch");
}

TEST_F(HorizontalRulerTest, RightAndMiddleButtonsNeitherMoveNorResize) {
    ShowRuler();
    THorizontalni& h = ruler();
    for (const MouseButton b : {MouseButton::Right, MouseButton::Middle}) {
        for (tk::Control* post : std::initializer_list<tk::Control*>{&h.Panel1, &h.Panel2}) {
            backend.popups.clear();
            Press(*post, {8, 20}, b);
            Move(*post, {12, 22});
            Release(*post, {12, 22}, b);
            Move(*post, {4, 24});
            EXPECT_EQ(h.BoundsRect(), tk::Rect::FromBounds(332, 209, 399, 42));
            EXPECT_EQ(backend.popups.size(), b == MouseButton::Right ? 1u : 0u);
        }
    }
}

TEST_F(HorizontalRulerTest, MovePostDragsTheWindowUntilTheLeftRelease) {
    ShowRuler();
    THorizontalni& h = ruler();
    struct Case {
        tk::Control* handle;
        tk::Point press;
    };
    for (const Case c : {Case{&h.Panel2, {5, 20}}, Case{&h.Image1, {3, 3}}}) {
        const tk::Point start{h.Left(), h.Top()};
        Press(*c.handle, c.press);
        Move(*c.handle, {c.press.x + 40, c.press.y + 300});  // far outside the post: still captured
        EXPECT_EQ(h.Left(), start.x + 40);
        EXPECT_EQ(h.Top(), start.y + 300);
        Release(*c.handle, c.press, MouseButton::Right);  // only the left release ends it
        Move(*c.handle, {c.press.x - 10, c.press.y});
        EXPECT_EQ(h.Left(), start.x + 30);
        Release(*c.handle, c.press);
        Move(*c.handle, {c.press.x + 50, c.press.y});
        EXPECT_EQ(h.Left(), start.x + 30);
        EXPECT_EQ(h.Width(), 399);
    }
}

TEST_F(HorizontalRulerTest, PressesOnTheWhiteLinesAndTheCaptionSurfaceReachNoHandler) {
    ShowRuler();
    THorizontalni& h = ruler();
    struct Case {
        const char* name;
        tk::WinControl* target;  // the windowed control the press arrives at
        tk::Point at;
        int captionDrags;
    };
    for (const Case c :
         {Case{"move post's line", &h.Panel2, {14, 10}, 0}, Case{"resize post's line", &h.Panel1, {1, 10}, 0},
          Case{"bar", &h, {60, 35}, 1}, Case{"label", &h, {h.Label1.Left() + 2, 35}, 1}}) {
        const tk::Rect before = h.BoundsRect();
        const int drags = HeadlessBackend::CaptionDrags(h);
        tk::MouseDown(*c.target, MouseButton::Left, {}, c.at);
        tk::MouseMove(*c.target, {}, {c.at.x + 25, c.at.y + 7});
        tk::MouseUp(*c.target, MouseButton::Left, {}, {c.at.x + 25, c.at.y + 7});
        EXPECT_EQ(h.BoundsRect(), before) << c.name;
        EXPECT_EQ(h.Label1.Caption(), "369.00  pxl") << c.name;
        EXPECT_EQ(HeadlessBackend::CaptionDrags(h) - drags, c.captionDrags) << c.name;
    }
    backend.popups.clear();
    tk::MouseDown(h, MouseButton::Right, {}, {60, 35});
    tk::MouseUp(h, MouseButton::Right, {}, {60, 35});
    EXPECT_TRUE(backend.popups.empty());
    EXPECT_EQ(tk::HitTest(h, {60, 35}), tk::HTCAPTION);
}

TEST_F(HorizontalRulerTest, RegionIsAUWithCutOuterCorners) {
    THorizontalni& h = ruler();
    ASSERT_TRUE(h.Mask().has_value());
    struct Case {
        tk::Point p;
        bool inside;
    };
    for (const Case c :
         {Case{{0, 0}, false}, Case{{3, 3}, false}, Case{{10, 10}, true}, Case{{0, 41}, true},
          Case{{398, 0}, false}, Case{{395, 3}, false}, Case{{388, 10}, true}, Case{{14, 20}, true},
          Case{{15, 20}, false}, Case{{383, 20}, false}, Case{{384, 20}, true}, Case{{200, 29}, false},
          Case{{200, 30}, true}, Case{{398, 41}, true}}) {
        EXPECT_EQ(h.Mask()->Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST_F(HorizontalRulerTest, PressInACutCornerDoesNothing) {
    ShowRuler();
    THorizontalni& h = ruler();
    Press(h.Panel2, {1, 1});
    Move(h.Panel2, {5, 5});
    Release(h.Panel2, {5, 5});
    EXPECT_EQ(h.Left(), 332);
    EXPECT_EQ(h.Top(), 209);
}

TEST_F(HorizontalRulerTest, ExitHidesAndTheNextShowingKeepsPlaceSizeAndUnit) {
    ShowRuler();
    THorizontalni& h = ruler();
    tk::MenuChosen(h.Inch1);
    ResizeTo(222);
    tk::KeyDown(h, tk::vk::Down, Shift::Shift);
    tk::MenuChosen(h.Exit1);
    EXPECT_FALSE(h.Visible());
    EXPECT_FALSE(h.Active());

    ShowRuler();
    EXPECT_TRUE(h.Visible());
    EXPECT_EQ(h.BoundsRect(), tk::Rect::FromBounds(332, 214, 222, 42));
    EXPECT_EQ(h.Label1.Caption(), "2.00  inch");
    EXPECT_TRUE(h.Inch1.Checked());
    EXPECT_FALSE(h.Pixel1.Checked());
}

}  // namespace
}  // namespace huewick::testing
