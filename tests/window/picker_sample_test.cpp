#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "fixture.h"
#include "picker/picker_window.h"
#include "state_files.h"

namespace huewick::testing {
namespace {

namespace fs = std::filesystem;

constexpr tk::Point kProbe{500, 400};
constexpr tk::ColourValue kGrey94 = tk::Rgb(94, 94, 94);      // one white of nine, averaged in linear light
constexpr tk::ColourValue kGrey215 = tk::Rgb(215, 215, 215);  // seventeen of twenty-five
constexpr tk::ColourValue kGrey137 = tk::Rgb(137, 137, 137);  // one of four

// Around the probe, a white 5 x 5 square with a black 3 x 3 one inside, but for one white pixel at its
// top-left; the screen's top-left 2 x 2 pixels are black but for the corner itself.
void PaintScreen(tk::HeadlessBackend& backend) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const bool inner = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && !(dx == -1 && dy == -1);
            backend.screen.SetPixel(kProbe.x + dx, kProbe.y + dy, inner ? tk::kBlack : tk::kWhite);
        }
    backend.screen.SetPixel(0, 0, tk::kWhite);
    backend.screen.SetPixel(1, 0, tk::kBlack);
    backend.screen.SetPixel(0, 1, tk::kBlack);
    backend.screen.SetPixel(1, 1, tk::kBlack);
}

class PickerSampleTest : public ProgramTest {
protected:
    explicit PickerSampleTest(const std::function<void(tk::HeadlessBackend&)>& arrange = {})
        : ProgramTest(1.0, arrange) {
        PaintScreen(backend);
    }

    TForm2& picker() { return *Form2; }
    // Opens the picker with the pointer at the screen pixel `p`, as the keys then find it.
    void OpenAt(tk::Point p) {
        Click(main().SpeedButton3);
        backend.WarpPointer(p);
    }
    void Key(int key) { tk::KeyDown(picker(), key, {}); }
    [[nodiscard]] tk::ColourValue Swatch() { return picker().Shape1.BrushColour(); }
    // The outline's outermost frame.
    [[nodiscard]] tk::Rect Outline() { return picker().Shape2.BoundsRect(); }
};

TEST_F(PickerSampleTest, OnePixelIsSampledAtFirstWithNoOutline) {
    OpenAt(kProbe);
    EXPECT_EQ(Swatch(), tk::kBlack);
    for (const tk::Shape* frame : {&picker().Shape2, &picker().Shape3, &picker().Shape4})
        EXPECT_FALSE(frame->Visible());
}

TEST_F(PickerSampleTest, TheDigitsChooseTheSquareAveragedInLinearLightAndItsOutline) {
    OpenAt(kProbe);
    Key('3');
    EXPECT_EQ(Swatch(), kGrey94);
    // The outline lies just around the 3 x 3 pixels, 3 pixels thick: black, white and black, and the
    // sampled pixels show inside it.
    EXPECT_EQ(Outline(), tk::Rect::FromBounds(kProbe.x - 1 - 3, kProbe.y - 1 - 3, 3 + 6, 3 + 6));
    EXPECT_TRUE(picker().Shape2.Visible());
    const tk::Bitmap shown = tk::HeadlessBackend::Render(picker());
    EXPECT_EQ(shown.Pixel(kProbe.x - 4, kProbe.y), tk::kBlack);
    EXPECT_EQ(shown.Pixel(kProbe.x - 3, kProbe.y), tk::kWhite);
    EXPECT_EQ(shown.Pixel(kProbe.x - 2, kProbe.y), tk::kBlack);
    EXPECT_EQ(shown.Pixel(kProbe.x - 1, kProbe.y - 1), tk::kWhite);  // the sampled white pixel
    EXPECT_EQ(shown.Pixel(kProbe.x + 4, kProbe.y + 4), tk::kBlack);  // the outer frame's corner
    EXPECT_EQ(shown.Pixel(kProbe.x + 3, kProbe.y + 3), tk::kWhite);
    Key('5');
    EXPECT_EQ(Swatch(), kGrey215);
    EXPECT_EQ(Outline(), tk::Rect::FromBounds(kProbe.x - 2 - 3, kProbe.y - 2 - 3, 5 + 6, 5 + 6));
    Key('1');
    EXPECT_EQ(Swatch(), tk::kBlack);
    EXPECT_FALSE(picker().Shape2.Visible());
    // Other digits leave the sample as it is.
    Key('3');
    Key('4');
    EXPECT_EQ(Swatch(), kGrey94);
}

TEST_F(PickerSampleTest, TheSquareIsClippedAtTheScreensEdge) {
    OpenAt({0, 0});
    Key('3');
    EXPECT_EQ(Swatch(), kGrey137);
}

TEST_F(PickerSampleTest, ThePickIsTheAverageAndTheOutlineTakesNoClick) {
    OpenAt(kProbe);
    Key('3');
    Press(picker().Image1, kProbe);
    Release(picker().Image1, kProbe);
    EXPECT_FALSE(picker().Visible());
    EXPECT_EQ(main().Edit1.Text(), "#5E5E5E");
    EXPECT_EQ(FileText(SettingsFile()), "sample-size=3\n");
}

TEST_F(PickerSampleTest, AMoveOverTheOutlineReachesTheSnapshot) {
    OpenAt(kProbe);
    Key('3');
    // Onto the outline's frames: the move goes through them, and the outline follows the pointer.
    const tk::Point next{kProbe.x + 3, kProbe.y};
    backend.WarpPointer(next);
    EXPECT_EQ(Outline(), tk::Rect::FromBounds(next.x - 4, next.y - 4, 9, 9));
}

// The program started over the settings an earlier run saved.
class SavedSampleTest : public PickerSampleTest {
protected:
    SavedSampleTest()
        : PickerSampleTest([](tk::HeadlessBackend&) {
              fs::create_directories(SettingsFile().parent_path());
              std::ofstream(SettingsFile()) << "swatch-copies=rgb\nsample-size=5\n";
          }) {}
};

TEST_F(SavedSampleTest, TheSampleSizeOfAnEarlierRunHolds) {
    OpenAt(kProbe);
    EXPECT_EQ(Swatch(), kGrey215);
    EXPECT_TRUE(picker().Shape2.Visible());
    Key('1');
    EXPECT_EQ(FileText(SettingsFile()), "sample-size=1\nswatch-copies=rgb\n");
}

}  // namespace
}  // namespace huewick::testing
