#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture.h"

namespace huewick::testing {
namespace {

using tk::MouseButton;
using tk::Shift;

constexpr tk::Point kInTestText{20, 20};

class ContrastHintTest : public ProgramTest {
protected:
    [[nodiscard]] std::string TestTextHint() { return tk::HintAt(main().Memo1, kInTestText); }
    // Moves a bar as the user's hand would.
    static void Slide(tk::ScrollBar& bar, int position) { tk::ScrollBarMoved(bar, position); }
    void SetBars(tk::ScrollBar& r, tk::ScrollBar& g, tk::ScrollBar& b, int value) {
        Slide(r, value);
        Slide(g, value);
        Slide(b, value);
    }
    // Confirms `height` pixels, bold or not, in the font dialog opened from the test text.
    void ChooseFont(int height, bool bold) {
        backend.fontDialog = [height, bold](const tk::Font&) -> std::optional<tk::Font> {
            tk::Font chosen;
            chosen.height = height;
            chosen.bold = bold;
            return chosen;
        };
        Press(main().Memo1, kInTestText, MouseButton::Left, Shift::Ctrl);
    }
};

TEST_F(ContrastHintTest, TheFirstScreensWhiteBoldTextOnBlackPassesBothLevels) {
    EXPECT_EQ(TestTextHint(), "Contrast 21.00:1 (normal text): AA pass, AAA pass, non-text 3:1 pass");
}

TEST_F(ContrastHintTest, EitherColourChangesTheHintAtOnce) {
    TForm1& f = main();
    SetBars(f.ScrollBar1, f.ScrollBar2, f.ScrollBar3, 255);  // white ground
    EXPECT_EQ(TestTextHint(), "Contrast 1.00:1 (normal text): AA fail, AAA fail, non-text 3:1 fail");
    Click(f.SpeedButton7);
    SetBars(f.ScrollBar4, f.ScrollBar5, f.ScrollBar6, 0x77);  // #777777 text
    EXPECT_EQ(TestTextHint(), "Contrast 4.48:1 (normal text): AA fail, AAA fail, non-text 3:1 pass");
    Slide(f.ScrollBar4, 0x76);
    Slide(f.ScrollBar5, 0x76);
    Slide(f.ScrollBar6, 0x76);
    EXPECT_EQ(TestTextHint(), "Contrast 4.54:1 (normal text): AA pass, AAA fail, non-text 3:1 pass");
    Click(f.SpeedButton6);
    f.SetActiveColour(0, 0, 0);  // as the palette or the picker would
    EXPECT_EQ(TestTextHint(), "Contrast 4.62:1 (normal text): AA pass, AAA fail, non-text 3:1 pass");
}

TEST_F(ContrastHintTest, AChosenFontDecidesBetweenNormalAndLargeText) {
    TForm1& f = main();
    SetBars(f.ScrollBar1, f.ScrollBar2, f.ScrollBar3, 255);
    Click(f.SpeedButton7);
    SetBars(f.ScrollBar4, f.ScrollBar5, f.ScrollBar6, 0x77);
    struct Case {
        int height;
        bool bold;
        const char* hint;
    };
    const Case cases[] = {
        {24, false, "Contrast 4.48:1 (large text): AA pass, AAA fail, non-text 3:1 pass"},   // 18 pt
        {23, false, "Contrast 4.48:1 (normal text): AA fail, AAA fail, non-text 3:1 pass"},  // under 18 pt
        {19, true, "Contrast 4.48:1 (large text): AA pass, AAA fail, non-text 3:1 pass"},    // 14 pt bold
        {18, true,
         "Contrast 4.48:1 (normal text): AA fail, AAA fail, non-text 3:1 pass"},  // under 14 pt bold
    };
    for (const Case& c : cases) {
        ChooseFont(c.height, c.bold);
        EXPECT_EQ(TestTextHint(), c.hint) << c.height << (c.bold ? " bold" : "");
    }
    backend.fontDialog = [](const tk::Font&) { return std::optional<tk::Font>(); };
    Press(f.Memo1, kInTestText, MouseButton::Left, Shift::Ctrl);
    EXPECT_EQ(TestTextHint(), cases[3].hint);  // a cancelled dialog changes nothing
}

}  // namespace
}  // namespace huewick::testing
