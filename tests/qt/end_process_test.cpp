#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "tests/qt/end_process_child.h"
#include "tests/qt/qt_test_environment.h"
#include "toolkit/controls/timer.h"

namespace tk::qt_test {

namespace {

constexpr char kChildVariable[] = "HUEWICK_QT_TEST_END_PROCESS";
// The signals, numbers apart, that the child raises in turn from within its loop.
constexpr char kChildSignalVariable[] = "HUEWICK_QT_TEST_END_SIGNALS";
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
    const QStringList raised = qEnvironmentVariable(kChildSignalVariable).split(' ', Qt::SkipEmptyParts);
    QTimer::singleShot(0, [code, raised] {
        for (const QString& signal : raised) std::raise(signal.toInt());
        if (raised.isEmpty()) App().EndProcess(code);
    });
    App().Run();
    std::puts("message loop returned");
    return 0;
}

TEST(EndProcess, EndsWithTheCodeFromWithinTheLoopAndClosesNoWindowAsAnEndSignalDoes) {
    struct Case {
        const char* raised;  // none: EndProcess(kChildCode)
        bool killed;         // by the last signal, at once
        int code;
    };
    const Case cases[] = {
        {"", false, kChildCode},    {"15", false, 128 + SIGTERM},
        {"2", false, 128 + SIGINT}, {"1", false, 128 + SIGHUP},
        {"15 2", true, 0},  // a second signal before the first was seen to
    };
    static_assert(SIGTERM == 15 && SIGINT == 2 && SIGHUP == 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raised);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildVariable, QString::number(kChildCode));
        environment.insert(kChildSignalVariable, c.raised);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForFinished(kChildTimeoutMs));
        const QByteArray output = child.readAllStandardOutput();
        if (c.killed) {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
            EXPECT_EQ(child.exitCode(), c.code);
        }
        EXPECT_FALSE(output.contains("close request"));
        EXPECT_FALSE(output.contains("message loop returned"));
    }
}

}  // namespace tk::qt_test
