#include "toolkit/stacking.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "info/info_window.h"
#include "picker/picker_window.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"

namespace huewick::testing {
namespace {

using Forms = std::vector<const tk::Form*>;

class StackingTest : public ProgramTest {};

TEST_F(StackingTest, PickerLiesBelowEveryShownStayOnTopWindowAndIsAScreenCover) {
    Click(main().SpeedButton3);
    ASSERT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form2->ScreenCover());
    EXPECT_EQ(tk::FormsAbove(*Form2), (Forms{Form1}));
    Click(main().SpeedButton5);  // the horizontal ruler, which stays on top too
    ASSERT_TRUE(Horizontalni->Visible());
    EXPECT_EQ(tk::FormsAbove(*Form2), (Forms{Form1, Horizontalni}));
}

TEST_F(StackingTest, OnlyWindowsOutsideTheStayOnTopLayerLieBelowIt) {
    struct Case {
        const char* name;
        const tk::Form* form;
        bool inLayer;
    };
    for (const Case c :
         {Case{"main window", Form1, true}, Case{"picker", Form2, false},
          Case{"horizontal ruler", Horizontalni, true}, Case{"vertical ruler", vertikalni, false},
          Case{"Info window, not modal", Form3, false}}) {
        EXPECT_EQ(tk::InStayOnTopLayer(*c.form), c.inLayer) << c.name;
        EXPECT_EQ(tk::FormsAbove(*c.form).empty(), c.inLayer) << c.name;
        EXPECT_EQ(tk::OwnerOf(*c.form), nullptr) << c.name;
    }
    EXPECT_EQ(tk::FormsAbove(*vertikalni), (Forms{Form1})) << "a hidden ruler is nobody's upper neighbour";
}

TEST_F(StackingTest, ModalInfoWindowBelongsToTheMainWindowAndSharesItsLayer) {
    bool ran = false;
    backend.whileModal = [&](tk::Form& modal) {
        ran = true;
        EXPECT_EQ(tk::OwnerOf(modal), Form1);
        EXPECT_TRUE(tk::InStayOnTopLayer(modal));
        EXPECT_TRUE(tk::FormsAbove(modal).empty());
        EXPECT_EQ(tk::FormsAbove(*Form2), (Forms{Form1, Form3}));
        Click(Form3->SpeedButton1);
    };
    Click(main().SpeedButton8);
    ASSERT_TRUE(ran);
    EXPECT_EQ(tk::OwnerOf(*Form3), nullptr) << "closed, it belongs to nobody";
    EXPECT_EQ(tk::OwnerOf(*Form1), nullptr) << "the main window belongs to nobody, modal or not";
}

TEST_F(StackingTest, DialogsBelongToTheMainWindow) { EXPECT_EQ(tk::DialogOwner(), Form1); }

}  // namespace
}  // namespace huewick::testing
