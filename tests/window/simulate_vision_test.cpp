#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace huewick::testing {
namespace {

constexpr tk::Point kInTestText{40, 30};

class SimulateVisionTest : public ProgramTest {
protected:
    // Red text on the black ground: it passes AA for normal text as it is.
    SimulateVisionTest() {
        Click(main().SpeedButton7);
        main().ScrollBar5.SetPosition(0);
        main().ScrollBar6.SetPosition(0);
    }

    [[nodiscard]] std::string Hint() { return tk::HintAt(main().Memo1, kInTestText); }
};

TEST_F(SimulateVisionTest, TheTestTextOffersTheSimulationsWithNoneChosen) {
    const tk::MenuItem* simulate = MenuEntry(*main().Memo1.ExtraMenu(), {"Simulate"});
    EXPECT_EQ(Captions(simulate), (std::vector<std::string>{"None", "Protanopia", "Deuteranopia",
                                                            "Tritanopia", "Achromatopsia"}));
    for (const tk::MenuItem* entry : simulate->Items()) {
        EXPECT_TRUE(entry->RadioItem());
        EXPECT_EQ(entry->Checked(), entry->Caption() == "None");
    }
    EXPECT_EQ(Hint(), "Contrast 5.25:1 (normal text): AA pass, AAA fail, non-text 3:1 pass");
}

TEST_F(SimulateVisionTest, APreviewSimulatedShowsTheColoursSoSeenAndTheHintJudgesThem) {
    TForm1& f = main();
    struct Case {
        const char* deficiency;
        tk::ColourValue text;  // red as seen so
        const char* hint;
    };
    const Case cases[] = {
        {"Protanopia", tk::Rgb(109, 95, 0),
         "Protanopia: Contrast 3.29:1 (normal text): AA fail, AAA fail, non-text 3:1 pass"},
        {"Deuteranopia", tk::Rgb(163, 144, 0),
         "Deuteranopia: Contrast 6.55:1 (normal text): AA pass, AAA fail, non-text 3:1 pass"},
        {"Tritanopia", tk::Rgb(255, 0, 15),
         "Tritanopia: Contrast 5.26:1 (normal text): AA pass, AAA fail, non-text 3:1 pass"},
        {"Achromatopsia", tk::Rgb(127, 127, 127),
         "Achromatopsia: Contrast 5.24:1 (normal text): AA pass, AAA fail, non-text 3:1 pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deficiency);
        Choose(*f.Memo1.ExtraMenu(), {"Simulate", c.deficiency});
        EXPECT_TRUE(MenuEntry(*f.Memo1.ExtraMenu(), {"Simulate", c.deficiency})->Checked());
        EXPECT_FALSE(MenuEntry(*f.Memo1.ExtraMenu(), {"Simulate", "None"})->Checked());
        EXPECT_EQ(f.Memo1.GetFont().colour, c.text);
        EXPECT_EQ(f.Memo1.Colour(), tk::kBlack);
        EXPECT_EQ(Hint(), c.hint);
        // Only the preview is simulated: the swatch and the code keep the colour itself.
        EXPECT_EQ(f.FG11.BrushColour(), tk::Rgb(255, 0, 0));
        EXPECT_EQ(f.Edit2.Text(), "#FF0000");
    }
    Choose(*f.Memo1.ExtraMenu(), {"Simulate", "None"});
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::Rgb(255, 0, 0));
    EXPECT_EQ(Hint(), "Contrast 5.25:1 (normal text): AA pass, AAA fail, non-text 3:1 pass");
}

TEST_F(SimulateVisionTest, ColoursChangedWhileSimulatingAreShownSimulated) {
    TForm1& f = main();
    Choose(*f.Memo1.ExtraMenu(), {"Simulate", "Protanopia"});
    // The ground turns blue, by either colour's path.
    Click(f.SpeedButton6);
    f.ScrollBar3.SetPosition(255);
    EXPECT_EQ(f.Memo1.Colour(), tk::Rgb(0, 89, 255));
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::Rgb(109, 95, 0));
    EXPECT_EQ(f.BG11.BrushColour(), tk::Rgb(0, 0, 255));
    f.ScrollBar3.SetPosition(0);
    f.ScrollBar1.SetFocus();
    tk::KeyDown(f, 'X', {});
    EXPECT_EQ(f.Memo1.Colour(), tk::Rgb(109, 95, 0));
    EXPECT_EQ(f.Memo1.GetFont().colour, tk::kBlack);
    EXPECT_EQ(Hint().rfind("Protanopia: Contrast 3.29:1", 0), 0u);
}

}  // namespace
}  // namespace huewick::testing
