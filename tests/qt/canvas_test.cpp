#include <QPainter>
#include <QTest>
#include <functional>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/shape.h"
#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/qt/qt_canvas.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fonts.h"

namespace tk::qt_test {

namespace {

constexpr int kSide = 40;
constexpr ColourValue kRed = Rgb(255, 0, 0);
constexpr ColourValue kNavy = Rgb(0, 0, 128);
constexpr ColourValue kGround = Rgb(250, 250, 250);

// A 3 x 2 picture with a pink pixel to leave out.
Bitmap Pattern() {
    Bitmap b(3, 2, kRed);
    b.SetPixel(1, 0, kNavy);
    b.SetPixel(2, 1, Rgb(255, 0, 255));
    return b;
}

struct Primitive {
    const char* name;
    std::function<void(Canvas&)> draw;
};

// Each primitive, drawn with an offset origin and a clip that cuts into it.
const Primitive kPrimitives[] = {
    {"fill",
     [](Canvas& c) {
         c.FillRect({2, 3, 30, 20}, kRed);
     }},
    {"frame",
     [](Canvas& c) {
         c.FrameRect({1, 1, 25, 18}, kNavy);
     }},
    {"line right",
     [](Canvas& c) {
         c.Line({0, 5}, {30, 5}, kNavy);
     }},
    {"line left",
     [](Canvas& c) {
         c.Line({30, 6}, {0, 6}, kNavy);
     }},
    {"line down",
     [](Canvas& c) {
         c.Line({4, 0}, {4, 30}, kNavy);
     }},
    {"line up",
     [](Canvas& c) {
         c.Line({5, 30}, {5, 0}, kNavy);
     }},
    {"line slanted",
     [](Canvas& c) {
         c.Line({0, 0}, {33, 17}, kNavy);
     }},
    {"line steep back",
     [](Canvas& c) {
         c.Line({30, 2}, {3, 35}, kNavy);
     }},
    {"star by winding",
     [](Canvas& c) {
         c.FillPolygon({{15, 0}, {24, 30}, {0, 11}, {30, 11}, {6, 30}}, kRed);
     }},
    {"round rect",
     [](Canvas& c) {
         c.RoundRect({2, 2, 33, 27}, {12, 10}, kRed, kNavy);
     }},
    {"stretched picture",
     [](Canvas& c) {
         c.DrawBitmap({1, 2, 31, 23}, Pattern(), {0, 0, 3, 2}, Rgb(255, 0, 255));
     }},
    {"picture part",
     [](Canvas& c) {
         c.DrawBitmap({0, 0, 13, 9}, Pattern(), {1, 0, 3, 2});
     }},
};

void Prepare(Canvas& c) { c.SetViewport({3, 2}, {-1, 1, 30, 29}); }

TEST(QtCanvas, DrawsEveryShapePixelForPixelAsTheReferenceCanvas) {
    const qt::QtFonts fonts;
    for (const Primitive& p : kPrimitives) {
        Bitmap reference(kSide, kSide, kGround);
        BitmapCanvas expected(reference);
        Prepare(expected);
        p.draw(expected);

        QImage image(kSide, kSide, QImage::Format_RGB32);
        image.fill(qt::ToQColor(kGround));
        {
            QPainter painter(&image);
            qt::QtCanvas canvas(painter, fonts);
            Prepare(canvas);
            p.draw(canvas);
        }
        const Bitmap drawn = qt::FromQImage(image);
        int wrong = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) wrong += drawn.Pixel(x, y) != reference.Pixel(x, y);
        EXPECT_EQ(wrong, 0) << p.name;
    }
}

TEST(QtCanvas, TextIsDrawnInTheFontColourWithinItsExtent) {
    const qt::QtFonts fonts;
    Font font;
    font.name = "Tahoma";
    font.height = 13;
    font.colour = kNavy;
    QImage image(80, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qt::QtCanvas canvas(painter, fonts);
        canvas.Text({5, 4}, "HH", font);
    }
    const Size extent = fonts.TextExtent(font, "HH");
    int inked = 0;
    int strays = 0;
    int navy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == qRgb(255, 255, 255)) continue;
            const bool inside = x >= 5 && x < 5 + extent.width && y >= 4 && y < 4 + extent.height;
            (inside ? inked : strays)++;
            navy += pixel == qRgb(0, 0, 128);
        }
    }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(strays, 0);
    EXPECT_GT(navy, 0);  // the stems are solid in the font's colour
}

// A picture of a dense screen's own pixels, twice the logical size, lands on a device of ratio 2
// one pixel for one: with the viewport's offset and within its clip, and nowhere else.
TEST(QtCanvas, APictureOfTwiceTheSizeFillsEveryDevicePixelOfADenseDevice) {
    const qt::QtFonts fonts;
    Bitmap picture(2 * kSide, 2 * kSide);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, Rgb(x * 3, y * 3, (x + y) & 1 ? 200 : 20));
    const Rect dest{4, 5, 24, 21};            // origin coordinates, 20 x 16
    const Rect source{6, 2, 6 + 40, 2 + 32};  // 40 x 32 pixels
    QImage image(2 * kSide, 2 * kSide, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(qt::ToQColor(kGround));
    {
        QPainter painter(&image);
        qt::QtCanvas canvas(painter, fonts);
        Prepare(canvas);  // origin (3, 2), clip x -1 to 30 and y 1 to 29
        canvas.DrawBitmap(dest, picture, source);
    }
    image.setDevicePixelRatio(1);
    const Bitmap drawn = qt::FromQImage(image);
    const Rect shown = Rect{dest.left + 3, dest.top + 2, dest.right + 3, dest.bottom + 2};  // inside the clip
    int wrong = 0;
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            const bool inside = shown.Contains({x / 2, y / 2});
            const ColourValue expected =
                inside ? picture.Pixel(source.left + x - 2 * shown.left, source.top + y - 2 * shown.top)
                       : kGround;
            wrong += drawn.Pixel(x, y) != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A form whose panel holds overlapping swatches; the later one lies on top.
class PaintForm final : public Form {
public:
    PaintForm() {
        SetBorderless(true);
        SetBounds(300, 300, 120, 60);
        SetColour(Rgb(10, 20, 30));
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 80, 60);
        Panel1.SetColour(kSilver);
        Under.SetParent(&Panel1);
        Under.SetBounds(10, 10, 30, 30);
        Under.SetBrushColour(kRed);
        Over.SetParent(&Panel1);
        Over.SetBounds(30, 20, 30, 30);
        Over.SetBrushColour(kNavy);
    }

    Panel Panel1;
    Shape Under, Over;
};

class SurfaceTest : public QtTest {
protected:
    void SetUp() override {
        form_ = &Make<PaintForm>();
        ShowAndWait(*form_);
    }
    [[nodiscard]] Bitmap Shot() { return qt::FromQImage(WidgetOf(*form_).grab().toImage()); }

    PaintForm* form_ = nullptr;
};

TEST_F(SurfaceTest, TheFormPaintsItsGroundPanelsAndGraphicChildrenInStackingOrder) {
    const Bitmap shot = Shot();
    EXPECT_EQ(shot.Pixel(100, 30), Rgb(10, 20, 30));  // the form's ground
    EXPECT_EQ(shot.Pixel(5, 5), kSilver);             // the panel
    EXPECT_EQ(shot.Pixel(10, 10), kBlack);            // Under's outline
    EXPECT_EQ(shot.Pixel(15, 15), kRed);
    EXPECT_EQ(shot.Pixel(35, 25), kNavy);  // the overlap: Over, made later
    form_->Over.SetBrushColour(kWhite);
    EXPECT_TRUE(WaitUntil([&] { return Shot().Pixel(35, 25) == kWhite; }));
}

TEST_F(SurfaceTest, DirectDrawingShowsAtOnceOutlivesRepaintsAndGoesWithASizeChange) {
    Canvas* canvas = form_->DirectCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->Line({85, 0}, {119, 0}, kRed);
    canvas->DrawBitmap({85, 5, 115, 25}, Pattern(), {0, 0, 3, 2});
    EXPECT_TRUE(WaitUntil([&] { return Shot().Pixel(118, 0) == kRed; }));
    Bitmap shot = Shot();
    EXPECT_EQ(shot.Pixel(119, 0), Rgb(10, 20, 30));  // the line stops before its end
    EXPECT_EQ(shot.Pixel(85, 5), kRed);
    EXPECT_EQ(shot.Pixel(95, 5), kNavy);
    WidgetOf(*form_).repaint();
    EXPECT_EQ(Shot().Pixel(95, 5), kNavy);
    form_->SetHeight(70);
    EXPECT_TRUE(WaitUntil([&] { return Shot().Pixel(95, 5) == Rgb(10, 20, 30); }));
    EXPECT_EQ(Shot().Pixel(118, 0), Rgb(10, 20, 30));
}

// The overlay is made at the first primitive: it must have the form's size of then, not of before.
TEST_F(SurfaceTest, DirectDrawingFirstDoneAfterASizeChangeReachesTheNewEdge) {
    form_->SetBounds(300, 300, 160, 90);
    Canvas* canvas = form_->DirectCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->FillRect({150, 80, 160, 90}, kRed);
    EXPECT_TRUE(WaitUntil([&] { return Shot().Pixel(159, 89) == kRed; }));
    EXPECT_EQ(Shot().Pixel(149, 89), Rgb(10, 20, 30));
}

}  // namespace
}  // namespace tk::qt_test
