#include <QApplication>
#include <QTest>
#include <QTimer>
#include <bit>

#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/panel.h"
#include "toolkit/dispatch.h"

namespace tk::qt_test {

namespace {

class PlainForm final : public Form {
public:
    PlainForm() {
        SetCaption("Plain");
        SetBounds(30, 40, 200, 100);
        Panel1.SetParent(this);
        Panel1.SetBounds(150, 0, 50, 100);
        OnResize = [this] { resizes.push_back({Width(), Height()}); };
        OnClose = [this](CloseAction& action) {
            ++closeRequests;
            action = closeAction;
        };
        OnActivate = [this] { ++activations; };
    }

    Panel Panel1;
    std::vector<Size> resizes;
    int closeRequests = 0;
    CloseAction closeAction = CloseAction::Hide;
    int activations = 0;
};

class KeyForm final : public Form {
public:
    KeyForm() {
        SetBounds(60, 60, 120, 80);
        OnKeyDown = [this](int key, ShiftState shift) { keys.push_back({key, shift}); };
    }
    struct Key {
        int key;
        ShiftState shift;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::vector<Key> keys;
};

// The icon is read as the window is made.
class IconForm final : public Form {
public:
    IconForm() { SetIconResource(std::string(kTestIcon)); }
};

// Its whole surface is a caption: a left drag there moves the window.
class CaptionForm final : public Form {
public:
    CaptionForm() {
        SetBorderless(true);
        SetBounds(100, 100, 120, 60);
        OnHitTest = [](int) { return HTCAPTION; };
        OnMouseDown = [this](MouseButton, ShiftState, int, int) { ++presses; };
    }
    int presses = 0;
};

// Two panels, the later one lying partly over the earlier one.
class StackForm final : public Form {
public:
    StackForm() {
        SetBounds(10, 10, 200, 200);
        Earlier.SetParent(this);
        Earlier.SetBounds(0, 0, 100, 100);
        Later.SetParent(this);
        Later.SetBounds(50, 50, 100, 100);
    }
    Panel Earlier, Later;
};

using FormWindowTest = QtTest;

TEST_F(FormWindowTest, AWindowedControlMadeLaterLiesAboveItsEarlierSiblings) {
    StackForm& form = Make<StackForm>();
    ShowAndWait(form);
    QWidget& w = WidgetOf(form);
    EXPECT_EQ(w.childAt(75, 75), &WidgetOf(form.Later));
    EXPECT_EQ(w.childAt(25, 25), &WidgetOf(form.Earlier));
}

TEST_F(FormWindowTest, AWindowIsCreatedHiddenWithTheModelsGeometryAndTitle) {
    PlainForm& form = Make<PlainForm>();
    QWidget& w = WidgetOf(form);
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(30, 40, 200, 100));
    EXPECT_EQ(w.windowTitle(), "Plain");
    EXPECT_EQ(WidgetOf(form.Panel1).parentWidget(), &w);
    EXPECT_EQ(WidgetOf(form.Panel1).geometry(), QRect(150, 0, 50, 100));
}

TEST_F(FormWindowTest, ShowAndHideFollowTheModel) {
    PlainForm& form = Make<PlainForm>();
    ShowAndWait(form);
    EXPECT_TRUE(WidgetOf(form).isVisible());
    form.Panel1.Hide();
    EXPECT_FALSE(WidgetOf(form.Panel1).isVisible());
    form.Hide();
    EXPECT_FALSE(WidgetOf(form).isVisible());
}

TEST_F(FormWindowTest, ANestedResizeRunsInsideTheSetterAndTheWindowEndsAtTheModelsSize) {
    PlainForm& form = Make<PlainForm>();
    ShowAndWait(form);
    // The resize handler itself grows the window once more, nested in the first change.
    form.OnResize = [&form] {
        form.resizes.push_back({form.Width(), form.Height()});
        if (form.Height() == 150) form.SetHeight(152);
    };
    form.SetHeight(150);
    EXPECT_EQ(form.resizes, (std::vector<Size>{{200, 150}, {200, 152}}));
    EXPECT_EQ(form.Height(), 152);
    QWidget& w = WidgetOf(form);
    EXPECT_TRUE(WaitUntil([&] { return w.geometry() == QRect(30, 40, 200, 152); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.BoundsRect(), Rect::FromBounds(30, 40, 200, 152));
    EXPECT_EQ(form.resizes.size(), 2u);
}

TEST_F(FormWindowTest, AWindowDraggedByTheProgramIsNotPulledBackByLateReports) {
    PlainForm& form = Make<PlainForm>();
    ShowAndWait(form);
    // A drag handle sets left and then top at every pointer move; a window manager confirms
    // the placements late, and the model must not take the stale reports for user moves.
    constexpr int kSteps = 100;
    int strayed = 0;
    for (int step = 1; step <= kSteps; ++step) {
        const Point next{form.Left() + 3, form.Top() + 1};
        form.SetLeft(next.x);
        form.SetTop(next.y);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        strayed += form.Left() != next.x || form.Top() != next.y;
    }
    EXPECT_EQ(strayed, 0);
    EXPECT_EQ(form.Left(), 30 + 3 * kSteps);
    EXPECT_EQ(form.Top(), 40 + kSteps);
    QWidget& w = WidgetOf(form);
    EXPECT_TRUE(WaitUntil([&] { return w.geometry().topLeft() == QPoint(form.Left(), form.Top()); }));
}

TEST_F(FormWindowTest, AMoveByTheWindowSystemReachesTheModel) {
    PlainForm& form = Make<PlainForm>();
    ShowAndWait(form);
    WindowOf(form).setPosition(90, 70);
    EXPECT_TRUE(WaitUntil([&] { return form.Left() == 90 && form.Top() == 70; }));
    EXPECT_EQ(form.Width(), 200);
}

TEST_F(FormWindowTest, ACloseRequestAsksTheModelWhichDecides) {
    struct Case {
        CloseAction action;
        bool staysVisible;
    };
    for (const Case c : {Case{CloseAction::None, true}, Case{CloseAction::Hide, false}}) {
        PlainForm& form = Make<PlainForm>();
        ShowAndWait(form);
        form.closeAction = c.action;
        WidgetOf(form).close();
        EXPECT_EQ(form.closeRequests, 1);
        EXPECT_EQ(form.Visible(), c.staysVisible);
        EXPECT_EQ(WidgetOf(form).isVisible(), c.staysVisible);
    }
}

TEST_F(FormWindowTest, ActivationByTheWindowSystemMakesTheFormActive) {
    PlainForm& first = Make<PlainForm>();
    PlainForm& second = Make<PlainForm>();
    ShowAndWait(first);
    ShowAndWait(second);
    ASSERT_EQ(App().ActiveForm(), &second);
    const int before = first.activations;
    WidgetOf(first).activateWindow();
    EXPECT_TRUE(WaitUntil([&] { return App().ActiveForm() == &first; }));
    EXPECT_EQ(first.activations, before + 1);
}

TEST_F(FormWindowTest, StyleAndRegionReachTheWindow) {
    PlainForm& form = Make<PlainForm>();
    form.SetBorderless(true);
    form.SetStayOnTop(true);
    form.SetRegion(Region::RoundRect({0, 0, 201, 101}, {40, 40}));
    ShowAndWait(form);
    QWidget& w = WidgetOf(form);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    const QRegion mask = w.mask();
    EXPECT_TRUE(mask.contains(QPoint(100, 50)));
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(199, 99)));
    for (const Rect& span : form.Mask()->Spans()) {
        EXPECT_TRUE(mask.contains(QPoint(span.left, span.top)));
        EXPECT_TRUE(mask.contains(QPoint(span.right - 1, span.top)));
        EXPECT_FALSE(mask.contains(QPoint(span.right, span.top)));
    }
    form.SetStayOnTop(false);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FormWindowTest, TheMainIconIsTheWindowsAndTheProgramsIconWithItsSeeThroughPixels) {
    IconForm& form = Make<IconForm>();
    const QImage icon = WidgetOf(form).windowIcon().pixmap(2, 2).toImage();
    EXPECT_EQ(icon.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(icon.pixelColor(1, 0).alpha(), 0);
    EXPECT_EQ(QApplication::windowIcon().pixmap(2, 2).toImage().pixelColor(0, 1), QColor(255, 0, 0));
}

TEST_F(FormWindowTest, KeysReachTheFormAsVirtualKeysWithTheirModifiers) {
    KeyForm& form = Make<KeyForm>();
    ShowAndWait(form);
    QWidget& w = WidgetOf(form);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        KeyForm::Key expected;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, {vk::Left, {}}},
        {Qt::Key_Up, Qt::ShiftModifier, {vk::Up, Shift::Shift}},
        {Qt::Key_Right, Qt::AltModifier, {vk::Right, Shift::Alt}},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, {vk::Down, Shift::Ctrl | Shift::Shift}},
        {Qt::Key_A, Qt::NoModifier, {'A', {}}},
        {Qt::Key_7, Qt::NoModifier, {'7', {}}},
        {Qt::Key_Escape, Qt::NoModifier, {27, {}}},
    };
    for (const Case& c : cases) {
        form.keys.clear();
        QTest::keyClick(&w, c.key, c.modifiers);
        // Held modifier keys come first, each a key of its own.
        ASSERT_FALSE(form.keys.empty()) << c.key;
        EXPECT_EQ(form.keys.back(), c.expected) << c.key;
        EXPECT_EQ(form.keys.size(), 1u + static_cast<unsigned>(std::popcount(c.modifiers.toInt() + 0u)))
            << c.key;
    }
}

TEST_F(FormWindowTest, AShownScreenCoverTakesTheKeysTypedAtAnotherWindow) {
    KeyForm& main = Make<KeyForm>();
    KeyForm& cover = Make<KeyForm>();
    cover.SetBorderless(true);
    cover.SetScreenCover(true);
    ShowAndWait(main);
    ShowAndWait(cover);
    // Typed at the window the system keeps active, as a compositor does under a cover it does not manage.
    QTest::keyClick(&WindowOf(main), Qt::Key_Escape);
    ASSERT_EQ(cover.keys.size(), 1u);
    EXPECT_EQ(cover.keys[0].key, 27);
    EXPECT_TRUE(main.keys.empty());
    cover.Hide();
    QTest::keyClick(&WindowOf(main), Qt::Key_Escape);
    ASSERT_EQ(main.keys.size(), 1u) << "the keys come back once it hides";
    EXPECT_EQ(main.keys[0].key, 27);
    EXPECT_EQ(cover.keys.size(), 1u);
}

// On a Wayland session, where the compositor gives Xwayland's keyboard grab no keys without an active
// window of ours.
TEST_F(FormWindowTest, ASoleScreenCoverIsAFullScreenWindowOnlyWhileItCoversTheDesktop) {
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    qputenv("XDG_SESSION_TYPE", "wayland");
    const auto restore = [&] {
        if (session.isNull()) {
            qunsetenv("XDG_SESSION_TYPE");
        } else {
            qputenv("XDG_SESSION_TYPE", session);
        }
    };
    KeyForm& cover = Make<KeyForm>();
    cover.SetBorderless(true);
    cover.SetScreenCover(true);
    cover.SetSoleWindow(true);
    const Rect desktop = App().GetScreen().Desktop();
    cover.SetBounds(desktop.right, desktop.bottom, 112, 113);
    cover.Show();
    QWidget& widget = WidgetOf(cover);
    QCoreApplication::processEvents();
    EXPECT_FALSE(widget.isVisible()) << "parked off the desktop, where a window manager would not leave it";
    cover.SetBounds(desktop.left, desktop.top, desktop.Width(), desktop.Height());
    ASSERT_TRUE(WaitUntil([&] { return widget.isVisible(); }));
    EXPECT_FALSE(widget.windowFlags() & Qt::BypassWindowManagerHint);
    EXPECT_TRUE(widget.windowState() & Qt::WindowFullScreen);
    ASSERT_TRUE(WaitUntil([&] { return widget.isActiveWindow(); })) << "active, so the keys come to it";
    QTest::keyClick(&WindowOf(cover), Qt::Key_Escape);
    ASSERT_EQ(cover.keys.size(), 1u);
    EXPECT_EQ(cover.keys[0].key, 27);
    cover.SetBounds(desktop.left - 112, desktop.top - 113, 112, 113);
    EXPECT_FALSE(widget.isVisible()) << "parked again";
    EXPECT_TRUE(cover.Visible());
    cover.Hide();
    restore();
}

TEST_F(FormWindowTest, ACaptionDragMovesTheWindowWithThePointerAndNoHandlerSeesIt) {
    CaptionForm& form = Make<CaptionForm>();
    ShowAndWait(form);
    QWindow& window = WindowOf(form);
    // Window coordinates of a fixed screen point, as the window moves under it.
    const auto at = [&](QPoint screen) { return screen - QPoint(form.Left(), form.Top()); };
    QTest::mousePress(&window, Qt::LeftButton, {}, at({110, 110}));
    if (QWidget::mouseGrabber() != &WidgetOf(form))
        GTEST_SKIP() << "the window manager moves the window itself";
    QTest::mouseMove(&window, at({130, 115}));
    EXPECT_TRUE(WaitUntil([&] { return form.Left() == 120 && form.Top() == 105; }));
    QTest::mouseMove(&window, at({150, 140}));
    EXPECT_TRUE(WaitUntil([&] { return form.Left() == 140 && form.Top() == 130; }));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at({150, 140}));
    QTest::mouseMove(&window, at({170, 150}));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Left(), 140);
    EXPECT_EQ(form.presses, 0);
    EXPECT_TRUE(WaitUntil([&] { return WidgetOf(form).geometry().topLeft() == QPoint(140, 130); }));
}

TEST_F(FormWindowTest, ShowModalReturnsOnceTheFormIsHiddenAndBlocksOtherWindows) {
    PlainForm& owner = Make<PlainForm>();
    PlainForm& dialog = Make<PlainForm>();
    ShowAndWait(owner);
    bool wasModal = false;
    bool hiddenByScript = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!dialog.Visible() || !WidgetOf(dialog).isVisible()) return;
        wasModal = QApplication::activeModalWidget() == &WidgetOf(dialog);
        hiddenByScript = true;
        dialog.Hide();
    });
    poll.start(5);
    dialog.ShowModal();
    poll.stop();
    EXPECT_TRUE(hiddenByScript);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(WidgetOf(dialog).isVisible());
    EXPECT_FALSE(dialog.Modal());
}

TEST_F(FormWindowTest, AModalWindowIsADialogOfTheMainWindowOnlyWhileModal) {
    PlainForm& dialog = Make<PlainForm>();
    Form& mainForm = *App().MainForm();  // the test program's place holder
    mainForm.SetBounds(0, 0, 50, 50);
    ShowAndWait(mainForm);
    const QWindow* main = &WindowOf(mainForm);
    bool checked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!dialog.Visible() || !WidgetOf(dialog).isVisible()) return;
        EXPECT_EQ(WidgetOf(dialog).windowType(), Qt::Dialog);
        EXPECT_EQ(WindowOf(dialog).transientParent(), main);
        checked = true;
        dialog.Hide();
    });
    poll.start(5);
    dialog.ShowModal();
    poll.stop();
    ASSERT_TRUE(checked);
    ShowAndWait(dialog);
    EXPECT_EQ(WidgetOf(dialog).windowType(), Qt::Window);
    EXPECT_EQ(WindowOf(dialog).transientParent(), nullptr);
    mainForm.Hide();
}

TEST_F(FormWindowTest, AScreenCoverBypassesTheWindowManagerAndKeepsItsShape) {
    PlainForm& plain = Make<PlainForm>();
    PlainForm& cover = Make<PlainForm>();
    cover.SetBorderless(true);
    cover.SetScreenCover(true);
    cover.SetRegion(Region::RoundRect({0, 0, 201, 101}, {40, 40}));
    ShowAndWait(plain);
    ShowAndWait(cover);
    EXPECT_FALSE(WidgetOf(plain).windowFlags() & Qt::BypassWindowManagerHint);
    EXPECT_TRUE(WidgetOf(cover).windowFlags() & Qt::BypassWindowManagerHint);
    EXPECT_TRUE(WidgetOf(cover).windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(WidgetOf(cover).mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(WidgetOf(cover).mask().contains(QPoint(100, 50)));
}

}  // namespace
}  // namespace tk::qt_test
