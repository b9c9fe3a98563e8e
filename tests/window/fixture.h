#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/startup.h"
#include "designer/main_window.h"
#include "resources/resources.h"
#include "toolkit/application.h"
#include "toolkit/dispatch.h"
#include "toolkit/headless/headless_backend.h"

namespace huewick::testing {

// Points at the centre of a control, in its windowed parent's coordinates.
[[nodiscard]] inline tk::Point CentreInParent(const tk::Control& c) {
    return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2};
}

// The windowed control that receives raw input for `c`: itself, or its parent.
[[nodiscard]] inline tk::WinControl& InputTarget(tk::Control& c) {
    return c.IsWindowed() ? static_cast<tk::WinControl&>(c) : *c.Parent();
}

// `p` in the control's own coordinates, turned into its input target's.
[[nodiscard]] inline tk::Point ToTarget(tk::Control& c, tk::Point p) {
    return c.IsWindowed() ? p : tk::Point{c.Left() + p.x, c.Top() + p.y};
}

inline void Press(tk::Control& c, tk::Point p, tk::MouseButton b = tk::MouseButton::Left,
                  tk::ShiftState s = {}) {
    tk::MouseDown(InputTarget(c), b, s, ToTarget(c, p));
}
inline void Move(tk::Control& c, tk::Point p, tk::ShiftState s = {}) {
    tk::MouseMove(InputTarget(c), s, ToTarget(c, p));
}
inline void Release(tk::Control& c, tk::Point p, tk::MouseButton b = tk::MouseButton::Left,
                    tk::ShiftState s = {}) {
    tk::MouseUp(InputTarget(c), b, s, ToTarget(c, p));
}
// A press and release at the centre of the control.
inline void Click(tk::Control& c, tk::MouseButton b = tk::MouseButton::Left, tk::ShiftState s = {}) {
    const tk::Point centre{c.Width() / 2, c.Height() / 2};
    Press(c, centre, b, s);
    Release(c, centre, b, s);
}

// The program started on the headless backend with a 1920 x 1080 screen at 96 dpi, which on a
// high-density screen has `pixelRatio` times as many pixels across and down; `arrange` may then
// set out another desktop before the windows are made.
class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(double pixelRatio = 1.0,
                         const std::function<void(tk::HeadlessBackend&)>& arrange = {})
        : app(backend, &resources::Find) {
        backend.pixelRatio = pixelRatio;
        backend.screen = tk::Bitmap(static_cast<int>(1920 * pixelRatio), static_cast<int>(1080 * pixelRatio));
        if (arrange) arrange(backend);
        CreateWindows(app);
        app.Run();
    }

    TForm1& main() { return *Form1; }

    tk::HeadlessBackend backend;
    tk::Application app;
};

}  // namespace huewick::testing
