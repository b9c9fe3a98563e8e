#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "tests/qt/end_process_child.h"
#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/timer.h"

namespace tk::qt_test {

namespace {

constexpr char kChildVariable[] = "HUEWICK_QT_TEST_END_PROCESS";
constexpr char kChildSignalVariable[] = "HUEWICK_QT_TEST_END_SIGNAL";  // the child ends by this signal
constexpr int kChildCode = 7;
constexpr int kChildTimeoutMs = 20000;

class ChildWindow final : public Form {
public:
    ChildWindow() {
        SetBounds(10, 10, 60, 40);
        OnClose = [](CloseAction&) { std::puts("close request"); };
    }
};

}  // namespace

std::optional<int> EndProcessChildCode() {
    bool ok = false;
    const int code = qEnvironmentVariableIntValue(kChildVariable, &ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

int RunEndProcessChild(int code) {
    ChildWindow* window = nullptr;
    App().CreateForm(window);
    App().Clipboard().SetText("#12AB34");
    // A running timer and a window on the screen: both must go quietly.
    Timer ticking;
    ticking.SetInterval(1);
    ticking.SetEnabled(true);
    bool bySignal = false;
    const int signal = qEnvironmentVariableIntValue(kChildSignalVariable, &bySignal);
    QTimer::singleShot(0, [code, bySignal, signal] {
        if (bySignal)
            std::raise(signal);
        else
            App().EndProcess(code);
    });
    App().Run();
    std::puts("message loop returned");
    return 0;
}

TEST(EndProcess, EndsWithTheCodeFromWithinTheLoopAndClosesNoWindowAsAnEndSignalDoes) {
    struct Case {
        const char* what;
        int signal;  // 0: EndProcess(kChildCode)
        int code;
    };
    const Case cases[] = {
        {"EndProcess", 0, kChildCode},
        {"SIGTERM", SIGTERM, 128 + SIGTERM},
        {"SIGINT", SIGINT, 128 + SIGINT},
        {"SIGHUP", SIGHUP, 128 + SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildVariable, QString::number(kChildCode));
        if (c.signal) environment.insert(kChildSignalVariable, QString::number(c.signal));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForFinished(kChildTimeoutMs));
        const QByteArray output = child.readAllStandardOutput();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.exitCode(), c.code);
        EXPECT_FALSE(output.contains("close request"));
        EXPECT_FALSE(output.contains("message loop returned"));
    }
}

}  // namespace tk::qt_test
