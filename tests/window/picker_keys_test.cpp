#include <gtest/gtest.h>

#include "fixture.h"
#include "picker/picker_window.h"

namespace huewick::testing {
namespace {

using tk::Shift;

// The program with every screen pixel a colour of its own, so that the swatch tells exactly which
// pixel lies under the hot spot, on a screen of `pixelRatio` pixels per logical pixel.
class PickerKeysTest : public ProgramTest {
protected:
    explicit PickerKeysTest(double pixelRatio = 1.0) : ProgramTest(pixelRatio) {
        for (int y = 0; y < backend.screen.Height(); ++y)
            for (int x = 0; x < backend.screen.Width(); ++x) backend.screen.SetPixel(x, y, ColourOf({x, y}));
    }
    static tk::ColourValue ColourOf(tk::Point pixel) {
        return tk::Rgb(pixel.x % 256, pixel.y % 256, pixel.x / 256 * 16 + pixel.y / 256);
    }
    TForm2& picker() { return *Form2; }

    // Opens the picker and brings the hand to `pixel`, clear of the main window above it.
    void OpenWithPointerAt(tk::Point pixel) {
        Click(main().SpeedButton3);
        backend.WarpPointer(pixel);
        ASSERT_EQ(picker().Shape1.BrushColour(), ColourOf(pixel));
    }
    void Key(int key, tk::ShiftState shift = {}) { tk::KeyDown(picker(), key, shift); }
};

constexpr tk::Point kStart{1000, 800};

TEST_F(PickerKeysTest, ArrowsMoveThePointerOneScreenPixelOrTenWithShiftAndTheSwatchFollows) {
    struct Case {
        const char* name;
        int key;
        tk::ShiftState shift;
        tk::Point pointer;  // after the key
    };
    const Case cases[] = {
        {"Right", tk::vk::Right, {}, {1001, 800}},
        {"Left", tk::vk::Left, {}, {999, 800}},
        {"Up", tk::vk::Up, {}, {1000, 799}},
        {"Down", tk::vk::Down, {}, {1000, 801}},
        {"Shift+Right", tk::vk::Right, Shift::Shift, {1010, 800}},
        {"Shift+Left", tk::vk::Left, Shift::Shift, {990, 800}},
        {"Shift+Up", tk::vk::Up, Shift::Shift, {1000, 790}},
        {"Shift+Down", tk::vk::Down, Shift::Shift, {1000, 810}},
        {"Ctrl+Right", tk::vk::Right, Shift::Ctrl, kStart},
        {"Alt+Down", tk::vk::Down, Shift::Alt, kStart},
        {"a letter", 'A', {}, kStart},
    };
    for (const Case& c : cases) {
        OpenWithPointerAt(kStart);
        Key(c.key, c.shift);
        EXPECT_EQ(backend.pointer, c.pointer) << c.name;
        EXPECT_EQ(picker().Shape1.BrushColour(), ColourOf(c.pointer)) << c.name;
        EXPECT_TRUE(picker().Visible()) << c.name;
        Key(tk::vk::Escape);
    }
}

TEST_F(PickerKeysTest, EnterAndSpacePickThePixelUnderTheHotSpotAsALeftPressDoes) {
    for (const int key : {tk::vk::Return, tk::vk::Space}) {
        main().SetActiveColour(0, 0, 0);
        OpenWithPointerAt(kStart);
        for (int i = 0; i < 3; ++i) Key(tk::vk::Right);
        Key(key);
        EXPECT_FALSE(picker().Visible()) << key;
        EXPECT_EQ(main().BG11.BrushColour(), ColourOf({1003, 800})) << key;
    }
}

TEST_F(PickerKeysTest, EscapeClosesWithoutPickingAsARightPressDoes) {
    OpenWithPointerAt(kStart);
    Key(tk::vk::Down, Shift::Shift);
    Key(tk::vk::Escape);
    EXPECT_FALSE(picker().Visible());
    EXPECT_EQ(main().Edit1.Text(), "#000000");
    EXPECT_EQ(main().Edit2.Text(), "#FFFFFF");
    EXPECT_TRUE(backend.popups.empty());
}

// A press over the swatch in the corner picks nothing and leaves the picker open; so does the key.
TEST_F(PickerKeysTest, OverTheSwatchEnterPicksNothingButEscapeStillCloses) {
    OpenWithPointerAt({45, 30});
    for (int i = 0; i < 5; ++i) Key(tk::vk::Left);
    EXPECT_EQ(backend.pointer, (tk::Point{40, 30}));
    // The swatch is 41 wide: it follows to x 41 and not under itself.
    EXPECT_EQ(picker().Shape1.BrushColour(), ColourOf({41, 30}));
    Key(tk::vk::Return);
    EXPECT_TRUE(picker().Visible());
    EXPECT_EQ(main().Edit1.Text(), "#000000");
    Key(tk::vk::Escape);
    EXPECT_FALSE(picker().Visible());
}

// The main window stays on top of the picker: a move onto it reaches the main window, as under the hand.
TEST_F(PickerKeysTest, OverTheMainWindowTheSwatchStaysAsUnderTheHand) {
    const tk::Rect window = main().BoundsRect();
    const tk::Point beside{window.right + 1, window.top + 30};
    OpenWithPointerAt(beside);
    Key(tk::vk::Left);
    EXPECT_EQ(picker().Shape1.BrushColour(), ColourOf({window.right, beside.y}));
    Key(tk::vk::Left);
    EXPECT_EQ(backend.pointer, (tk::Point{window.right - 1, beside.y}));
    EXPECT_EQ(picker().Shape1.BrushColour(), ColourOf({window.right, beside.y}));
    EXPECT_TRUE(picker().Visible());
}

TEST_F(PickerKeysTest, KeysDoNothingOnceThePickerIsClosed) {
    OpenWithPointerAt(kStart);
    Key(tk::vk::Escape);
    Key(tk::vk::Right);
    EXPECT_EQ(backend.pointer, kStart);
}

class DensePickerKeysTest : public PickerKeysTest {
protected:
    DensePickerKeysTest() : PickerKeysTest(2.0) {}
};

// One press is one of the screen's own pixels, half a logical one: each of the four pixels of a
// logical pixel can be reached and picked.
TEST_F(DensePickerKeysTest, ArrowsStepThroughEachScreenPixelOfALogicalPixel) {
    struct Case {
        int key;
        tk::Point pixel;
    };
    const Case cases[] = {
        {tk::vk::Right, {2001, 1600}},
        {tk::vk::Down, {2001, 1601}},
        {tk::vk::Left, {2000, 1601}},
        {tk::vk::Up, {2000, 1600}},
    };
    OpenWithPointerAt({2000, 1600});
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_EQ(backend.pointer, c.pixel);
        EXPECT_EQ(picker().Shape1.BrushColour(), ColourOf(c.pixel)) << c.pixel.x << "," << c.pixel.y;
    }
    Key(tk::vk::Right, Shift::Shift);
    Key(tk::vk::Return);
    EXPECT_EQ(main().BG11.BrushColour(), ColourOf({2010, 1600}));
}

}  // namespace
}  // namespace huewick::testing
