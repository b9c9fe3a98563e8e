// One magnifier tick on the Qt backend under X (run it on an X server, e.g. Xvfb), beside a bare
// 10 x 10 GetImage of the root on a connection of its own. A tick here is MagnifyAt and the event
// processing that follows, until the X server has done all it was asked (one round trip on the
// program's connection): the picture is then on the window.
// The aim: tick_per_read, the ratio of the two medians, at most 1.5.

#include <QtGui/qguiapplication_platform.h>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/startup.h"
#include "bench/x11_bare_reads.h"
#include "designer/main_window.h"
#include "resources/resources.h"
#include "toolkit/qt/qt_backend.h"

namespace {

constexpr int kTicks = 2000;  // and as many bare reads: at least 1,000 single measurements of each
constexpr int kRun = 50;      // ticks or reads in a row
constexpr int kExposeDeadlineMs = 10'000;  // for the window to be mapped and exposed
constexpr tk::Point kPointer{300, 200};    // on the desktop, clear of the centred main window
constexpr int kReach = 5;                  // the square the magnifier reads around the pointer
constexpr tk::Rect kSquare{kPointer.x - kReach, kPointer.y - kReach, kPointer.x + kReach,
                           kPointer.y + kReach};
constexpr double kNsPerUs = 1e3;

// The real windows on the xcb platform, the main window widened and exposed, its timer stopped so
// that only the benchmark draws.
struct Program {
    Program() : backend(argc, argv), app(backend, &huewick::resources::Find) {
        huewick::CreateWindows(app);
        huewick::Form1->Show();
        huewick::Form1->SpeedButton1Click();
        huewick::Form1->Timer1.SetEnabled(false);
        const QWidget* window = tk::QtBackend::WidgetOf(*huewick::Form1);
        QElapsedTimer waited;
        waited.start();
        while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
               waited.elapsed() < kExposeDeadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        exposed = window->windowHandle() && window->windowHandle()->isExposed();
    }
    int argc = 1;
    char name[24] = "magnifier_tick_bench";
    char* argv[2] = {name, nullptr};
    tk::QtBackend backend;
    tk::Application app;
    bool exposed = false;
};

// The program is made once, however often the benchmark runs: Qt allows one application object
// per process.
Program* TheProgram(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("DISPLAY is not set: run this on an X server (e.g. under xvfb-run)");
        return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    static const std::unique_ptr<Program> program = std::make_unique<Program>();
    if (!program->exposed) {
        state.SkipWithError("the main window was not exposed on the X server");
        return nullptr;
    }
    return program.get();
}

// The median of the durations, in microseconds.
[[nodiscard]] double MedianUs(std::vector<qint64> ns) {
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return static_cast<double>(ns[ns.size() / 2]) / kNsPerUs;
}

// Returns once the X server has handled every request the program sent before.
void WaitForServer() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void Tick() {
    huewick::Form1->MagnifyAt(kPointer);
    QCoreApplication::processEvents();
    WaitForServer();
}

// Ticks and bare reads in alternating runs of kRun, so that both see the same load on a shared
// machine.
// The counters are the figures: both medians and their ratio (Time is the mean of all steps).
void MagnifierTickBesideBareRead(benchmark::State& state) {
    if (!TheProgram(state)) return;
    bench::X11BareReads bare;
    std::vector<qint64> ticks, reads;
    ticks.reserve(kTicks);
    reads.reserve(kTicks);
    QElapsedTimer clock;
    int step = 0;
    for (auto _ : state) {
        const bool tick = (step++ / kRun) % 2 == 0;
        clock.start();
        if (tick) {
            Tick();
            ticks.push_back(clock.nsecsElapsed());
        } else {
            bare.GetImage(kSquare);
            reads.push_back(clock.nsecsElapsed());
        }
    }
    const double tickUs = MedianUs(ticks);
    const double readUs = MedianUs(reads);
    state.counters["tick_median_us"] = tickUs;
    state.counters["read_median_us"] = readUs;
    state.counters["tick_per_read"] = tickUs / readUs;
}
BENCHMARK(MagnifierTickBesideBareRead)->Iterations(2 * kTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
