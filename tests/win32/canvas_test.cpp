#include <functional>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/win32/win32_canvas.h"
#include "toolkit/win32/win32_fonts.h"
#include "toolkit/win32/win32_text.h"

namespace tk::win32_test {

namespace {

constexpr Size kSurface{64, 48};
constexpr ColourValue kGround = Rgb(10, 20, 30);

// The surface's pixels as model colours.
[[nodiscard]] Bitmap PixelsOf(const win32::Dib& dib) {
    GdiFlush();
    Bitmap out(kSurface.width, kSurface.height);
    for (int y = 0; y < kSurface.height; ++y)
        for (int x = 0; x < kSurface.width; ++x) out.SetPixel(x, y, win32::FromDibPixel(dib.Row(y)[x]));
    return out;
}

class CanvasTest : public testing::Test {
protected:
    CanvasTest() { dib_.Reserve(kSurface); }

    // Draws with the GDI canvas and the reference canvas through the same viewport.
    void Compare(const char* what, const std::function<void(Canvas&)>& draw) {
        win32::Win32Canvas gdi(dib_, fonts_, 1.0);
        gdi.SetViewport({0, 0}, {0, 0, kSurface.width, kSurface.height});
        gdi.FillRect({0, 0, kSurface.width, kSurface.height}, kGround);
        gdi.SetViewport({5, 3}, {2, 1, 50, 40});
        draw(gdi);
        Bitmap expected(kSurface.width, kSurface.height, kGround);
        BitmapCanvas reference(expected);
        reference.SetViewport({5, 3}, {2, 1, 50, 40});
        draw(reference);
        EXPECT_EQ(PixelsOf(dib_), expected) << what;
    }

    win32::Dib dib_;
    win32::Win32Fonts fonts_;
};

TEST_F(CanvasTest, PixelPrimitivesMatchTheReferenceThroughOriginAndClip) {
    Bitmap picture(3, 2, kWhite);
    picture.SetPixel(1, 0, kBlue);
    picture.SetPixel(2, 1, kBlack);
    const struct {
        const char* what;
        std::function<void(Canvas&)> draw;
    } cases[] = {
        {"a fill crossing the clip",
         [](Canvas& c) {
             c.FillRect({-4, -4, 30, 20}, kBlue);
         }},
        {"a frame",
         [](Canvas& c) {
             c.FrameRect({3, 3, 40, 30}, kWhite);
         }},
        {"a steep line",
         [](Canvas& c) {
             c.Line({1, 2}, {9, 37}, kWhite);
         }},
        {"a polygon past the clip",
         [](Canvas& c) {
             c.FillPolygon({{0, 0}, {60, 10}, {10, 45}}, kSilver);
         }},
        {"a rounded rectangle",
         [](Canvas& c) {
             c.RoundRect({2, 2, 40, 30}, {12, 12}, kWhite, kBlack);
         }},
        {"a stretched picture with a see-through colour",
         [&picture](Canvas& c) {
             c.DrawBitmap({4, 4, 34, 24}, picture, picture.Bounds(), kWhite);
         }},
        {"a picture at its own size",
         [&picture](Canvas& c) {
             c.DrawBitmap({0, 0, 3, 2}, picture, picture.Bounds());
         }},
    };
    for (const auto& c : cases) Compare(c.what, c.draw);
}

TEST_F(CanvasTest, TextDrawsInItsColourWithinTheClipOnly) {
    win32::Win32Canvas gdi(dib_, fonts_, 1.0);
    gdi.SetViewport({0, 0}, {0, 0, kSurface.width, kSurface.height});
    gdi.FillRect({0, 0, kSurface.width, kSurface.height}, kBlack);
    gdi.SetViewport({0, 0}, {0, 0, 20, kSurface.height});
    Font font;
    font.name = "Tahoma";
    font.height = 20;
    font.colour = kWhite;
    gdi.Text({2, 2}, "WWWWWWWW", font);
    const Bitmap shown = PixelsOf(dib_);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kSurface.height; ++y)
        for (int x = 0; x < kSurface.width; ++x)
            if (shown.Pixel(x, y) != kBlack) ++(x < 20 ? inside : outside);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(Win32Fonts, AMissingLayoutFaceFallsBackToAPresentStandIn) {
    win32::Win32Fonts fonts;
    for (const char* face : {"Arial", "Arial Black", "MS Sans Serif"}) {
        const std::wstring chosen = fonts.FaceFor(face);
        const Font asked{.name = face};
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, fonts.Get(asked, 1.0));
        wchar_t given[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, given);
        SelectObject(dc, previous);
        DeleteDC(dc);
        EXPECT_EQ(win32::Narrow(given), win32::Narrow(chosen)) << face;
    }
    const Size extent = fonts.TextExtent(Font{}, "Huewick", 1.0);
    EXPECT_GT(extent.width, 20);
    EXPECT_GT(extent.height, 8);
    EXPECT_EQ(fonts.TextExtent(Font{}, "", 1.0).width, 0);
}

}  // namespace

}  // namespace tk::win32_test

namespace tk::win32_test {

namespace {

// A direct drawing shows parts of the back buffer that no repaint covered since the window grew.
TEST(Dib, GrowingKeepsWhatWasDrawnAndAddsBlack) {
    win32::Dib dib;
    dib.Reserve({4, 3});
    GdiFlush();
    dib.Row(2)[3] = win32::ToDibPixel(kBlue);
    dib.Reserve({10, 8});
    GdiFlush();
    EXPECT_EQ(dib.Width(), 10);
    EXPECT_EQ(dib.Height(), 8);
    EXPECT_EQ(win32::FromDibPixel(dib.Row(2)[3]), kBlue);
    EXPECT_EQ(win32::FromDibPixel(dib.Row(7)[9]), kBlack);
    dib.Reserve({2, 2});  // never shrinks
    EXPECT_EQ(dib.Width(), 10);
}

}  // namespace

}  // namespace tk::win32_test
