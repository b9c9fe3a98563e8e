#include "screen_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>

#include "app/startup.h"
#include "designer/main_window.h"
#include "info/info_window.h"
#include "picker/picker_window.h"
#include "program_map.h"
#include "reentry_monitor.h"
#include "resources/resources.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/dispatch.h"
#include "toolkit/drawing/canvas.h"

namespace huewick::soak {
namespace {

using Plant = std::function<void(tk::HeadlessBackend&)>;

// The checks' verdict on a fresh program after `plant` changed its windows, the way a fault
// would leave them (often behind the handlers' backs).
std::optional<Broken> CheckAfter(const Plant& plant, bool ticked = false) {
    tk::HeadlessBackend backend;
    tk::Application app(backend, &resources::Find);
    CreateWindows(app);
    app.Run();
    const tk::Font testText = Form1->Memo1.GetFont();
    ProgramMap map(app);
    ReentryMonitor monitor(map);
    ScreenChecks checks(backend, monitor);
    const ScreenChecks::Before before = checks.Take();
    plant(backend);
    return checks.After(before, testText, ticked);
}

void PressAndRelease(tk::Control& c) {
    tk::WinControl& target = *c.Parent();
    const tk::Point p{c.Left() + 1, c.Top() + 1};
    tk::MouseDown(target, tk::MouseButton::Left, {}, p);
    tk::MouseUp(target, tk::MouseButton::Left, {}, p);
}

TEST(ScreenChecks, WindowsAsTheProgramLeavesThemBreakNoRule) {
    EXPECT_EQ(CheckAfter([](auto&) {}), std::nullopt);
    const Plant everyWindowUp = [](tk::HeadlessBackend& backend) {
        for (tk::Form* form : std::initializer_list<tk::Form*>{Horizontalni, vertikalni, Form2}) form->Show();
        PressAndRelease(Form1->SpeedButton7);
        PressAndRelease(Form1->FG11);
        Form1->SpeedButton1Click();
        backend.TickTimers();
    };
    EXPECT_EQ(CheckAfter(everyWindowUp, true), std::nullopt);
}

TEST(ScreenChecks, EachRuleSeesItsFault) {
    struct Case {
        const char* fault;
        std::function<void(tk::HeadlessBackend&)> plant;
        const char* rule;
        bool ticked = false;
    };
    const Case cases[] = {
        {"a value label with a leading zero",
         [](auto&) {
             tk::ScrollBarMoved(Form1->ScrollBar2, 7);
             Form1->Label8.SetCaption("07");
         },
         "value labels"},
        {"a code with a letter past F", [](auto&) { Form1->Edit1.SetText("#00000g"); }, "colour codes"},
        {"a hidden bar moved without its colour", [](auto&) { Form1->ScrollBar4.SetPosition(3); },
         "colour codes"},
        {"a swatch out of step with its bars", [](auto&) { Form1->BG11.SetBrushColour(tk::kBlue); },
         "swatches"},
        {"both colours' bars visible", [](auto&) { Form1->ScrollBar5.Show(); }, "colour mode"},
        {"test text not in the foreground colour",
         [](auto&) {
             tk::Font font = Form1->Memo1.GetFont();
             font.colour = tk::kBlue;
             Form1->Memo1.SetFont(font);
         },
         "test text"},
        {"test text in a font nobody confirmed",
         [](auto&) {
             tk::Font font = Form1->Memo1.GetFont();
             font.height += 5;
             Form1->Memo1.SetFont(font);
         },
         "test text"},
        {"a hover label that is no web colour", [](auto&) { Form1->edit3.SetCaption("#123456"); },
         "hover label"},
        {"a main window between its heights", [](auto&) { Form1->SetHeight(100); }, "main window size"},
        {"the magnifier running in the normal width", [](auto&) { Form1->Timer1.SetEnabled(true); },
         "magnifier"},
        {"a magnifier square painted over after its tick",
         [](tk::HeadlessBackend& b) {
             Form1->SpeedButton1Click();
             b.TickTimers();
             Form1->DirectCanvas()->FillRect({456, 0, 550, 75}, tk::kWhite);
         },
         "magnifier", true},
        {"a horizontal ruler that grew taller", [](auto&) { Horizontalni->SetHeight(50); },
         "horizontal ruler size"},
        {"a vertical ruler left wider",
         [](auto&) {
             vertikalni->OnResize = nullptr;
             vertikalni->SetWidth(41);
         },
         "vertical ruler size"},
        {"a horizontal readout for another width",
         [](auto&) {
             Horizontalni->Show();
             Horizontalni->Label1.SetCaption("1.00  pxl");
         },
         "horizontal ruler readout"},
        {"a vertical readout for another height",
         [](auto&) {
             vertikalni->Show();
             vertikalni->Image2.SetHint("Resize window => 1.00  pxl");
         },
         "vertical ruler readout"},
        {"no unit checked", [](auto&) { Horizontalni->Pixel1.SetChecked(false); }, "ruler units"},
        {"a picker open off the screen's corner",
         [](auto&) {
             Form2->Show();
             Form2->SetLeft(5);
         },
         "picker"},
        {"a ruler whose region kept its old size",
         [](auto&) {
             Horizontalni->OnResize = nullptr;
             Horizontalni->SetWidth(200);
         },
         "window shapes"},
        {"a scroll bar without the hand cursor",
         [](auto&) { Form1->ScrollBar3.SetCursor(tk::cursor::Default); }, "cursors"},
        {"a swatch with a cursor of its own", [](auto&) { Form1->FG11.SetCursor(tk::cursor::HandPoint); },
         "cursors"},
        {"an Info window open without being modal", [](auto&) { Form3->Show(); }, "info window"},
        {"a swatch press that copies nothing",
         [](tk::HeadlessBackend& b) {
             b.clipboardWritable = false;
             PressAndRelease(Form1->BG11);
         },
         "clipboard"},
        {"a link the Info window does not show",
         [](auto&) { tk::App().ShellOpen("https://elsewhere.example/"); }, "shell"},
        {"an exit code other than 1", [](auto&) { tk::App().EndProcess(0); }, "program end"},
        {"a close command that ends the message loop",
         [](auto&) {
             Form1->OnClose = nullptr;
             tk::CloseRequested(*Form1);
         },
         "program end"},
    };
    for (const Case& c : cases) {
        const std::optional<Broken> broken = CheckAfter(c.plant, c.ticked);
        ASSERT_TRUE(broken) << c.fault;
        EXPECT_EQ(broken->check, c.rule) << c.fault << ": " << broken->detail;
    }
}

}  // namespace
}  // namespace huewick::soak
