#include <QBitmap>
#include <QTest>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/shape.h"
#include "toolkit/qt/qt_cursors.h"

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

// The colour of a cursor pixel as the pointer shows it.
[[nodiscard]] QRgb ShownAt(const QCursor& c, int x, int y) { return c.pixmap().toImage().pixel(x, y); }

TEST(MakeCursor, InvertingPixelsShowWhiteWithABlackEdgeSinceXCannotInvert) {
    // Inverting pixels at the top left; the rest see-through, black and white.
    const char* const xpm[] = {"5 3 4 1 1 0", "b c #000000", "w c #FFFFFF", "m c #FF00FF",
                               ". c None",    "mm...",       "...bw",       "....."};
    const QCursor c = qt::MakeCursor(CursorShape{ParseXpm(xpm)});
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.hotSpot(), QPoint(1, 0));
    constexpr QRgb kBlack = 0xFF000000;
    constexpr QRgb kWhite = 0xFFFFFFFF;
    constexpr QRgb kClear = 0;
    struct Case {
        int x, y;
        QRgb shown;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, kWhite, "inverting"},
        {1, 0, kWhite, "inverting"},
        {2, 0, kBlack, "edge of inverting"},
        {0, 1, kBlack, "edge below"},
        {2, 1, kBlack, "edge diagonally"},
        {3, 1, kBlack, "black"},
        {4, 1, kWhite, "white"},
        {3, 0, kClear, "see-through, apart"},
        {4, 2, kClear, "see-through, apart"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ShownAt(c, k.x, k.y), k.shown) << k.what << " at " << k.x << ", " << k.y;

    // For a dense screen every pixel becomes a block, and the hot spot moves with its pixel.
    const QCursor twice = qt::MakeCursor(CursorShape{ParseXpm(xpm)}, 2);
    EXPECT_EQ(twice.pixmap().size(), c.pixmap().size() * 2);
    EXPECT_EQ(twice.hotSpot(), QPoint(2, 0));
    for (const Case& k : cases)
        for (const QPoint at : {QPoint(2 * k.x, 2 * k.y), QPoint(2 * k.x + 1, 2 * k.y + 1)})
            EXPECT_EQ(ShownAt(twice, at.x(), at.y()), k.shown) << k.what;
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
