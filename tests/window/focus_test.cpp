#include <gtest/gtest.h>

#include <vector>

#include "colour/colour_code.h"
#include "fixture.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;
using tk::Shift;

using FocusTest = ProgramTest;

void Tab(tk::Form& form, tk::ShiftState shift = {}) { tk::KeyDown(form, tk::vk::Tab, shift); }

TEST_F(FocusTest, TheFirstFocusIsTheForegroundCodeBoxSoTypingGoesThere) {
    EXPECT_EQ(main().ActiveControl(), &main().Edit2);
    EXPECT_EQ(main().Edit2.SelLength(), 0);  // it does not select on focus
}

TEST_F(FocusTest, TabVisitsTheVisibleControlsInTabOrderBothWays) {
    TForm1& f = main();
    struct Case {
        const char* mode;
        std::vector<tk::WinControl*> order;  // from the first focus on
    };
    const Case cases[] = {
        {"background", {&f.Edit2, &f.Memo1, &f.ScrollBar1, &f.ScrollBar2, &f.ScrollBar3, &f.Edit1}},
        {"foreground", {&f.Edit2, &f.Memo1, &f.ScrollBar4, &f.ScrollBar5, &f.ScrollBar6, &f.Edit1}},
    };
    for (const Case& c : cases) {
        if (std::string(c.mode) == "foreground") Click(f.SpeedButton7);
        f.Edit2.SetFocus();
        for (std::size_t i = 1; i <= c.order.size(); ++i) {
            Tab(f);
            EXPECT_EQ(f.ActiveControl(), c.order[i % c.order.size()]) << c.mode << " forward " << i;
        }
        for (std::size_t i = c.order.size(); i-- > 0;) {
            Tab(f, Shift::Shift);
            EXPECT_EQ(f.ActiveControl(), c.order[i]) << c.mode << " backward " << i;
        }
    }
}

TEST_F(FocusTest, CtrlTabAndAltTabMoveNoFocus) {
    Tab(main(), Shift::Ctrl);
    Tab(main(), Shift::Alt);
    EXPECT_EQ(main().ActiveControl(), &main().Edit2);
}

TEST_F(FocusTest, OnlyTheBackgroundCodeBoxSelectsItsTextWhenTheKeyboardFocusesIt) {
    TForm1& f = main();
    f.Edit2.SetSelection(7, 0);
    for (int i = 0; i < 5; ++i) Tab(f);
    ASSERT_EQ(f.ActiveControl(), &f.Edit1);
    EXPECT_EQ(f.Edit1.SelectedText(), "#000000");
    Tab(f);
    ASSERT_EQ(f.ActiveControl(), &f.Edit2);
    EXPECT_EQ(f.Edit2.SelLength(), 0);
}

TEST_F(FocusTest, AClickThatFocusesTheBackgroundCodeBoxSelectsNothing) {
    TForm1& f = main();
    tk::FocusEntered(f.Edit1, true);
    EXPECT_EQ(f.ActiveControl(), &f.Edit1);
    EXPECT_EQ(f.Edit1.SelLength(), 0);
}

TEST_F(FocusTest, KeysOnAFocusedBarMoveItAsANativeBarDoesAndRefreshTheColour) {
    TForm1& f = main();
    struct Case {
        int key;
        int position;  // afterwards, in order from 0
    };
    const Case cases[] = {
        {tk::vk::Right, 1},   {tk::vk::Down, 2},       {tk::vk::Left, 1},   {tk::vk::Up, 0},
        {tk::vk::Left, 0},    {tk::vk::PageDown, 5},   {tk::vk::PageUp, 0}, {tk::vk::End, 255},
        {tk::vk::Right, 255}, {tk::vk::PageDown, 255}, {tk::vk::Home, 0},   {'A', 0},
    };
    tk::FocusEntered(f.ScrollBar2, true);
    for (const Case& c : cases) {
        tk::KeyDown(f, c.key, {});
        EXPECT_EQ(f.ScrollBar2.Position(), c.position) << c.key;
        // The change handler ran: the green value label and the code follow the bar.
        EXPECT_EQ(f.Label8.Caption(), std::to_string(c.position)) << c.key;
        EXPECT_EQ(f.Edit1.Text(), ColourCode(0, c.position, 0)) << c.key;
    }
}

TEST_F(FocusTest, KeysWithTheFocusInACodeBoxMoveNoBar) {
    TForm1& f = main();
    tk::FocusEntered(f.Edit1, true);
    tk::KeyDown(f, tk::vk::End, {});
    tk::KeyDown(f, tk::vk::Right, {});
    EXPECT_EQ(f.ScrollBar1.Position(), 0);
    EXPECT_EQ(f.ScrollBar2.Position(), 0);
    EXPECT_EQ(f.ScrollBar3.Position(), 0);
}

TEST_F(FocusTest, AFocusedBarThatTheModeSwitchHidesGivesTheFocusBackToTheWindow) {
    TForm1& f = main();
    tk::FocusEntered(f.ScrollBar3, true);
    Click(f.SpeedButton7);
    EXPECT_EQ(f.ActiveControl(), nullptr);
    EXPECT_GT(HeadlessBackend::ChangeCount(f, tk::Aspect::Focus), 0);
    tk::KeyDown(f, tk::vk::End, {});  // no bar has the focus now
    EXPECT_EQ(f.ScrollBar6.Position(), 255);
    EXPECT_EQ(f.ScrollBar3.Position(), 0);
    Tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.Edit2);
}

TEST_F(FocusTest, HiddenBarsTakeNoFocusFromThePlatform) {
    TForm1& f = main();
    tk::FocusEntered(f.ScrollBar4, true);
    EXPECT_EQ(f.ActiveControl(), &f.Edit2);
}

TEST_F(FocusTest, TheFocusReachesThePlatformOnlyWhenItMoves) {
    TForm1& f = main();
    const int before = HeadlessBackend::ChangeCount(f.Memo1, tk::Aspect::Focus);
    Tab(f);
    EXPECT_EQ(HeadlessBackend::ChangeCount(f.Memo1, tk::Aspect::Focus), before + 1);
    tk::FocusEntered(f.Memo1, false);  // the platform confirming it
    EXPECT_EQ(HeadlessBackend::ChangeCount(f.Memo1, tk::Aspect::Focus), before + 1);
}

TEST_F(FocusTest, LowerCaseTypedOverTheSameCodeIsShownAgainInUpperCase) {
    TForm1& f = main();
    struct Case {
        tk::Edit* edit;
        const char* typed;
        const char* stored;
    };
    // Shift+Left at the end and "f"; Ctrl+A, "b", Ctrl+A, "b".
    const Case cases[] = {{&f.Edit2, "#FFFFFf", "#FFFFFF"}, {&f.Edit1, "b", "B"}, {&f.Edit1, "b", "B"}};
    for (const Case& c : cases) {
        const int before = HeadlessBackend::ChangeCount(*c.edit, tk::Aspect::Text);
        tk::EditTyped(*c.edit, c.typed);
        EXPECT_EQ(c.edit->Text(), c.stored);
        EXPECT_EQ(HeadlessBackend::ChangeCount(*c.edit, tk::Aspect::Text), before + 1) << c.typed;
    }
    const int before = HeadlessBackend::ChangeCount(f.Edit1, tk::Aspect::Text);
    tk::EditTyped(f.Edit1, "B");  // already as shown: nothing to redraw
    EXPECT_EQ(HeadlessBackend::ChangeCount(f.Edit1, tk::Aspect::Text), before);
}

}  // namespace
}  // namespace huewick::testing
