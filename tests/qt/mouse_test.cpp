#include <QApplication>
#include <QFontDialog>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/font_dialog.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/shape.h"
#include "toolkit/dispatch.h"

namespace tk::qt_test {

namespace {

struct Event {
    std::string what;  // "down", "move", "up", "enter", "leave"
    std::string who;
    MouseButton button = MouseButton::Left;
    ShiftState shift;
    Point p;
    friend bool operator==(const Event&, const Event&) = default;
};

using Log = std::vector<Event>;

// A swatch that writes down what reaches it.
class Probe final : public Shape {
public:
    Probe(std::string name, Log& log) : name_(std::move(name)), log_(log) {
        OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) {
            log_.push_back({"down", name_, b, s, {x, y}});
        };
        OnMouseMove = [this](ShiftState s, int x, int y) { log_.push_back({"move", name_, {}, s, {x, y}}); };
        OnMouseUp = [this](MouseButton b, ShiftState s, int x, int y) {
            log_.push_back({"up", name_, b, s, {x, y}});
        };
    }
    void MouseEnter() override { log_.push_back({"enter", name_, {}, {}, {}}); }
    void MouseLeave() override { log_.push_back({"leave", name_, {}, {}, {}}); }

private:
    std::string name_;
    Log& log_;
};

// A panel holding two overlapping swatches, and a memo beside it.
class MouseForm final : public Form {
public:
    MouseForm() {
        SetBorderless(true);
        SetBounds(50, 50, 300, 120);
        SetHint("form hint");
        Panel1.SetParent(this);
        Panel1.SetBounds(10, 10, 180, 100);
        Panel1.SetHint("panel hint");
        Early.SetParent(&Panel1);
        Early.SetBounds(10, 10, 60, 40);
        Late.SetParent(&Panel1);
        Late.SetBounds(50, 20, 60, 40);  // overlaps Early in x 50-69, y 20-49
        Late.SetHint("late hint");
        Memo1.SetParent(this);
        Memo1.SetBounds(200, 10, 90, 100);
        Memo1.SetText("abcdef");
        Memo1.OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) {
            log.push_back({"down", "memo", b, s, {x, y}});
        };
    }

    Log log;
    Panel Panel1;
    Probe Early{"early", log};
    Probe Late{"late", log};
    Memo Memo1;
};

class MouseTest : public QtTest {
protected:
    void SetUp() override {
        form_ = &Make<MouseForm>();
        ShowAndWait(*form_);
        window_ = &WindowOf(*form_);
    }

    // Sends a tool-tip request for the form's point `p` to the widget under it.
    std::string HintShownAt(WinControl& control, QPoint p) {
        QWidget& w = WidgetOf(control);
        QHelpEvent request(QEvent::ToolTip, p, w.mapToGlobal(p));
        QCoreApplication::sendEvent(&w, &request);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }

    // The events of one kind, in order.
    [[nodiscard]] Log Only(const std::string& what) const {
        Log events;
        for (const Event& e : form_->log)
            if (e.what == what) events.push_back(e);
        return events;
    }
    // The button and move events from the first press on (Qt moves the pointer there first).
    [[nodiscard]] Log FromFirstPress() const {
        Log events;
        for (const Event& e : form_->log)
            if (e.what == "down" || (!events.empty() && (e.what == "move" || e.what == "up")))
                events.push_back(e);
        return events;
    }

    MouseForm* form_ = nullptr;
    QWindow* window_ = nullptr;
};

TEST_F(MouseTest, APressInTheOverlapOfTwoGraphicChildrenGoesToTheLaterOne) {
    struct Case {
        QPoint at;  // in the window
        std::string who;
        Point local;
    };
    const Case cases[] = {
        {{20 + 10, 20 + 10}, "early", {10, 10}},  // only Early
        {{60 + 10, 30 + 10}, "late", {10, 10}},   // both: the later one
        {{100 + 10, 50 + 10}, "late", {50, 30}},  // only Late
    };
    for (const Case& c : cases) {
        form_->log.clear();
        QTest::mousePress(window_, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(window_, Qt::LeftButton, {}, c.at);
        const Log downs = Only("down");
        ASSERT_EQ(downs.size(), 1u);
        const Event& down = downs.front();
        EXPECT_EQ(down.who, c.who);
        EXPECT_EQ(down.p, c.local);
        EXPECT_EQ(down.shift, ShiftState(Shift::Left));
    }
}

TEST_F(MouseTest, ALeftPressCapturesMovesAndTheReleaseOutsideTheControlAndTheWindow) {
    QTest::mousePress(window_, Qt::LeftButton, Qt::ShiftModifier, {30, 30});  // Early at (10, 10)
    QTest::mouseMove(window_, {250, 100});                                    // over the memo
    QTest::mouseMove(window_, {-20, -5});                                     // outside the window
    QTest::mouseRelease(window_, Qt::LeftButton, {}, {-20, -5});
    const Log expected = {
        {"down", "early", MouseButton::Left, Shift::Shift | Shift::Left, {10, 10}},
        {"move", "early", {}, Shift::Left, {230, 80}},
        {"move", "early", {}, Shift::Left, {-40, -25}},
        {"up", "early", MouseButton::Left, {}, {-40, -25}},
    };
    EXPECT_EQ(FromFirstPress(), expected);
    EXPECT_EQ(CaptureControl(), nullptr);
}

TEST_F(MouseTest, TheRightButtonCapturesNothing) {
    QTest::mousePress(window_, Qt::RightButton, {}, {30, 30});
    QTest::mouseRelease(window_, Qt::RightButton, {}, {30, 30});
    form_->log.clear();
    QTest::mouseMove(window_, {100, 50});
    ASSERT_FALSE(form_->log.empty());
    EXPECT_EQ(form_->log.back().who, "late");
}

TEST_F(MouseTest, ADoubleClickCountsAsTwoPresses) {
    QTest::mouseDClick(window_, Qt::LeftButton, {}, {30, 30});
    const Log downs = Only("down");
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1].who, "early");
    EXPECT_EQ(downs[1].p, (Point{10, 10}));
}

TEST_F(MouseTest, ThePointerEntersAndLeavesGraphicChildren) {
    QTest::mouseMove(window_, {30, 30});
    QTest::mouseMove(window_, {25, 25});
    QTest::mouseMove(window_, {100, 50});
    QTest::mouseMove(window_, {260, 60});  // onto the memo, a window of its own
    std::vector<std::string> seen;
    for (const Event& e : form_->log)
        if (e.what == "enter" || e.what == "leave") seen.push_back(e.what + " " + e.who);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter early", "leave early", "enter late", "leave late"}));
}

TEST_F(MouseTest, HintsComeFromTheControlUnderThePointerOrItsParents) {
    struct Case {
        QPoint at;  // in the panel
        std::string hint;
    };
    const Case cases[] = {
        {{60, 30}, "late hint"},    // Late, its own
        {{15, 15}, "panel hint"},   // Early has none: the panel's
        {{170, 90}, "panel hint"},  // the panel itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintShownAt(form_->Panel1, c.at), c.hint) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(HintShownAt(*form_, {195, 5}), "form hint");
    form_->SetHint("");
    (void)HintShownAt(*form_, {195, 5});
    EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));  // Qt lets a tip fade
}

TEST_F(MouseTest, TheMemoTextAreaReportsPressesAndStillHandlesThem) {
    auto& memo = dynamic_cast<QPlainTextEdit&>(WidgetOf(form_->Memo1));
    QTextCursor atEnd = memo.textCursor();
    atEnd.movePosition(QTextCursor::End);
    memo.setTextCursor(atEnd);
    QWidget* area = memo.viewport();
    const QPoint start = memo.cursorRect(QTextCursor(memo.document())).center();
    QTest::mousePress(area, Qt::LeftButton, Qt::ControlModifier, start);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::ControlModifier, start);
    const Log downs = Only("down");
    ASSERT_EQ(downs.size(), 1u);
    const Event& down = downs.front();
    EXPECT_EQ(down.who, "memo");
    EXPECT_EQ(down.shift, Shift::Ctrl | Shift::Left);
    EXPECT_EQ(down.p, Point(start.x(), start.y()));
    EXPECT_EQ(memo.textCursor().position(), 0);  // the memo placed its cursor at the click
}

TEST_F(MouseTest, APressWhoseHandlerOpensADialogLeavesNoCaptureBehind) {
    // As the test-text box does: a press opens the font dialog, and the button comes up over it.
    FontDialog fonts;
    form_->Memo1.OnMouseDown = [&](MouseButton, ShiftState, int, int) {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
                QTest::mouseRelease(dialog, Qt::LeftButton);
                dialog->reject();
            }
        });
        answer.start(5);
        (void)fonts.Execute();
    };
    QWidget* area = dynamic_cast<QPlainTextEdit&>(WidgetOf(form_->Memo1)).viewport();
    QTest::mousePress(area, Qt::LeftButton, Qt::ControlModifier, {5, 5});
    form_->log.clear();
    QTest::mousePress(window_, Qt::LeftButton, {}, {100, 50});
    QTest::mouseRelease(window_, Qt::LeftButton, {}, {100, 50});
    const Log downs = Only("down");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs.front().who, "late");
    EXPECT_EQ(CaptureControl(), nullptr);
}

}  // namespace
}  // namespace tk::qt_test
