// These run on a screen of two pixels per logical pixel (QT_SCALE_FACTOR=2, see CMakeLists.txt).

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/shape.h"
#include "toolkit/qt/qt_convert.h"

namespace tk::qt_test {

namespace {

constexpr double kRatio = 2.0;

// Four colours by the parity of a pixel's column and row.
ColourValue Tile(int x, int y) { return Rgb(x % 2 ? 250 : 10, y % 2 ? 240 : 20, (x * 7 + y * 3) & 0xFF); }

// A picture of 40 x 32 screen pixels, shown at its logical size of 20 x 16.
class PictureForm final : public Form {
public:
    PictureForm() {
        SetBorderless(true);
        SetBounds(200, 150, 30, 20);
        SetColour(kWhite);
        Bitmap picture(40, 32);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, Tile(x, y));
        picture.SetPixelRatio(kRatio);
        Image1.SetParent(this);
        Image1.SetBounds(2, 3, 25, 17);
        Image1.SetPicture(picture);
    }
    Image Image1;
};

// A shape that shows a program cursor.
class CursorForm final : public Form {
public:
    static constexpr int kCursorNumber = 7;
    CursorForm() {
        SetBounds(100, 100, 60, 40);
        Own.SetParent(this);
        Own.SetBounds(0, 0, 60, 40);
        Own.SetCursor(kCursorNumber);
    }
    Shape Own;
};

using DenseScreenTest = QtTest;

TEST_F(DenseScreenTest, TheScreenCountsItsOwnPixelsApartFromLogicalOnes) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(App().GetScreen().PixelRatio(), kRatio);
    EXPECT_EQ(App().GetScreen().Width(), screen->geometry().width());
    EXPECT_EQ(App().GetScreen().PixelsPerInch(), 96);  // logical pixels per inch, as on a plain screen
    QCursor::setPos(33, 44);
    EXPECT_TRUE(WaitUntil([] { return App().GetScreen().PointerPixel() == Point{66, 88}; }));
}

TEST_F(DenseScreenTest, APictureOfTheScreensOwnPixelsShowsEachOfThem) {
    PictureForm& form = Make<PictureForm>();
    ShowAndWait(form);
    const QImage shot = WidgetOf(form).grab().toImage();
    ASSERT_EQ(shot.size(), QSize(60, 40));
    const Bitmap shown = qt::FromQImage(shot);
    int wrong = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            const bool inPicture = x >= 4 && x < 44 && y >= 6 && y < 38;
            wrong += shown.Pixel(x, y) != (inPicture ? Tile(x - 4, y - 6) : kWhite);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DenseScreenTest, ProgramCursorsGrowWithTheWindows) {
    const CursorHandle cursor = App().LoadCursor(kTestCursor);
    App().GetScreen().SetCursor(CursorForm::kCursorNumber, cursor);
    CursorForm& form = Make<CursorForm>();
    ShowAndWait(form);
    QTest::mouseMove(&WindowOf(form), {30, 20});
    const QCursor shown = WidgetOf(form).cursor();
    EXPECT_EQ(shown.pixmap().width(), 2 * cursor->picture.pixels.Width());
    EXPECT_EQ(shown.hotSpot(), QPoint(2, 0));  // the picture's hot spot (1, 0), doubled
}

}  // namespace
}  // namespace tk::qt_test
