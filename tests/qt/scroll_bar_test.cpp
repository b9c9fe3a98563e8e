#include "toolkit/controls/scroll_bar.h"

#include <QScrollBar>
#include <QSignalSpy>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/panel.h"

namespace tk::qt_test {

namespace {

class BarForm final : public Form {
public:
    BarForm() {
        SetBounds(40, 40, 300, 60);
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 300, 60);
        Bar.SetParent(&Panel1);
        Bar.SetBounds(10, 10, 256, 17);
        Bar.SetRange(0, 255);
        Bar.SetSteps(1, 16);
        Bar.OnChange = [this] { changes.push_back(Bar.Position()); };
    }

    Panel Panel1;
    ScrollBar Bar;
    std::vector<int> changes;
};

class ScrollBarTest : public QtTest {
protected:
    void SetUp() override {
        form_ = &Make<BarForm>();
        ShowAndWait(*form_);
        bar_ = dynamic_cast<QScrollBar*>(&WidgetOf(form_->Bar));
        ASSERT_NE(bar_, nullptr);
    }

    BarForm* form_ = nullptr;
    QScrollBar* bar_ = nullptr;
};

TEST_F(ScrollBarTest, TheWidgetStartsAsTheModelHasIt) {
    EXPECT_EQ(bar_->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar_->minimum(), 0);
    EXPECT_EQ(bar_->maximum(), 255);
    EXPECT_EQ(bar_->singleStep(), 1);
    EXPECT_EQ(bar_->pageStep(), 16);
    EXPECT_EQ(bar_->geometry(), QRect(10, 10, 256, 17));
}

TEST_F(ScrollBarTest, EachUserMoveRunsOnChangeOnceWithTheNewPosition) {
    struct Case {
        QAbstractSlider::SliderAction action;
        int expected;
    };
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, 1},  {QAbstractSlider::SliderPageStepAdd, 17},
        {QAbstractSlider::SliderSingleStepSub, 16}, {QAbstractSlider::SliderToMaximum, 255},
        {QAbstractSlider::SliderToMinimum, 0},
    };
    std::vector<int> expected;
    for (const Case& c : cases) {
        bar_->triggerAction(c.action);
        expected.push_back(c.expected);
        EXPECT_EQ(form_->Bar.Position(), c.expected);
    }
    EXPECT_EQ(form_->changes, expected);
}

TEST_F(ScrollBarTest, ModelPushesMoveTheWidgetWithoutAnEcho) {
    const QSignalSpy echoes(bar_, &QScrollBar::valueChanged);
    form_->Bar.SetPosition(100);
    EXPECT_EQ(bar_->value(), 100);
    form_->Bar.SetPosition(300);  // clamped to the range
    EXPECT_EQ(bar_->value(), 255);
    form_->Bar.SetRange(0, 50);
    EXPECT_EQ(bar_->value(), 50);
    EXPECT_EQ(form_->changes, (std::vector<int>{100, 255, 50}));
    EXPECT_EQ(echoes.count(), 0);
}

TEST_F(ScrollBarTest, AHandlerThatMovesTheBarAgainEndsInOneAgreedPosition) {
    // A change handler that snaps to even positions pushes while the user's move is still in Qt.
    form_->Bar.OnChange = [this] {
        form_->changes.push_back(form_->Bar.Position());
        if (form_->Bar.Position() % 2) form_->Bar.SetPosition(form_->Bar.Position() + 1);
    };
    bar_->setValue(41);
    EXPECT_EQ(form_->Bar.Position(), 42);
    EXPECT_EQ(bar_->value(), 42);
    EXPECT_EQ(form_->changes, (std::vector<int>{41, 42}));
}

}  // namespace
}  // namespace tk::qt_test
