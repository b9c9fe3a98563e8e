#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/menu.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/shape.h"

namespace tk::qt_test {

namespace {

constexpr int kMenuWaitMs = 2000;

// A panel carrying a menu, and a swatch on it that inherits the menu.
class MenuForm final : public Form {
public:
    MenuForm() {
        SetBounds(80, 80, 200, 100);
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 200, 100);
        Panel1.SetPopup(&Menu);
        Swatch.SetParent(&Panel1);
        Swatch.SetBounds(20, 20, 40, 40);
        Swatch.OnMouseUp = [this](MouseButton, ShiftState, int, int) { log.push_back("mouse up"); };
        One.OnClick = [this] { log.push_back("One"); };
        Two.OnClick = [this] { log.push_back("Two"); };
        Pixel.SetRadioItem(true, 1);
        Inch.SetRadioItem(true, 1);
        Inch.SetChecked(true);
        Menu.Items.Add(One);
        Menu.Items.Add(Line);
        Menu.Items.Add(More);
        More.Add(Two);
        Menu.Items.Add(Pixel);
        Menu.Items.Add(Inch);
    }

    std::vector<std::string> log;
    Panel Panel1;
    Shape Swatch;
    PopupMenu Menu;
    MenuItem One{"One"}, Line{"-"}, More{"More"}, Two{"Two"}, Pixel{"Pixel"}, Inch{"Inch"};
};

// Runs `act` on the pop-up menu once it is open; closes it if still open after the wait.
class MenuScript {
public:
    explicit MenuScript(std::function<void(QMenu&)> act) : act_(std::move(act)) {
        clock_.start();
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(5);
    }
    [[nodiscard]] bool Ran() const { return ran_; }

private:
    void Poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && menu->isVisible() && !ran_) {
            ran_ = true;
            act_(*menu);
        } else if (clock_.elapsed() > kMenuWaitMs) {
            if (menu) menu->close();
            poll_.stop();
        }
    }

    std::function<void(QMenu&)> act_;
    QTimer poll_;
    QElapsedTimer clock_;
    bool ran_ = false;
};

[[nodiscard]] QAction* ActionNamed(const QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions())
        if (a->text() == text) return a;
    return nullptr;
}

class PopupMenuTest : public QtTest {
protected:
    void SetUp() override {
        form_ = &Make<MenuForm>();
        ShowAndWait(*form_);
    }
    void RightClickSwatch() {
        QWindow& window = WindowOf(*form_);
        QTest::mousePress(&window, Qt::RightButton, {}, {30, 30});
        QTest::mouseRelease(&window, Qt::RightButton, {}, {30, 30});
    }

    MenuForm* form_ = nullptr;
};

TEST_F(PopupMenuTest, TheRightReleaseOpensTheInheritedMenuAfterMouseUpAndAChoiceRunsAfterItCloses) {
    MenuScript script([this](QMenu& menu) {
        form_->log.push_back("menu open");
        QAction* one = ActionNamed(menu, "One");
        ASSERT_NE(one, nullptr);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(one).center());
    });
    RightClickSwatch();
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(form_->log, (std::vector<std::string>{"mouse up", "menu open", "One"}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(PopupMenuTest, TheMenuShowsSeparatorsSubmenusAndExclusiveRadioItems) {
    MenuScript script([](QMenu& menu) {
        const QList<QAction*> actions = menu.actions();
        ASSERT_EQ(actions.size(), 5);
        EXPECT_TRUE(actions[1]->isSeparator());
        ASSERT_NE(actions[2]->menu(), nullptr);
        EXPECT_EQ(actions[2]->text(), "More");
        EXPECT_EQ(actions[2]->menu()->actions().front()->text(), "Two");
        QAction* pixel = actions[3];
        QAction* inch = actions[4];
        EXPECT_TRUE(pixel->isCheckable());
        EXPECT_FALSE(pixel->isChecked());
        EXPECT_TRUE(inch->isChecked());
        ASSERT_NE(pixel->actionGroup(), nullptr);
        EXPECT_EQ(pixel->actionGroup(), inch->actionGroup());
        EXPECT_TRUE(pixel->actionGroup()->isExclusive());
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    RightClickSwatch();
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(form_->log, (std::vector<std::string>{"mouse up"}));  // dismissed: nothing chosen
}

TEST_F(PopupMenuTest, TheLeftButtonOpensNoMenu) {
    MenuScript script([](QMenu& menu) { menu.close(); });
    QWindow& window = WindowOf(*form_);
    QTest::mousePress(&window, Qt::LeftButton, {}, {30, 30});
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {30, 30});
    EXPECT_FALSE(script.Ran());
}

// An edit and a memo whose context menus carry entries of ours.
class EditMenuForm final : public Form {
public:
    EditMenuForm() {
        SetBounds(80, 80, 200, 100);
        Panel1.SetParent(this);
        Panel1.SetBounds(0, 0, 200, 100);
        Edit1.SetParent(&Panel1);
        Edit1.SetBounds(10, 10, 120, 21);
        Edit1.SetText("abc");
        Edit1.SetExtraMenu(&Menu);
        Memo1.SetParent(&Panel1);
        Memo1.SetBounds(10, 40, 120, 50);
        Memo1.SetText("text");
        Memo1.SetExtraMenu(&Menu);
        Menu.Items.Add(More);
        More.Add(Greyed);
        Greyed.SetEnabled(false);
        Greyed.SetSwatch(Rgb(0x66, 0x33, 0x99));
        Menu.Items.Add(Ours);
        Ours.OnClick = [this] { log.push_back("Ours"); };
    }

    std::vector<std::string> log;
    Panel Panel1;
    Edit Edit1;
    Memo Memo1;
    PopupMenu Menu;
    MenuItem More{"More"}, Greyed{"Greyed"}, Ours{"Ours"};
};

TEST_F(PopupMenuTest, AnEditsContextMenuIsTheStandardOneFollowedByItsOwnEntries) {
    auto& form = Make<EditMenuForm>();
    ShowAndWait(form);
    auto& box = dynamic_cast<QLineEdit&>(WidgetOf(form.Edit1));
    QStringList standard;
    MenuScript script([&standard](QMenu& menu) {
        const QList<QAction*> actions = menu.actions();
        ASSERT_GE(actions.size(), 4);
        for (QAction* a : actions.mid(0, actions.size() - 3))
            if (!a->isSeparator()) standard.push_back(a->text().section('\t', 0, 0).remove('&'));
        EXPECT_TRUE(actions[actions.size() - 3]->isSeparator());
        QAction* more = actions[actions.size() - 2];
        ASSERT_NE(more->menu(), nullptr);
        EXPECT_EQ(more->text(), "More");
        QAction* greyed = more->menu()->actions().front();
        EXPECT_FALSE(greyed->isEnabled());
        // The swatch: its colour inside a black outline.
        const QImage swatch = greyed->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(swatch.isNull());
        EXPECT_EQ(swatch.pixelColor(8, 8), QColor(0x66, 0x33, 0x99));
        EXPECT_EQ(swatch.pixelColor(0, 8), QColor(Qt::black));
        QAction* ours = actions.back();
        EXPECT_EQ(ours->text(), "Ours");
        EXPECT_TRUE(ours->icon().isNull());
        menu.setActiveAction(ours);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, {20, 10}, box.mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(&box, &request);
    EXPECT_TRUE(script.Ran());
    EXPECT_TRUE(standard.contains("Copy"));
    EXPECT_TRUE(standard.contains("Paste"));
    EXPECT_TRUE(standard.contains("Select All"));
    EXPECT_EQ(form.log, (std::vector<std::string>{"Ours"}));
}

TEST_F(PopupMenuTest, AMemosContextMenuIsTheStandardOneFollowedByItsOwnEntries) {
    auto& form = Make<EditMenuForm>();
    ShowAndWait(form);
    auto& box = dynamic_cast<QPlainTextEdit&>(WidgetOf(form.Memo1));
    bool standard = false;
    MenuScript script([&standard](QMenu& menu) {
        const QList<QAction*> actions = menu.actions();
        ASSERT_GE(actions.size(), 4);
        for (QAction* a : actions)
            if (a->text().section('\t', 0, 0).remove('&') == "Select All") standard = true;
        EXPECT_TRUE(actions[actions.size() - 3]->isSeparator());
        QAction* ours = actions.back();
        EXPECT_EQ(ours->text(), "Ours");
        menu.setActiveAction(ours);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QWidget* area = box.viewport();
    QContextMenuEvent request(QContextMenuEvent::Mouse, {10, 10}, area->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(area, &request);
    EXPECT_TRUE(script.Ran());
    EXPECT_TRUE(standard);
    EXPECT_EQ(form.log, (std::vector<std::string>{"Ours"}));
}

}  // namespace
}  // namespace tk::qt_test
