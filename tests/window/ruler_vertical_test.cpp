#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fixture.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/controls/menu.h"
#include "toolkit/drawing/bitmap.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;
using tk::MouseButton;
using tk::Shift;

// Where the pointer holds the resize handle, in Image2's coordinates.
constexpr tk::Point kGrip{8, 8};

// The shift state of a move while `b` is held.
tk::ShiftState Held(MouseButton b) {
    switch (b) {
        case MouseButton::Left:
            return tk::Shift::Left;
        case MouseButton::Right:
            return tk::Shift::Right;
        case MouseButton::Middle:
            return tk::Shift::Middle;
    }
    return {};
}

class VerticalRulerTest : public ProgramTest {
protected:
    Tvertikalni& ruler() { return *vertikalni; }

    // The toolbar's "Vertical ruler" button.
    void ShowRuler() { Click(main().SpeedButton4); }

    // A left-button drag of the resize handle by dy, as a pointer held still on it sees it.
    void ResizeBy(int dy) {
        Press(ruler().Image2, kGrip);
        Move(ruler().Image2, {kGrip.x, kGrip.y + dy}, tk::Shift::Left);
        Release(ruler().Image2, kGrip);
    }
};

TEST_F(VerticalRulerTest, IsCreatedHiddenFortyWideWithItsHintAlreadySet) {
    Tvertikalni& v = ruler();
    EXPECT_FALSE(v.Visible());
    EXPECT_EQ(v.BoundsRect(), tk::Rect::FromBounds(205, 111, 40, 188));
    EXPECT_TRUE(v.Borderless());
    EXPECT_FALSE(v.StayOnTop());
    EXPECT_EQ(v.Image2.Hint(), "Resize window => 154.00  pxl");
    EXPECT_TRUE(v.Pixel1.Checked());
    // The bars follow the narrowed window.
    EXPECT_EQ(v.Panel2.BoundsRect(), tk::Rect::FromBounds(0, 0, 40, 17));
    EXPECT_EQ(v.Panel1.BoundsRect(), tk::Rect::FromBounds(0, 171, 40, 17));
    EXPECT_EQ(v.Panel3.BoundsRect(), tk::Rect::FromBounds(16, 0, 24, 17));
    ASSERT_TRUE(v.Mask().has_value());
    EXPECT_EQ(v.Mask()->Width(), 40);
}

TEST_F(VerticalRulerTest, FirstShowingHintsTheSpanBetweenTheArmsOnTheHandleOnly) {
    ShowRuler();
    Tvertikalni& v = ruler();
    EXPECT_TRUE(v.Visible());
    EXPECT_TRUE(v.Active());
    EXPECT_EQ(v.Width(), 40);
    EXPECT_EQ(tk::HintAt(v.Panel1, {8, 8}), "Resize window => 154.00  pxl");
    EXPECT_EQ(tk::HintAt(v.Panel2, {8, 8}), "");   // the move picture
    EXPECT_EQ(tk::HintAt(v.Panel2, {30, 5}), "");  // the move bar
    EXPECT_EQ(tk::HintAt(v.Panel3, {10, 8}), "");  // the resize bar beside the handle
    EXPECT_EQ(tk::HintAt(v, {5, 90}), "");         // the spine
}

TEST_F(VerticalRulerTest, AsDrawnTheSilverBarsHaveWhiteInnerLines) {
    ShowRuler();
    const tk::Bitmap shot = HeadlessBackend::Render(ruler());
    EXPECT_EQ(shot.Pixel(5, 90), tk::kSilver);        // the spine
    EXPECT_EQ(shot.Pixel(30, 5), tk::kSilver);        // the move bar
    EXPECT_EQ(shot.Pixel(30, 16), tk::kWhite);        // its white line
    EXPECT_EQ(shot.Pixel(30, 171), tk::kWhite);       // the resize bar's white line
    EXPECT_EQ(shot.Pixel(30, 180), tk::kButtonFace);  // the resize bar beside the handle
}

TEST_F(VerticalRulerTest, PicturesShowTheMainWindowsHandAndTheResizeBarTheHandPoint) {
    Tvertikalni& v = ruler();
    const int hand = main().SpeedButton6.Cursor();
    EXPECT_EQ(hand, 2);
    EXPECT_EQ(tk::CursorAt(v.Panel2, {8, 8}), hand);
    EXPECT_EQ(tk::CursorAt(v.Panel1, {8, 8}), hand);
    EXPECT_EQ(tk::CursorAt(v.Panel2, {30, 5}), tk::cursor::Default);
    EXPECT_EQ(v.Panel1.Cursor(), tk::cursor::HandPoint);
}

// The bar right of the handle answers no press, yet used to show the bar's hand-point.
TEST_F(VerticalRulerTest, TheDeadPartOfTheResizeBarShowsTheArrow) {
    ShowRuler();
    Tvertikalni& v = ruler();
    EXPECT_EQ(tk::CursorAt(v.Panel3, {10, 8}), tk::cursor::Arrow);
    EXPECT_EQ(tk::CursorAt(v.Panel3, {10, 0}), tk::cursor::Arrow);  // its white line
    EXPECT_EQ(tk::CursorAt(v.Panel1, {8, 8}), main().SpeedButton6.Cursor());
}

TEST_F(VerticalRulerTest, AnyButtonDragsTheHandleAndItsReleaseEndsTheResize) {
    ShowRuler();
    Tvertikalni& v = ruler();
    for (const MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        backend.popups.clear();
        const int start = v.Height();
        Press(v.Image2, kGrip, b);
        // Small steps: without the left button's capture the pointer must stay on the handle,
        // which follows the bottom edge.
        for (int step = 0; step < 5; ++step) Move(v.Image2, {kGrip.x, kGrip.y + 4}, Held(b));
        EXPECT_EQ(v.Height(), start + 20);
        EXPECT_EQ(v.Image2.Hint(), "Resize window => " + std::to_string(start + 20 - 34) + ".00  pxl");
        Release(v.Image2, kGrip, b);
        Move(v.Image2, {kGrip.x, kGrip.y + 4}, Held(b));
        EXPECT_EQ(v.Height(), start + 20);
        EXPECT_EQ(v.Width(), 40);
        EXPECT_EQ(v.Left(), 205);
        EXPECT_EQ(v.Top(), 111);
        ASSERT_EQ(backend.popups.size(), b == MouseButton::Right ? 1u : 0u);
        if (b == MouseButton::Right) {
            EXPECT_EQ(backend.popups[0].menu, &v.PopupMenu1);
        }
    }
    ASSERT_TRUE(v.Mask().has_value());
    EXPECT_EQ(v.Mask()->Height(), 188 + 60);
}

// A right or middle button captures nothing, so its release off the handle never reaches it; the
// resize used to go on with the next hover, with no button held.
TEST_F(VerticalRulerTest, AResizeWhoseReleaseWentElsewhereEndsAtTheNextMoveWithoutAButton) {
    ShowRuler();
    Tvertikalni& v = ruler();
    for (const MouseButton b : {MouseButton::Right, MouseButton::Middle}) {
        const int start = v.Height();
        Press(v.Image2, kGrip, b);
        Move(v.Image2, {kGrip.x, kGrip.y + 6}, Held(b));
        EXPECT_EQ(v.Height(), start + 6);
        // The release happened off the window; the pointer comes back with no button down.
        Move(v.Image2, {kGrip.x, kGrip.y + 30});
        Move(v.Image2, {kGrip.x, kGrip.y + 30}, Held(b));
        EXPECT_EQ(v.Height(), start + 6);
    }
}

TEST_F(VerticalRulerTest, DraggingFarUpStopsAtThirtyFourAndEndsTheDrag) {
    ShowRuler();
    Tvertikalni& v = ruler();
    Press(v.Image2, kGrip);
    Move(v.Image2, {kGrip.x, kGrip.y - 1000}, tk::Shift::Left);
    EXPECT_EQ(v.Height(), 34);
    EXPECT_EQ(v.Image2.Hint(), "Resize window => 0.00  pxl");
    Move(v.Image2, {kGrip.x, kGrip.y + 100}, tk::Shift::Left);  // the button is still held
    EXPECT_EQ(v.Height(), 34);
    Release(v.Image2, kGrip);
    ResizeBy(10);
    EXPECT_EQ(v.Height(), 44);
    EXPECT_EQ(v.Image2.Hint(), "Resize window => 10.00  pxl");
}

TEST_F(VerticalRulerTest, UnitChosenFromEitherPictureRefreshesTheHintAtOnce) {
    ShowRuler();
    Tvertikalni& v = ruler();
    struct Case {
        tk::Image* opener;
        tk::MenuItem* item;
        const char* hint;
    };
    for (const Case c : {Case{&v.Image2, &v.Centimeter1, "Resize window => 4.07  cm"},
                         Case{&v.Image1, &v.Milimeter1, "Resize window => 40.75  mm"},
                         Case{&v.Image2, &v.Inch1, "Resize window => 1.60  inch"},
                         Case{&v.Image1, &v.Pixel1, "Resize window => 154.00  pxl"}}) {
        backend.popups.clear();
        Press(*c.opener, {4, 4}, MouseButton::Right);
        Release(*c.opener, {4, 4}, MouseButton::Right);
        ASSERT_EQ(backend.popups.size(), 1u) << c.item->Caption();
        EXPECT_EQ(backend.popups[0].menu, &v.PopupMenu1);
        EXPECT_EQ(backend.popups[0].screen, c.opener->ClientToScreen({4, 4}));
        tk::MenuChosen(*c.item);
        EXPECT_EQ(v.Image2.Hint(), c.hint);
        for (const tk::MenuItem* unit : {&v.Pixel1, &v.Centimeter1, &v.Milimeter1, &v.Inch1})
            EXPECT_EQ(unit->Checked(), unit == c.item) << unit->Caption();
    }
    EXPECT_EQ(v.Height(), 188);
}

TEST_F(VerticalRulerTest, MenuCaptionsAreTheVerticalRulersOwn) {
    const Tvertikalni& v = ruler();
    ASSERT_EQ(v.PopupMenu1.Items.Items().size(), 3u);
    EXPECT_EQ(v.PopupMenu1.Items.Items()[0], &v.Units1);
    EXPECT_EQ(v.Units1.Caption(), "Units");
    EXPECT_TRUE(v.PopupMenu1.Items.Items()[1]->IsSeparator());
    EXPECT_EQ(v.PopupMenu1.Items.Items()[2]->Caption(), "Exit");
    std::vector<std::string> units;
    for (const tk::MenuItem* item : v.Units1.Items()) {
        EXPECT_TRUE(item->RadioItem());
        units.push_back(item->Caption());
    }
    EXPECT_EQ(units, (std::vector<std::string>{"Pixel", "Centimeter", "Milimeter", "Inch"}));
}

TEST_F(VerticalRulerTest, PressesOutsideTheHandlesDoNothingAndOpenNoMenu) {
    ShowRuler();
    Tvertikalni& v = ruler();
    struct Case {
        const char* name;
        tk::WinControl* target;  // the windowed control the press arrives at
        tk::Point at;
        MouseButton button;
        int captionDrags;
    };
    for (const Case c : {Case{"resize bar beside the handle", &v.Panel3, {8, 8}, MouseButton::Left, 0},
                         Case{"resize bar, right button", &v.Panel3, {8, 8}, MouseButton::Right, 0},
                         Case{"resize bar's white line", &v.Panel3, {8, 0}, MouseButton::Left, 0},
                         Case{"move bar's white line", &v.Panel2, {20, 16}, MouseButton::Left, 0},
                         Case{"move bar, right button", &v.Panel2, {20, 5}, MouseButton::Right, 0},
                         Case{"spine", &v, {5, 90}, MouseButton::Left, 1},
                         Case{"spine, right button", &v, {5, 90}, MouseButton::Right, 0}}) {
        backend.popups.clear();
        const tk::Rect before = v.BoundsRect();
        const std::string hint = v.Image2.Hint();
        const int drags = HeadlessBackend::CaptionDrags(v);
        tk::MouseDown(*c.target, c.button, {}, c.at);
        tk::MouseMove(*c.target, {}, {c.at.x + 1, c.at.y + 1});
        tk::MouseUp(*c.target, c.button, {}, {c.at.x + 1, c.at.y + 1});
        EXPECT_EQ(v.BoundsRect(), before) << c.name;
        EXPECT_EQ(v.Image2.Hint(), hint) << c.name;
        EXPECT_TRUE(backend.popups.empty()) << c.name;
        EXPECT_EQ(HeadlessBackend::CaptionDrags(v) - drags, c.captionDrags) << c.name;
    }
    EXPECT_EQ(tk::HitTest(v, {5, 90}), tk::HTCAPTION);
}

TEST_F(VerticalRulerTest, MoveBarDragsTheWindowUntilTheLeftRelease) {
    ShowRuler();
    Tvertikalni& v = ruler();
    struct Case {
        tk::Control* handle;
        tk::Point press;
    };
    for (const Case c : {Case{&v.Panel2, {25, 5}}, Case{&v.Image1, {5, 5}}}) {
        const tk::Point start{v.Left(), v.Top()};
        Press(*c.handle, c.press, MouseButton::Right);  // other buttons start nothing
        Move(*c.handle, {c.press.x + 1, c.press.y + 1});
        Release(*c.handle, {c.press.x + 1, c.press.y + 1}, MouseButton::Right);
        EXPECT_EQ(v.Left(), start.x);

        Press(*c.handle, c.press);
        Move(*c.handle, {c.press.x + 300, c.press.y + 40});  // far outside the bar: still captured
        EXPECT_EQ(v.Left(), start.x + 300);
        EXPECT_EQ(v.Top(), start.y + 40);
        Release(*c.handle, c.press, MouseButton::Middle);  // only the left release ends it
        Move(*c.handle, {c.press.x, c.press.y - 10});
        EXPECT_EQ(v.Top(), start.y + 30);
        Release(*c.handle, c.press);
        Move(*c.handle, {c.press.x + 2, c.press.y + 2});
        EXPECT_EQ(v.Left(), start.x + 300);
        EXPECT_EQ(v.Top(), start.y + 30);
        EXPECT_EQ(v.Height(), 188);
    }
}

TEST_F(VerticalRulerTest, RegionIsABracketWithCutOuterCorners) {
    Tvertikalni& v = ruler();
    ASSERT_TRUE(v.Mask().has_value());
    struct Case {
        tk::Point p;
        bool inside;
    };
    for (const Case c :
         {Case{{0, 0}, true}, Case{{20, 5}, true}, Case{{39, 0}, false}, Case{{36, 3}, false},
          Case{{25, 5}, true}, Case{{39, 10}, false}, Case{{11, 90}, true}, Case{{12, 90}, false},
          Case{{30, 90}, false}, Case{{39, 187}, false}, Case{{20, 180}, true}, Case{{0, 187}, true}}) {
        EXPECT_EQ(v.Mask()->Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST_F(VerticalRulerTest, KeysDoNothing) {
    ShowRuler();
    Tvertikalni& v = ruler();
    for (const int key : {tk::vk::Left, tk::vk::Right, tk::vk::Up, tk::vk::Down}) {
        for (const tk::ShiftState shift :
             {tk::ShiftState{}, tk::ShiftState{Shift::Alt}, tk::ShiftState{Shift::Ctrl}}) {
            tk::KeyDown(v, key, shift);
            EXPECT_EQ(v.BoundsRect(), tk::Rect::FromBounds(205, 111, 40, 188));
        }
    }
}

TEST_F(VerticalRulerTest, WidthStaysFortyWhateverSetsIt) {
    Tvertikalni& v = ruler();
    v.SetWidth(154);
    EXPECT_EQ(v.Width(), 40);
    EXPECT_EQ(v.Mask()->Width(), 40);
}

TEST_F(VerticalRulerTest, ExitHidesAndTheNextShowingKeepsPlaceHeightAndUnit) {
    ShowRuler();
    Tvertikalni& v = ruler();
    tk::MenuChosen(v.Inch1);
    ResizeBy(-58);  // 96 pixels between the arms
    Press(v.Panel2, {25, 5});
    Move(v.Panel2, {35, 25});
    Release(v.Panel2, {25, 5});
    tk::MenuChosen(v.Exit1);
    EXPECT_FALSE(v.Visible());

    ShowRuler();
    EXPECT_TRUE(v.Visible());
    EXPECT_EQ(v.BoundsRect(), tk::Rect::FromBounds(215, 131, 40, 130));
    EXPECT_EQ(v.Image2.Hint(), "Resize window => 1.00  inch");
    EXPECT_TRUE(v.Inch1.Checked());
}

}  // namespace
}  // namespace huewick::testing
