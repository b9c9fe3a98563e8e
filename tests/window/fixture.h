#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "designer/main_window.h"
#include "resources/resources.h"
#include "toolkit/application.h"
#include "toolkit/controls/menu.h"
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

// The entry reached from `menu` through the captions of `path`, one a level; nullptr when there is none.
[[nodiscard]] inline tk::MenuItem* MenuEntry(const tk::PopupMenu& menu,
                                             std::initializer_list<std::string_view> path) {
    const tk::MenuItem* level = &menu.Items;
    tk::MenuItem* found = nullptr;
    for (std::string_view caption : path) {
        found = nullptr;
        for (tk::MenuItem* item : level->Items())
            if (item->Caption() == caption) found = item;
        if (!found) return nullptr;
        level = found;
    }
    return found;
}

// The captions of an entry's submenu, in order.
[[nodiscard]] inline std::vector<std::string> Captions(const tk::MenuItem* item) {
    std::vector<std::string> captions;
    if (item)
        for (const tk::MenuItem* entry : item->Items()) captions.push_back(entry->Caption());
    return captions;
}

// Chooses the entry reached through `path`, as a user does; fails the test when it is missing or greyed.
inline void Choose(const tk::PopupMenu& menu, std::initializer_list<std::string_view> path) {
    tk::MenuItem* item = MenuEntry(menu, path);
    ASSERT_NE(item, nullptr) << "no such entry";
    ASSERT_TRUE(item->Enabled()) << item->Caption() << " is greyed";
    tk::MenuChosen(*item);
}

// A fresh state folder (XDG_STATE_HOME) for one test, so that no test reads or writes the user's
// recent colours or settings; removed afterwards.
class StateFolder {
public:
    StateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "huewick-state-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) path_ = made;
        setenv("XDG_STATE_HOME", path_.c_str(), 1);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;
    ~StateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        unsetenv("XDG_STATE_HOME");
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

    StateFolder state;
    tk::HeadlessBackend backend;
    tk::Application app;
};

}  // namespace huewick::testing
