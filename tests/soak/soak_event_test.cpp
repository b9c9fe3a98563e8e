#include "soak_event.h"

#include <gtest/gtest.h>

#include "designer/main_window.h"
#include "player.h"
#include "rulers/horizontal_ruler.h"

namespace huewick::soak {
namespace {

TEST(Describe, NamesEachEventAsTheCodeNamesItsTarget) {
    Player player;
    const ProgramMap& map = player.Map();
    const auto at = [&](EventKind kind, const tk::Control& control) {
        return EventAt(kind, map.ControlIndex(&control));
    };
    Event press = at(EventKind::Press, Form1->SpeedButton10);
    press.button = tk::MouseButton::Right;
    press.point = {3, -2};
    press.shift = tk::Shift::Shift | tk::Shift::Left;
    Event key = EventAt(EventKind::Key, map.FormIndex(Horizontalni));
    key.value = tk::vk::Left;
    key.shift = tk::Shift::Alt | tk::Shift::Ctrl;
    Event scroll = at(EventKind::Scroll, Form1->ScrollBar5);
    scroll.value = 260;
    Event menu = EventAt(EventKind::Menu);
    for (int i = 0; i < static_cast<int>(map.MenuItems().size()); ++i)
        if (map.MenuItems()[static_cast<std::size_t>(i)] == &Horizontalni->Milimeter1) menu.target = i;
    Event confirm = EventAt(EventKind::FontAnswer);
    confirm.font = tk::Font{.name = "Arial", .height = 14, .bold = true, .colour = tk::kBlue};
    Event drag = EventAt(EventKind::CaptionMove, map.FormIndex(Horizontalni));
    drag.point = {5, -3};
    Event type = at(EventKind::TypeMemo, Form1->Memo1);
    type.value = 2;

    struct Case {
        Event event;
        const char* line;
    };
    const Case cases[] = {
        {press, "press Right at (3,-2) of Form1.SpeedButton10 [Shift+held Left]"},
        {at(EventKind::Release, Form1->BG11), "release Left at (0,0) of Form1.BG11"},
        {at(EventKind::Move, *Form1), "move to (0,0) of Form1"},
        {key, "key Left [Alt+Ctrl] on Horizontalni"},
        {scroll, "scroll Form1.ScrollBar5 to 260"},
        {type, "type \"Two\\nlines\" into Form1.Memo1"},
        {EventAt(EventKind::Tick), "timer tick"},
        {menu, "choose Horizontalni menu: Units > Milimetre"},
        {confirm, "font dialog: confirm \"Arial\" 14 bold, colour value FF0000"},
        {EventAt(EventKind::FontAnswer), "font dialog: cancel"},
        {EventAt(EventKind::Activate, map.FormIndex(Form1)), "activate Form1"},
        {EventAt(EventKind::CloseRequest, map.FormIndex(Form1)), "close command to Form1"},
        {EventAt(EventKind::Show, map.FormIndex(Horizontalni)), "show Horizontalni"},
        {drag, "caption drag of Horizontalni by (5,-3)"},
        {EventAt(EventKind::EndModal), "modal script ends (the window is hidden)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.event, map), c.line);
}

}  // namespace
}  // namespace huewick::soak
