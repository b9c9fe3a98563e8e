#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/scroll_bar.h"

namespace tk::qt_test {

namespace {

// The controls in creation order differ from their tab order, so Qt's own chain would go wrong.
class FocusForm final : public Form {
public:
    FocusForm() {
        SetBounds(300, 300, 300, 140);
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 300, 140);
        Memo1.SetParent(&Panel1);
        Memo1.SetBounds(10, 10, 100, 60);
        Memo1.SetText("Test text");
        Memo1.SetTabOrder(1);
        Bar1.SetParent(&Panel1);
        Bar1.SetBounds(120, 10, 126, 12);
        Bar1.SetRange(0, 255);
        Bar1.SetSteps(1, 5);
        Bar1.SetTabOrder(2);
        Bar1.OnChange = [this] { changes.push_back(Bar1.Position()); };
        Edit1.SetParent(&Panel1);
        Edit1.SetBounds(120, 40, 80, 20);
        Edit1.SetUpperCase(true);
        Edit1.SetText("#000000");
        Edit1.SetTabOrder(3);
        Edit2.SetParent(&Panel1);
        Edit2.SetBounds(120, 70, 80, 20);
        Edit2.SetUpperCase(true);
        Edit2.SetAutoSelect(false);
        Edit2.SetText("#FFFFFF");
        Edit2.SetTabOrder(0);
    }

    Panel Panel1;
    Memo Memo1;
    ScrollBar Bar1;
    Edit Edit1, Edit2;
    std::vector<int> changes;
};

class FocusTest : public QtTest {
protected:
    void SetUp() override {
        form_ = &Make<FocusForm>();
        ShowAndWait(*form_);
        WidgetOf(*form_).activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&WidgetOf(*form_)));
        bar_ = &dynamic_cast<QScrollBar&>(WidgetOf(form_->Bar1));
        edit1_ = &dynamic_cast<QLineEdit&>(WidgetOf(form_->Edit1));
        edit2_ = &dynamic_cast<QLineEdit&>(WidgetOf(form_->Edit2));
    }

    [[nodiscard]] static bool HasFocus(const WinControl& control) {
        return QApplication::focusWidget() == &WidgetOf(control);
    }

    FocusForm* form_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
};

TEST_F(FocusTest, TheWindowOpensWithTheFocusOnTabOrderZero) {
    EXPECT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit2); }));
    EXPECT_FALSE(edit2_->hasSelectedText());
}

TEST_F(FocusTest, TabAndShiftTabFollowTheModelsTabOrderThroughTheWidgets) {
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit2); }));
    const WinControl* forward[] = {&form_->Memo1, &form_->Bar1, &form_->Edit1, &form_->Edit2};
    for (const WinControl* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(WaitUntil([&] { return HasFocus(*next); }));
        EXPECT_EQ(form_->ActiveControl(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit1); }));
    // Tab into the box that asks for it selects its text; into the other it selects nothing.
    EXPECT_EQ(edit1_->selectedText(), "#000000");
    QTest::keyClick(edit1_, Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit2); }));
    EXPECT_FALSE(edit2_->hasSelectedText());
}

TEST_F(FocusTest, AClickGivesTheBarTheFocusAndItsKeysRunTheChangeHandler) {
    QTest::mouseClick(bar_, Qt::LeftButton, {}, {63, 6});  // beside the thumb
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form_->Bar1); }));
    EXPECT_EQ(form_->ActiveControl(), &form_->Bar1);
    form_->Bar1.SetPosition(0);
    form_->changes.clear();
    struct Case {
        Qt::Key key;
        int position;
    };
    const Case cases[] = {{Qt::Key_Right, 1},    {Qt::Key_PageDown, 6}, {Qt::Key_End, 255},
                          {Qt::Key_PageUp, 250}, {Qt::Key_Left, 249},   {Qt::Key_Home, 0}};
    std::vector<int> expected;
    for (const Case& c : cases) {
        QTest::keyClick(bar_, c.key);
        expected.push_back(c.position);
        EXPECT_EQ(form_->Bar1.Position(), c.position) << c.key;
        EXPECT_EQ(bar_->value(), c.position) << c.key;
    }
    EXPECT_EQ(form_->changes, expected);  // once per key, and Qt moved the bar no further
}

TEST_F(FocusTest, ACodeBoxShowsNoSelectionWhileAnotherControlHasTheFocus) {
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit2); }));
    form_->Edit1.SelectAll();
    ASSERT_EQ(edit1_->selectedText(), "#000000");
    const QPalette unfocused = edit1_->palette();
    EXPECT_EQ(unfocused.color(QPalette::Highlight), unfocused.color(QPalette::Base));
    EXPECT_EQ(unfocused.color(QPalette::HighlightedText), unfocused.color(QPalette::Text));
    form_->Edit1.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit1); }));
    EXPECT_NE(edit1_->palette().color(QPalette::Highlight), edit1_->palette().color(QPalette::Base));
}

TEST_F(FocusTest, LowerCaseTypedOverTheSameCodeIsRedrawnInUpperCase) {
    form_->Edit2.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit2); }));
    edit2_->end(false);
    QTest::keyClick(edit2_, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(edit2_, "f");
    EXPECT_EQ(edit2_->text(), "#FFFFFF");
    EXPECT_EQ(edit2_->cursorPosition(), 7);
    for (int i = 0; i < 2; ++i) {
        edit2_->selectAll();
        QTest::keyClicks(edit2_, "b");
        EXPECT_EQ(edit2_->text(), "B") << i;
    }
}

TEST_F(FocusTest, HidingTheFocusedBarLeavesTheFocusWithTheWindow) {
    form_->Bar1.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(form_->Bar1); }));
    form_->Bar1.Hide();
    EXPECT_EQ(form_->ActiveControl(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &WidgetOf(*form_); }));
    QTest::keyClick(&WidgetOf(*form_), Qt::Key_Tab);
    EXPECT_TRUE(WaitUntil([&] { return HasFocus(form_->Edit2); }));
}

}  // namespace

}  // namespace tk::qt_test
