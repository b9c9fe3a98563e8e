#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/panel.h"

namespace tk::qt_test {

namespace {

class EditForm final : public Form {
public:
    EditForm() {
        SetBounds(200, 200, 300, 120);
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 300, 120);
        Edit1.SetParent(&Panel1);
        Edit1.SetBounds(10, 10, 100, 21);
        Edit1.SetUpperCase(true);
        Edit1.SetText("#00FF00");
        Edit2.SetParent(&Panel1);
        Edit2.SetBounds(10, 40, 100, 21);
        Memo1.SetParent(&Panel1);
        Memo1.SetBounds(120, 10, 170, 100);
        Memo1.SetColour(kBlack);
        Font white = Memo1.GetFont();
        white.colour = kWhite;
        white.bold = true;
        Memo1.SetFont(white);
        Memo1.SetText("Test text");
    }

    Panel Panel1;
    Edit Edit1, Edit2;
    Memo Memo1;
};

class EditMemoTest : public QtTest {
protected:
    void SetUp() override {
        form_ = &Make<EditForm>();
        ShowAndWait(*form_);
        WidgetOf(*form_).activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&WidgetOf(*form_)));
        edit1_ = &dynamic_cast<QLineEdit&>(WidgetOf(form_->Edit1));
        edit2_ = &dynamic_cast<QLineEdit&>(WidgetOf(form_->Edit2));
        memo_ = &dynamic_cast<QPlainTextEdit&>(WidgetOf(form_->Memo1));
    }

    EditForm* form_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

TEST_F(EditMemoTest, TypingIntoAnUpperCaseEditShowsAndStoresUpperCaseAtTheTypingPoint) {
    edit1_->setFocus();
    edit1_->setCursorPosition(1);
    QTest::keyClicks(edit1_, "ab");
    EXPECT_EQ(form_->Edit1.Text(), "#AB00FF00");
    EXPECT_EQ(edit1_->text(), "#AB00FF00");
    EXPECT_EQ(edit1_->cursorPosition(), 3);
    QTest::keyClick(edit1_, Qt::Key_Backspace);
    EXPECT_EQ(form_->Edit1.Text(), "#A00FF00");
}

TEST_F(EditMemoTest, TypingIntoAPlainEditKeepsTheCase) {
    edit2_->setFocus();
    QTest::keyClicks(edit2_, "aB");
    EXPECT_EQ(form_->Edit2.Text(), "aB");
}

TEST_F(EditMemoTest, ReturnAndEnterInAnEditReachItsKeyHandler) {
    std::vector<int> keys;
    form_->Edit1.OnKeyDown = [&keys](int key, ShiftState) { keys.push_back(key); };
    edit1_->setFocus();
    edit1_->setCursorPosition(7);
    QTest::keyClicks(edit1_, "x");
    QTest::keyClick(edit1_, Qt::Key_Return);
    QTest::keyClick(edit1_, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(keys, (std::vector<int>{vk::Return, vk::Return}));
    EXPECT_EQ(form_->Edit1.Text(), "#00FF00X");
}

TEST_F(EditMemoTest, TheModelsTextAndSelectionReachTheEditWithoutAnEcho) {
    const QSignalSpy echoes(edit2_, &QLineEdit::textChanged);
    form_->Edit2.SetText("#123456");
    EXPECT_EQ(edit2_->text(), "#123456");
    form_->Edit2.SelectAll();
    EXPECT_EQ(edit2_->selectedText(), "#123456");
    form_->Edit2.SetSelection(1, 2);
    EXPECT_EQ(edit2_->selectedText(), "12");
    EXPECT_EQ(echoes.count(), 0);
}

TEST_F(EditMemoTest, AutoSelectSelectsAllOnFocusFromTheKeyboardButNotFromAClick) {
    struct Case {
        Qt::FocusReason reason;
        bool selectsAll;
    };
    const Case cases[] = {
        {Qt::TabFocusReason, true},
        {Qt::OtherFocusReason, true},
        {Qt::ActiveWindowFocusReason, true},
        {Qt::MouseFocusReason, false},
    };
    for (const Case& c : cases) {
        edit2_->setFocus(Qt::OtherFocusReason);
        edit1_->deselect();
        edit1_->setFocus(c.reason);
        ASSERT_TRUE(WaitUntil([&] { return edit1_->hasFocus(); }));
        EXPECT_EQ(edit1_->hasSelectedText(), c.selectsAll) << c.reason;
    }
    form_->Edit1.SetAutoSelect(false);
    edit2_->setFocus(Qt::OtherFocusReason);
    edit1_->deselect();
    edit1_->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(edit1_->hasSelectedText());
}

TEST_F(EditMemoTest, AClickOnThePanelLeavesTheFocusInTheEdit) {
    edit1_->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return edit1_->hasFocus(); }));
    QWindow& window = WindowOf(*form_);
    QTest::mouseClick(&window, Qt::LeftButton, {}, {60, 90});
    EXPECT_TRUE(edit1_->hasFocus());
}

TEST_F(EditMemoTest, TheMemoShowsTheModelsTextColoursAndFont) {
    EXPECT_EQ(memo_->toPlainText(), "Test text");
    EXPECT_EQ(memo_->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(memo_->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_TRUE(memo_->font().bold());
    EXPECT_EQ(memo_->font().pixelSize(), form_->Memo1.GetFont().height);
}

TEST_F(EditMemoTest, TypingIntoTheMemoReachesTheModel) {
    memo_->setFocus();
    memo_->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo_, "!");
    EXPECT_EQ(form_->Memo1.Text(), "Test text!");
    const QSignalSpy echoes(memo_, &QPlainTextEdit::textChanged);
    form_->Memo1.SetText("other");
    EXPECT_EQ(memo_->toPlainText(), "other");
    EXPECT_EQ(echoes.count(), 0);
}

TEST_F(EditMemoTest, APasteFillsTheMemoUpToItsLimitAndALongUnbrokenLineTakesNoTime) {
    constexpr int kPasted = 3 << 20;
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xA8");  // one character in two UTF-16 units
    struct Case {
        const char* what;
        QString pasted;
        bool selectAll;  // else the caret is at the end of "Test text"
        std::string memo;
    };
    const Case cases[] = {
        {"over all the text", QString(kPasted, 'a'), true, std::string(kMemoPasteLimit, 'a')},
        {"after the text", QString(kPasted, 'b'), false, "Test text" + std::string(kMemoPasteLimit - 9, 'b')},
        // 9 units are kept, and an odd number is left: the last pair is left out whole.
        {"pairs after the text", pair.repeated(kPasted / 2), false,
         "Test text" + pair.repeated((kMemoPasteLimit - 9) / 2).toStdString()},
        {"a short line", QString("just this"), true, "just this"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form_->Memo1.SetText("Test text");
        QGuiApplication::clipboard()->setText(c.pasted);
        memo_->setFocus();
        if (c.selectAll)
            memo_->selectAll();
        else
            memo_->moveCursor(QTextCursor::End);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
        memo_->repaint();  // the layout of what was pasted, which froze the window
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(form_->Memo1.Text(), c.memo);
    }
    QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace tk::qt_test
