#include "tests/qt/qt_test_environment.h"

#include <QCoreApplication>
#include <QTest>
#include <stdexcept>

#include "toolkit/dispatch.h"

namespace tk::qt_test {

namespace {

constexpr int kWaitMs = 2000;

const char* const kCursorXpm[] = {
    "4 2 4 1 1 0", "b c #000000", "w c #FFFFFF", "m c #FF00FF", ". c None", "bwm.", ".mwb",
};
const char* const kCursorFlippedXpm[] = {
    "4 2 4 1 2 1", "b c #000000", "w c #FFFFFF", "m c #FF00FF", ". c None", ".mwb", "bwm.",
};
const char* const kIconXpm[] = {
    "2 2 2 1", "r c #FF0000", ". c None", "r.", "rr",
};

}  // namespace

const char* const* TestResource(std::string_view name) {
    if (name == kTestCursor) return kCursorXpm;
    if (name == kTestCursorFlipped) return kCursorFlippedXpm;
    if (name == kTestIcon) return kIconXpm;
    return nullptr;
}

bool WaitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }

QWidget& WidgetOf(const WinControl& control) {
    QWidget* widget = QtBackend::WidgetOf(control);
    if (!widget) throw std::logic_error("control has no widget");
    return *widget;
}

QWindow& WindowOf(const Form& form) {
    QWindow* window = WidgetOf(form).windowHandle();
    if (!window) throw std::logic_error("form has no window");
    return *window;
}

void QtTest::TearDown() {
    for (Form* form : made_) form->Hide();
    // A test that failed half-way may leave the left button's capture behind.
    if (Control* held = CaptureControl()) ForgetControl(*held);
    QCoreApplication::processEvents();
}

void QtTest::ShowAndWait(Form& form) {
    form.Show();
    QWidget& widget = WidgetOf(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

}  // namespace tk::qt_test
