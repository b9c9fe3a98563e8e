#include "player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "designer/main_window.h"
#include "event_generator.h"
#include "info/info_window.h"
#include "replay_source.h"
#include "rulers/horizontal_ruler.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/scroll_bar.h"

namespace huewick::soak {
namespace {

// What a user sees of every window: bounds, visibility, texts, hints, bar positions.
std::string Screen(const Player& player) {
    std::string text;
    for (tk::Control* c : player.Map().Controls()) {
        const tk::Rect& r = c->BoundsRect();
        text += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                std::to_string(r.bottom) + (c->Visible() ? " shown " : " hidden ") + c->Hint();
        if (const auto* label = dynamic_cast<const tk::Label*>(c)) text += " " + label->Caption();
        if (const auto* bar = dynamic_cast<const tk::ScrollBar*>(c))
            text += " " + std::to_string(bar->Position());
        text += "\n";
    }
    return text + Form1->Edit1.Text() + Form1->Edit2.Text() + Form1->Memo1.GetFont().name;
}

Event Mouse(const Player& player, EventKind kind, const tk::Control& control, tk::MouseButton button,
            tk::ShiftState shift = {}) {
    Event event = EventAt(kind, player.Map().ControlIndex(&control));
    event.button = button;
    event.shift = shift;
    event.point = {control.Width() / 2, control.Height() / 2};
    return event;
}

std::vector<Event> Click(const Player& player, const tk::Control& control, tk::ShiftState shift = {}) {
    return {Mouse(player, EventKind::Press, control, tk::MouseButton::Left, shift),
            Mouse(player, EventKind::Release, control, tk::MouseButton::Left, shift)};
}

std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Player, ReplayingAGeneratedRunPlaysTheSameEventsToTheSameScreen) {
    std::vector<Event> played;
    std::string screen;
    {
        Player player;
        EventGenerator generator(42, 2000);
        ASSERT_EQ(player.Play(generator), std::nullopt);
        played = player.Played();
        screen = Screen(player);
    }
    ASSERT_GT(played.size(), 500u);
    Player replay;
    ReplaySource source(played);
    ASSERT_EQ(replay.Play(source), std::nullopt);
    EXPECT_EQ(replay.Played(), played);
    EXPECT_EQ(Screen(replay), screen);
}

TEST(Player, EventsTheProgramCannotReceiveDoNothing) {
    Player player;
    const std::string start = Screen(player);
    const int horizontal = player.Map().FormIndex(Horizontalni);
    const int unitItem = [&] {
        for (int i = 0; i < static_cast<int>(player.Map().MenuItems().size()); ++i)
            if (player.Map().MenuItems()[static_cast<std::size_t>(i)] == &Horizontalni->Inch1) return i;
        return -1;
    }();
    Event key = EventAt(EventKind::Key, horizontal);
    key.value = tk::vk::Right;
    const std::vector<Event> events{
        Mouse(player, EventKind::Press, Horizontalni->Panel2, tk::MouseButton::Left),  // hidden window
        Mouse(player, EventKind::Move, Horizontalni->Panel2, tk::MouseButton::Left),
        key,                                                      // to a window that is not active
        EventAt(EventKind::Menu, unitItem),                       // with no menu open
        EventAt(EventKind::Show, player.Map().FormIndex(Form3)),  // the Info window shows only modally
        EventAt(EventKind::CaptionMove, horizontal),              // of a hidden window
        EventAt(EventKind::FontAnswer),                           // with no dialog open
        EventAt(EventKind::EndModal),                             // with no modal window
    };
    ReplaySource source(events);
    EXPECT_EQ(player.Play(source), std::nullopt);
    EXPECT_EQ(Screen(player), start);
    EXPECT_TRUE(Horizontalni->Pixel1.Checked());
}

TEST(Player, AModalWindowsScriptEndsWithItsEvents) {
    Player player;
    const std::vector<Event> events = Click(player, Form1->SpeedButton8) + Click(player, Form3->Label9);
    ReplaySource source(events);
    EXPECT_EQ(player.Play(source), std::nullopt);
    EXPECT_EQ(player.Played(), events);
    EXPECT_EQ(player.Backend().shellLog, std::vector<std::string>{Form3->Label9.Caption()});
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(player.ModalForm(), nullptr);
}

TEST(Player, EventsAfterTheModalScriptEndsReachTheMainWindow) {
    Player player;
    const std::vector<Event> events = Click(player, Form1->SpeedButton8) +
                                      std::vector<Event>{EventAt(EventKind::EndModal)} +
                                      Click(player, Form1->SpeedButton2);
    ReplaySource source(events);
    EXPECT_EQ(player.Play(source), std::nullopt);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(Form1->Height(), 152);
}

TEST(Player, TheFontDialogTakesTheAnswerThatFollowsThePress) {
    Player player;
    tk::Font chosen;
    chosen.name = "Tahoma";
    chosen.height = 20;
    chosen.colour = tk::kBlue;
    Event confirm = EventAt(EventKind::FontAnswer);
    confirm.font = chosen;
    const tk::ShiftState ctrl = tk::Shift::Ctrl;
    // The first press finds no answer next and cancels; the second is answered.
    const std::vector<Event> events =
        Click(player, Form1->Memo1, ctrl) + std::vector<Event>{confirm} +
        std::vector<Event>{Mouse(player, EventKind::Press, Form1->Memo1, tk::MouseButton::Left, ctrl),
                           confirm};
    ReplaySource source(events);
    EXPECT_EQ(player.Play(source), std::nullopt);
    EXPECT_EQ(player.Backend().fontDialogRuns, 2);
    EXPECT_EQ(Form1->Memo1.GetFont().name, "Tahoma");
    EXPECT_EQ(Form1->Memo1.GetFont().height, 20);
    EXPECT_EQ(Form1->Memo1.GetFont().colour, Form1->FG11.BrushColour());
}

TEST(Player, GeneratedRunsReachEveryHandlerOfEveryWindow) {
    std::set<std::string> ran;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        Player player;
        EventGenerator generator(seed, 800);
        ASSERT_EQ(player.Play(generator), std::nullopt) << seed;
        for (const std::string& name : player.Monitor().HandlersRun()) ran.insert(name);
    }
    std::vector<std::string> unreached;
    for (const char* handler : {"Form1.OnActivate",
                                "Form1.OnClose",
                                "Form1.Timer1.OnTimer",
                                "Form1.ScrollBar1.OnChange",
                                "Form1.ScrollBar6.OnChange",
                                "Form1.SpeedButton1.OnClick",
                                "Form1.SpeedButton2.OnClick",
                                "Form1.SpeedButton3.OnClick",
                                "Form1.SpeedButton4.OnClick",
                                "Form1.SpeedButton5.OnClick",
                                "Form1.SpeedButton6.OnClick",
                                "Form1.SpeedButton7.OnClick",
                                "Form1.SpeedButton8.OnClick",
                                "Form1.SpeedButton9.OnClick",
                                "Form1.SpeedButton10.OnMouseMove",
                                "Form1.BG11.OnMouseDown",
                                "Form1.FG11.OnMouseMove",
                                "Form1.Memo1.OnMouseDown",
                                "Form1.Image4.OnMouseDown",
                                "Form1.Image4.OnMouseMove",
                                "Form2.OnActivate",
                                "Form2.OnClose",
                                "Form2.OnKeyDown",
                                "Form2.Image1.OnMouseDown",
                                "Form2.Image1.OnMouseMove",
                                "Horizontalni.OnKeyDown",
                                "Horizontalni.OnResize",
                                "Horizontalni.Panel1.OnMouseMove",
                                "Horizontalni.Image1.OnMouseMove",
                                "Horizontalni menu: Units > Inch OnClick",
                                "Horizontalni menu: Exit OnClick",
                                "vertikalni.OnResize",
                                "vertikalni.Image2.OnMouseMove",
                                "vertikalni.Panel2.OnMouseMove",
                                "vertikalni menu: Units > Centimeter OnClick",
                                "vertikalni menu: Exit OnClick",
                                "Form3.SpeedButton1.OnClick",
                                "Form3.Label1.OnClick",
                                "Form3.Label9.OnClick",
                                "Form3.Label9.OnMouseMove"})
        if (!ran.contains(handler)) unreached.push_back(handler);
    EXPECT_EQ(unreached, std::vector<std::string>{});
}

}  // namespace
}  // namespace huewick::soak
