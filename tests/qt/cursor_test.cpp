#include <QBitmap>
#include <QTest>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/edit.h"
#include "toolkit/panel.h"
#include "toolkit/qt/qt_cursors.h"
#include "toolkit/scroll_bar.h"
#include "toolkit/shape.h"

namespace tk::qt_test {

namespace {

constexpr int kProgramCursor = 5;

class CursorForm final : public Form {
public:
    CursorForm() {
        SetBounds(120, 120, 240, 100);
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 160, 100);
        Hand.SetParent(&Panel1);
        Hand.SetBounds(10, 10, 40, 40);
        Hand.SetCursor(cursor::HandPoint);
        Own.SetParent(&Panel1);
        Own.SetBounds(60, 10, 40, 40);
        Own.SetCursor(kProgramCursor);
        Bar.SetParent(this);
        Bar.SetBounds(170, 10, 60, 17);
        Bar.SetCursor(kProgramCursor);
        Edit1.SetParent(this);
        Edit1.SetBounds(170, 40, 60, 21);
    }

    Panel Panel1;
    Shape Hand, Own;
    ScrollBar Bar;
    Edit Edit1;
};

class CursorTest : public QtTest {
protected:
    void SetUp() override {
        App().GetScreen().SetCursor(kProgramCursor, App().LoadCursor(kTestCursor));
        form_ = &Make<CursorForm>();
        ShowAndWait(*form_);
    }

    [[nodiscard]] QCursor PanelCursorAt(QPoint windowPoint) {
        QTest::mouseMove(&WindowOf(*form_), windowPoint);
        return WidgetOf(form_->Panel1).cursor();
    }

    CursorForm* form_ = nullptr;
};

// Bit and mask of a cursor pixel: set bits are Qt's color1.
[[nodiscard]] std::pair<bool, bool> PlanesAt(const QCursor& c, int x, int y) {
    const QImage bits = c.bitmap().toImage();
    const QImage mask = c.mask().toImage();
    return {bits.pixelColor(x, y) == QColor(Qt::color1), mask.pixelColor(x, y) == QColor(Qt::color1)};
}

TEST(MakeCursor, BlackWhiteInvertingAndSeeThroughPixelsBecomeTheirPlanes) {
    const XpmPicture picture = ParseXpm(TestResource(kTestCursor));
    const QCursor c = qt::MakeCursor(CursorShape{picture});
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.hotSpot(), QPoint(1, 0));
    struct Case {
        int x, y;
        bool bit, mask;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, true, true, "black"},         {1, 0, false, true, "white"},
        {2, 0, true, false, "inverting"},    {3, 0, false, false, "see-through"},
        {0, 1, false, false, "see-through"}, {3, 1, true, true, "black"},
    };
    for (const Case& k : cases) EXPECT_EQ(PlanesAt(c, k.x, k.y), std::make_pair(k.bit, k.mask)) << k.what;

    // For a dense screen every pixel becomes a block, and the hot spot moves with its pixel.
    const QCursor twice = qt::MakeCursor(CursorShape{picture}, 2);
    EXPECT_EQ(twice.bitmap().size(), c.bitmap().size() * 2);
    EXPECT_EQ(twice.hotSpot(), QPoint(2, 0));
    for (const Case& k : cases)
        for (const QPoint at : {QPoint(2 * k.x, 2 * k.y), QPoint(2 * k.x + 1, 2 * k.y + 1)})
            EXPECT_EQ(PlanesAt(twice, at.x(), at.y()), std::make_pair(k.bit, k.mask)) << k.what;
}

TEST_F(CursorTest, ThePointerShowsTheCursorOfTheControlUnderIt) {
    EXPECT_EQ(PanelCursorAt({20, 20}).shape(), Qt::PointingHandCursor);
    const QCursor own = PanelCursorAt({70, 20});
    EXPECT_EQ(own.shape(), Qt::BitmapCursor);
    EXPECT_EQ(own.hotSpot(), QPoint(1, 0));
    EXPECT_EQ(PanelCursorAt({120, 80}).shape(), Qt::ArrowCursor);
}

TEST_F(CursorTest, ACapturedControlKeepsItsCursorWhileTheButtonIsHeld) {
    QWindow& window = WindowOf(*form_);
    QTest::mousePress(&window, Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(&window, {120, 80});
    EXPECT_EQ(WidgetOf(form_->Panel1).cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {120, 80});
    EXPECT_EQ(WidgetOf(form_->Panel1).cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CursorTest, ReplacingATableEntryUpdatesTheWidgetsShowingIt) {
    ASSERT_EQ(PanelCursorAt({70, 20}).hotSpot(), QPoint(1, 0));
    App().GetScreen().SetCursor(kProgramCursor, App().LoadCursor(kTestCursorFlipped));
    EXPECT_EQ(WidgetOf(form_->Panel1).cursor().hotSpot(), QPoint(2, 1));
    EXPECT_EQ(WidgetOf(form_->Bar).cursor().hotSpot(), QPoint(2, 1));
}

TEST_F(CursorTest, NativeControlsShowTheirOwnCursorOrTheirNativeOne) {
    EXPECT_EQ(WidgetOf(form_->Bar).cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(WidgetOf(form_->Edit1).cursor().shape(), Qt::IBeamCursor);
    form_->Edit1.SetCursor(cursor::HandPoint);
    EXPECT_EQ(WidgetOf(form_->Edit1).cursor().shape(), Qt::PointingHandCursor);
    form_->Edit1.SetCursor(cursor::Default);
    EXPECT_EQ(WidgetOf(form_->Edit1).cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
}  // namespace tk::qt_test
