#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "picker/picker_window.h"
#include "toolkit/drawing/bitmap.h"

namespace huewick::testing {
namespace {

using tk::HeadlessBackend;

constexpr tk::Point kPixel{700, 500};
constexpr tk::ColourValue kScreenColour = tk::Rgb(0x20, 0xC0, 0x90);
// A pixel inside the magnifier's picture, in the main window's client coordinates.
constexpr tk::Point kInMagnifier{500, 30};

// A screen that cannot be read: the copies come back black.
class UnreadableScreenTest : public ProgramTest {
protected:
    UnreadableScreenTest() {
        backend.screen = tk::Bitmap(1920, 1080, kScreenColour);
        backend.screenReadable = false;
        backend.pointer = kPixel;
    }
    TForm2& picker() { return *Form2; }
    tk::ColourValue Magnified() {
        return HeadlessBackend::DirectSurface(main()).Pixel(kInMagnifier.x, kInMagnifier.y);
    }
};

TEST_F(UnreadableScreenTest, ThePickerShowsBlackAndPicksBlackTimeAfterTime) {
    for (int opening = 0; opening < 2; ++opening) {
        main().SetActiveColour(10, 20, 30);
        Click(main().SpeedButton3);
        ASSERT_TRUE(picker().Visible()) << opening;
        EXPECT_EQ(picker().Image1.Picture(), tk::Bitmap(1920, 1080, tk::kBlack)) << opening;
        Move(picker().Image1, kPixel);
        Move(picker().Image1, {kPixel.x + 1, kPixel.y});
        EXPECT_EQ(picker().Shape1.BrushColour(), tk::kBlack) << opening;
        Click(picker().Image1);
        EXPECT_FALSE(picker().Visible()) << opening;
        EXPECT_EQ(main().Edit1.Text(), "#000000") << opening;
    }
    // Readable again: the next opening takes the real screen.
    backend.screenReadable = true;
    Click(main().SpeedButton3);
    Move(picker().Image1, kPixel);
    EXPECT_EQ(picker().Shape1.BrushColour(), kScreenColour);
}

TEST_F(UnreadableScreenTest, TheMagnifierShowsBlackInItsFrameAndKeepsTicking) {
    Click(main().SpeedButton1);
    ASSERT_TRUE(main().Timer1.Enabled());
    for (const tk::Point at : {kPixel, tk::Point{3, 3}, tk::Point{1919, 1079}}) {
        backend.pointer = at;
        backend.TickTimers();
        EXPECT_EQ(Magnified(), tk::kBlack) << at.x;
        EXPECT_EQ(HeadlessBackend::DirectSurface(main()).Pixel(548, 40), tk::kBlack) << at.x;  // the frame
    }
    EXPECT_EQ(backend.RunningTimers().size(), 1U);

    backend.screenReadable = true;
    backend.pointer = kPixel;
    backend.TickTimers();
    EXPECT_EQ(Magnified(), kScreenColour);
    Click(main().SpeedButton1);
    EXPECT_TRUE(backend.RunningTimers().empty());
}

// A clipboard that cannot be written: a swatch press shows nothing and changes nothing.
class UnwritableClipboardTest : public ProgramTest {
protected:
    UnwritableClipboardTest() {
        backend.clipboard = "held by another program";
        backend.clipboardWritable = false;
        main().SetActiveColour(0x12, 0x34, 0x56);
    }
};

TEST_F(UnwritableClipboardTest, ASwatchPressChangesNothingVisible) {
    TForm1& f = main();
    for (tk::Shape* swatch : {&f.BG11, &f.FG11}) {
        Move(*swatch, {5, 5});  // the pipette cursor comes with the first move, not with the press
        const tk::Bitmap before = HeadlessBackend::Render(f);
        const std::string bg = f.Edit1.Text(), fg = f.Edit2.Text();
        Click(*swatch);
        EXPECT_EQ(HeadlessBackend::Render(f), before);
        EXPECT_EQ(f.Edit1.Text(), bg);
        EXPECT_EQ(f.Edit2.Text(), fg);
        EXPECT_EQ(backend.clipboard, "held by another program");
        for (const auto& form : app.Forms()) EXPECT_EQ(form->Visible(), form.get() == &f);
    }
    EXPECT_EQ(f.Edit1.Text(), "#123456");

    // The window goes on working, and copies once the clipboard takes text again.
    tk::ScrollBarMoved(f.ScrollBar2, 0xAB);
    EXPECT_EQ(f.Edit1.Text(), "#12AB56");
    backend.clipboardWritable = true;
    Click(f.BG11);
    EXPECT_EQ(backend.clipboard, "#12AB56");
}

}  // namespace
}  // namespace huewick::testing
