// Runs the Qt backend tests on the offscreen platform unless the caller chose one (Xvfb runs
// them on xcb), with one backend and one application for the whole binary.

#include <gtest/gtest.h>

#include <QLocale>
#include <QtMessageHandler>
#include <clocale>

#include "tests/qt/end_process_child.h"
#include "tests/qt/qt_test_environment.h"

namespace {

// The first form is the program's main window, which a close request would end; the tests
// use forms of their own, so this one only holds the place.
class PlaceHolder final : public tk::Form {};

QtMessageHandler qtDefaultHandler = nullptr;

// The offscreen platform names every window-system feature it lacks (raise, masks, grabs) each
// time; those notes would bury the test output.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    qtDefaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_ALL, "C");
    qtDefaultHandler = qInstallMessageHandler(QuietOffscreenNotes);
    testing::InitGoogleTest(&argc, argv);
    tk::QtBackend backend(argc, argv);
    QLocale::setDefault(QLocale::c());
    tk::Application app(backend, tk::qt_test::TestResource);
    if (const std::optional<int> code = tk::qt_test::EndProcessChildCode())
        return tk::qt_test::RunEndProcessChild(*code);
    PlaceHolder* main = nullptr;
    app.CreateForm(main);
    return RUN_ALL_TESTS();
}
