#include "reentry_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/startup.h"
#include "designer/main_window.h"
#include "program_map.h"
#include "resources/resources.h"
#include "rulers/horizontal_ruler.h"
#include "toolkit/dispatch.h"
#include "toolkit/headless/headless_backend.h"

namespace huewick::soak {
namespace {

class ReentryMonitorTest : public ::testing::Test {
protected:
    ReentryMonitorTest() : app(backend, &resources::Find) {
        CreateWindows(app);
        app.Run();
    }

    tk::HeadlessBackend backend;
    tk::Application app;
};

TEST_F(ReentryMonitorTest, NamesAHandlerThatRunsInsideItself) {
    // A change handler that moves its own bar once more, as a faulty refresh would.
    tk::ScrollBar& bar = Form1->ScrollBar1;
    bar.OnChange = [&bar, change = bar.OnChange] {
        change();
        if (bar.Position() == 1) bar.SetPosition(2);
    };
    ProgramMap map(app);
    ReentryMonitor monitor(map);
    tk::ScrollBarMoved(bar, 1);
    ASSERT_TRUE(monitor.Violation());
    EXPECT_EQ(*monitor.Violation(), "Form1.ScrollBar1.OnChange ran inside itself 2 deep");
}

TEST_F(ReentryMonitorTest, AllowsTheRulerResizeThatRaisesItToItsMinimum) {
    ProgramMap map(app);
    ReentryMonitor monitor(map);
    Horizontalni->Show();
    const int before = monitor.Calls(&Horizontalni->OnResize);
    tk::MouseDown(Horizontalni->Panel1, tk::MouseButton::Left, {}, {5, 5});
    tk::MouseMove(Horizontalni->Panel1, {}, {-1000, 5});
    EXPECT_EQ(Horizontalni->Width(), 30);
    EXPECT_EQ(monitor.Calls(&Horizontalni->OnResize) - before, 2);  // the shrink, and the raise inside it
    EXPECT_EQ(monitor.Violation(), std::nullopt);
}

TEST_F(ReentryMonitorTest, CountsTheCallsOfEachHandler) {
    ProgramMap map(app);
    ReentryMonitor monitor(map);
    for (int i = 0; i < 3; ++i) {
        tk::MouseDown(Form1->Panel4, tk::MouseButton::Right, {},
                      {Form1->BG11.Left() + 2, Form1->BG11.Top() + 2});
        tk::MouseUp(Form1->Panel4, tk::MouseButton::Right, {},
                    {Form1->BG11.Left() + 2, Form1->BG11.Top() + 2});
    }
    EXPECT_EQ(monitor.Calls(&Form1->BG11.OnMouseDown), 3);
    EXPECT_EQ(monitor.Calls(&Form1->FG11.OnMouseDown), 0);
    const auto ran = monitor.HandlersRun();
    EXPECT_NE(std::ranges::find(ran, "Form1.BG11.OnMouseDown"), ran.end());
}

}  // namespace
}  // namespace huewick::soak
