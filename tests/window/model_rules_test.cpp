#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "toolkit/controls/menu.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/shape.h"

namespace huewick::testing {
namespace {

using tk::MouseButton;

// A window with a panel holding two overlapping shapes and a scroll bar, logging events.
class LogForm : public tk::Form {
public:
    LogForm() {
        SetBounds(100, 100, 200, 100);
        panel.SetParent(this);
        panel.SetBounds(10, 10, 150, 80);
        lower.SetParent(&panel);
        lower.SetBounds(0, 0, 40, 40);
        upper.SetParent(&panel);
        upper.SetBounds(30, 0, 40, 40);
        bar.SetParent(&panel);
        bar.SetBounds(0, 60, 100, 12);
        bar.SetRange(0, 255);
        for (auto [shape, name] : {std::pair{&lower, "lower"}, std::pair{&upper, "upper"}}) {
            const std::string n = name;
            shape->OnMouseDown = [this, n](MouseButton, tk::ShiftState, int x, int y) {
                log.push_back(n + " down " + std::to_string(x) + "," + std::to_string(y));
            };
            shape->OnMouseMove = [this, n](tk::ShiftState, int x, int y) {
                log.push_back(n + " move " + std::to_string(x) + "," + std::to_string(y));
            };
            shape->OnMouseUp = [this, n](MouseButton, tk::ShiftState, int x, int y) {
                log.push_back(n + " up " + std::to_string(x) + "," + std::to_string(y));
            };
        }
        bar.OnChange = [this] { log.push_back("change " + std::to_string(bar.Position())); };
        OnResize = [this] {
            log.push_back("resize " + std::to_string(Width()));
            if (Width() <= 30) SetWidth(30);
        };
    }

    tk::Panel panel;
    tk::Shape lower, upper;
    tk::ScrollBar bar;
    std::vector<std::string> log;
};

class ModelRulesTest : public ::testing::Test {
protected:
    ModelRulesTest() : app(backend) {
        app.CreateForm(form);
        form->Show();
        form->log.clear();
    }
    using Log = std::vector<std::string>;

    tk::HeadlessBackend backend;
    tk::Application app;
    LogForm* form = nullptr;
};

TEST_F(ModelRulesTest, ScrollBarRunsOnChangeOnlyWhenThePositionReallyChanges) {
    struct Case {
        int set;
        int position;
        bool changes;
    };
    for (const Case c : {Case{10, 10, true}, Case{10, 10, false}, Case{300, 255, true}, Case{256, 255, false},
                         Case{-4, 0, true}, Case{0, 0, false}}) {
        form->log.clear();
        form->bar.SetPosition(c.set);
        EXPECT_EQ(form->bar.Position(), c.position) << c.set;
        EXPECT_EQ(form->log.size(), c.changes ? 1u : 0u) << c.set;
    }
}

TEST_F(ModelRulesTest, ModelPushesReachThePeerOncePerChange) {
    const int before = tk::HeadlessBackend::ChangeCount(form->bar, tk::Aspect::Position);
    form->bar.SetPosition(7);
    form->bar.SetPosition(7);
    tk::ScrollBarMoved(form->bar, 7);
    EXPECT_EQ(tk::HeadlessBackend::ChangeCount(form->bar, tk::Aspect::Position) - before, 1);
}

TEST_F(ModelRulesTest, ResizeHandlerRunsNestedInsideTheSetter) {
    form->SetWidth(20);
    form->log.push_back("after");
    EXPECT_EQ(form->log, (Log{"resize 20", "resize 30", "after"}));
    EXPECT_EQ(form->Width(), 30);
    form->log.clear();
    form->SetLeft(5);
    EXPECT_TRUE(form->log.empty());
}

TEST_F(ModelRulesTest, MoveHandlerRunsNestedInsideTheSetterOncePerMove) {
    form->OnMove = [this] {
        form->log.push_back("move " + std::to_string(form->Left()) + "," + std::to_string(form->Top()));
    };
    const int top = form->Top();
    const int wider = form->Width() + 10;
    form->SetLeft(5);
    form->log.push_back("after");
    form->SetBounds(5, 7, form->Width(), form->Height());
    tk::Moved(*form, {5, 7});
    tk::Moved(*form, {-40, 7});
    form->SetWidth(wider);
    EXPECT_EQ(form->log, (Log{"move 5," + std::to_string(top), "after", "move 5,7", "move -40,7",
                              "resize " + std::to_string(wider)}));
}

TEST_F(ModelRulesTest, LaterGraphicSiblingTakesTheClickInAnOverlap) {
    tk::MouseDown(form->panel, MouseButton::Left, {}, {35, 5});
    tk::MouseUp(form->panel, MouseButton::Left, {}, {35, 5});
    tk::MouseDown(form->panel, MouseButton::Right, {}, {10, 5});
    EXPECT_EQ(form->log, (Log{"upper down 5,5", "upper up 5,5", "lower down 10,5"}));
}

TEST_F(ModelRulesTest, LeftPressCapturesMovesAndReleaseOutsideTheControl) {
    tk::MouseDown(form->panel, MouseButton::Left, {}, {5, 5});
    tk::MouseMove(form->panel, {}, {35, 5});    // over the upper shape
    tk::MouseMove(form->panel, {}, {120, 70});  // off both shapes
    tk::MouseUp(form->panel, MouseButton::Left, {}, {120, 70});
    tk::MouseMove(form->panel, {}, {35, 5});
    EXPECT_EQ(form->log, (Log{"lower down 5,5", "lower move 35,5", "lower move 120,70", "lower up 120,70",
                              "upper move 5,5"}));
    EXPECT_EQ(tk::CaptureControl(), nullptr);
}

TEST_F(ModelRulesTest, WindowHiddenByAPressLeavesNoCaptureBehind) {
    form->lower.OnMouseDown = [this](MouseButton, tk::ShiftState, int, int) { form->Hide(); };
    tk::MouseDown(form->panel, MouseButton::Left, {}, {5, 5});
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(tk::CaptureControl(), nullptr);
}

TEST_F(ModelRulesTest, RightPressDoesNotCapture) {
    tk::MouseDown(form->panel, MouseButton::Right, {}, {5, 5});
    tk::MouseMove(form->panel, {}, {35, 5});
    EXPECT_EQ(form->log, (Log{"lower down 5,5", "upper move 5,5"}));
}

TEST_F(ModelRulesTest, HintsAndCursorsAreInheritedFromTheParent) {
    form->panel.SetHint("panel hint");
    form->upper.SetHint("upper hint");
    form->panel.SetCursor(2);
    EXPECT_EQ(tk::HintAt(form->panel, {35, 5}), "upper hint");
    EXPECT_EQ(tk::HintAt(form->panel, {5, 5}), "panel hint");
    EXPECT_EQ(tk::HintAt(form->panel, {120, 40}), "panel hint");
    EXPECT_EQ(tk::HintAt(*form, {190, 95}), "");
    form->lower.SetCursor(1);
    EXPECT_EQ(tk::CursorAt(form->panel, {5, 5}), 1);
    EXPECT_EQ(tk::CursorAt(form->panel, {35, 5}), 2);
}

TEST_F(ModelRulesTest, PopupOpensAfterTheRightButtonsMouseUpHandling) {
    tk::PopupMenu menu;
    tk::MenuItem item("Exit");
    menu.Items.Add(item);
    form->panel.SetPopup(&menu);
    backend.popups.clear();
    form->upper.OnMouseUp = [&](MouseButton, tk::ShiftState, int, int) {
        form->log.push_back("up, popups " + std::to_string(backend.popups.size()));
    };
    tk::MouseDown(form->panel, MouseButton::Right, {}, {35, 5});
    tk::MouseUp(form->panel, MouseButton::Right, {}, {35, 5});
    ASSERT_EQ(backend.popups.size(), 1u);
    EXPECT_EQ(form->log.back(), "up, popups 0");
    EXPECT_EQ(backend.popups[0].menu, &menu);
    EXPECT_EQ(backend.popups[0].screen, (tk::Point{100 + 10 + 35, 100 + 10 + 5}));
    tk::MouseUp(form->panel, MouseButton::Left, {}, {35, 5});
    EXPECT_EQ(backend.popups.size(), 1u);
}

TEST_F(ModelRulesTest, CaptionAnswerMovesTheWindowAndReachesNoHandler) {
    int pressed = 0;
    form->OnMouseDown = [&](MouseButton, tk::ShiftState, int, int) { ++pressed; };
    form->OnHitTest = [](int answer) { return answer == tk::HTCLIENT ? tk::HTCAPTION : answer; };
    tk::MouseDown(*form, MouseButton::Left, {}, {190, 95});
    tk::MouseDown(*form, MouseButton::Right, {}, {190, 95});
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(tk::HeadlessBackend::CaptionDrags(*form), 1);
    // Panels keep their normal hit test.
    tk::MouseDown(form->panel, MouseButton::Left, {}, {5, 5});
    EXPECT_EQ(form->log, (Log{"lower down 5,5"}));
}

TEST_F(ModelRulesTest, PointsOutsideTheRegionNeverReachTheWindow) {
    form->SetRegion(tk::Region::Polygon({{20, 0}, {200, 0}, {200, 100}, {20, 100}}));
    tk::MouseDown(form->panel, MouseButton::Left, {}, {5, 5});  // window x 15: cut away
    tk::MouseUp(form->panel, MouseButton::Left, {}, {5, 5});
    tk::MouseDown(form->panel, MouseButton::Left, {}, {35, 5});
    EXPECT_EQ(form->log, (Log{"upper down 5,5"}));
}

TEST_F(ModelRulesTest, HiddenWindowsReceiveNothing) {
    int keys = 0;
    form->OnKeyDown = [&](int, tk::ShiftState) { ++keys; };
    form->Hide();
    tk::MouseDown(form->panel, MouseButton::Left, {}, {35, 5});
    tk::KeyDown(*form, tk::vk::Left, {});
    tk::Activated(*form);
    EXPECT_TRUE(form->log.empty());
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(app.ActiveForm(), nullptr);
}

TEST_F(ModelRulesTest, AlignedChildrenFollowTheirParent) {
    tk::Panel right, bottom;
    right.SetParent(&form->panel);
    right.SetBounds(0, 0, 16, 5);
    right.SetAlign(tk::Align::Right);
    bottom.SetParent(&form->panel);
    bottom.SetBounds(0, 0, 5, 12);
    bottom.SetAlign(tk::Align::Bottom);
    EXPECT_EQ(bottom.BoundsRect(), tk::Rect::FromBounds(0, 68, 150, 12));
    EXPECT_EQ(right.BoundsRect(), tk::Rect::FromBounds(134, 0, 16, 68));
    form->panel.SetWidth(200);
    EXPECT_EQ(right.BoundsRect(), tk::Rect::FromBounds(184, 0, 16, 68));
}

TEST_F(ModelRulesTest, TimersTickOnlyWhileEnabled) {
    tk::Timer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    backend.TickTimers();
    timer.SetEnabled(true);
    backend.TickTimers();
    backend.TickTimers();
    timer.SetEnabled(false);
    backend.TickTimers();
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace huewick::testing
