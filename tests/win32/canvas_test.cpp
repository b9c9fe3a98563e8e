#include <functional>
#include <vector>

#include "tests/win32/win32_test_environment.h"
#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/screen/window_scale.h"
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

struct DrawCase {
    const char* what;
    std::function<void(Canvas&)> draw;
};

// The pixel primitives, each crossing the viewport's origin or clip somewhere.
[[nodiscard]] std::vector<DrawCase> PrimitiveCases() {
    return {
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
    };
}

TEST_F(CanvasTest, PixelPrimitivesMatchTheReferenceThroughOriginAndClip) {
    Bitmap picture(3, 2, kWhite);
    picture.SetPixel(1, 0, kBlue);
    picture.SetPixel(2, 1, kBlack);
    std::vector<DrawCase> cases = PrimitiveCases();
    cases.push_back({"a stretched picture with a see-through colour", [&picture](Canvas& c) {
                         c.DrawBitmap({4, 4, 34, 24}, picture, picture.Bounds(), kWhite);
                     }});
    cases.push_back({"a picture at its own size", [&picture](Canvas& c) {
                         c.DrawBitmap({0, 0, 3, 2}, picture, picture.Bounds());
                     }});
    for (const DrawCase& c : cases) Compare(c.what, c.draw);
}

// A window at 1.5 or 2 screen pixels per logical pixel: each primitive shows as the reference draws
// it in logical pixels, every logical pixel made the screen pixels it covers.
TEST_F(CanvasTest, AtARatioEachLogicalPixelBecomesTheScreenPixelsItCovers) {
    for (const double ratio : {1.5, 2.0}) {
        const Rect logical = LogicalAreaOf({0, 0, 63, 48}, ratio);
        for (const DrawCase& c : PrimitiveCases()) {
            win32::Win32Canvas gdi(dib_, fonts_, ratio);
            gdi.SetViewport({0, 0}, logical);
            gdi.FillRect(logical, kGround);
            gdi.SetViewport({5, 3}, {2, 1, 40, 30});
            c.draw(gdi);
            Bitmap expected(logical.Width(), logical.Height(), kGround);
            BitmapCanvas reference(expected);
            reference.SetViewport({5, 3}, {2, 1, 40, 30});
            c.draw(reference);
            const Bitmap shown = PixelsOf(dib_);
            const Rect pixels = ScaledRect(logical, ratio).Intersect({0, 0, kSurface.width, kSurface.height});
            int wrong = 0;
            for (int y = pixels.top; y < pixels.bottom; ++y)
                for (int x = pixels.left; x < pixels.right; ++x)
                    if (shown.Pixel(x, y) !=
                        expected.Pixel(LogicalPixelOf(x, ratio), LogicalPixelOf(y, ratio)))
                        ++wrong;
            EXPECT_EQ(wrong, 0) << c.what << " at " << ratio;
        }
    }
}

// A picture of the screen's own pixels (the picker's snapshot) drawn over the logical size it has at
// 1.5 lands on the window's pixels one for one, also where only a part is repainted.
TEST_F(CanvasTest, AtARatioAPictureOfThatRatioLandsOneForOne) {
    constexpr double kRatio = 1.5;
    Bitmap snapshot(63, 48);
    for (int y = 0; y < snapshot.Height(); ++y)
        for (int x = 0; x < snapshot.Width(); ++x)
            snapshot.SetPixel(x, y, Rgb(4 * x, 5 * y, (x * 7 + y) & 0xFF));
    snapshot.SetPixelRatio(kRatio);
    const Size size = snapshot.LogicalSize();
    ASSERT_EQ(size, (Size{42, 32}));
    for (const Rect clip : {Rect{0, 0, 42, 32}, Rect{9, 11, 20, 17}}) {
        win32::Win32Canvas gdi(dib_, fonts_, kRatio);
        gdi.SetViewport({0, 0}, {0, 0, 42, 32});
        gdi.FillRect({0, 0, 42, 32}, kGround);
        gdi.SetViewport({0, 0}, clip);
        gdi.DrawBitmap({0, 0, size.width, size.height}, snapshot, snapshot.Bounds());
        const Bitmap shown = PixelsOf(dib_);
        const Rect pixels = ScaledRect(clip, kRatio);
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 63; ++x) {
                const bool inside = pixels.Contains({x, y});
                if (shown.Pixel(x, y) != (inside ? snapshot.Pixel(x, y) : kGround)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << clip.left << "," << clip.top;
    }
}

// Text at 1.5 is drawn with a font 1.5 times as tall, and measures about the same in logical pixels.
TEST(Win32Fonts, AtARatioTextIsDrawnLargerAndMeasuresTheSameInLogicalPixels) {
    win32::Win32Fonts fonts;
    const Font font{.name = "Tahoma", .height = 20};
    const std::wstring text = L"Huewick colours";
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, fonts.Get(font, 1.5));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE drawn{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &drawn);
    SelectObject(dc, previous);
    DeleteDC(dc);
    EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, 30, 1);
    const Size at1 = fonts.TextExtent(font, win32::Narrow(text), 1.0);
    const Size at15 = fonts.TextExtent(font, win32::Narrow(text), 1.5);
    EXPECT_NEAR(at15.width, at1.width, 0.08 * at1.width);
    EXPECT_NEAR(at15.height, at1.height, 1);
    // Rounded up: the text drawn fits the logical room it asks for.
    EXPECT_LE(drawn.cx, ScaledEdge(at15.width, 1.5));
    EXPECT_LE(metrics.tmHeight, ScaledEdge(at15.height, 1.5));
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
