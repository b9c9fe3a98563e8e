// One magnifier tick on the Qt backend under X (run it on an X server, e.g. Xvfb), beside the bare
// 10 x 10 screen read it contains. A tick here is MagnifyAt plus the event processing that paints
// the touched column into the window's backing store and sends it to the X server. The server's
// work on that picture is not waited for after the tick itself, but the next tick's screen read is
// a round trip that the server answers only after it, so in a run of ticks it is counted. Each
// benchmark reports the median and 90th percentile of its single iterations.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/startup.h"
#include "designer/Unit1.h"
#include "resources/resources.h"
#include "toolkit/qt/qt_backend.h"

namespace {

constexpr int kTicks = 2000;               // at least 1,000 single measurements per benchmark
constexpr int kExposeDeadlineMs = 10'000;  // for the window to be mapped and exposed
constexpr tk::Point kPointer{300, 200};    // on the desktop, clear of the centred main window
constexpr tk::Rect kSquare{kPointer.x - 5, kPointer.y - 5, kPointer.x + 5, kPointer.y + 5};
constexpr double kNsPerUs = 1000.0;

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

// The program is made once: Qt allows one application object per process.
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

// Runs `step` once per iteration, timing each, and reports the median and 90th percentile.
template <class Step>
void TimeEach(benchmark::State& state, Step step) {
    std::vector<qint64> ns;
    ns.reserve(kTicks);
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        step();
        ns.push_back(clock.nsecsElapsed());
    }
    std::sort(ns.begin(), ns.end());
    state.counters["median_us"] = static_cast<double>(ns[ns.size() / 2]) / kNsPerUs;
    state.counters["p90_us"] = static_cast<double>(ns[ns.size() * 9 / 10]) / kNsPerUs;
}

void MagnifierTick(benchmark::State& state) {
    if (!TheProgram(state)) return;
    TimeEach(state, [] {
        huewick::Form1->MagnifyAt(kPointer);
        QCoreApplication::processEvents();
    });
}
BENCHMARK(MagnifierTick)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

void BareSquareRead(benchmark::State& state) {
    if (!TheProgram(state)) return;
    const tk::Screen& screen = tk::App().GetScreen();
    TimeEach(state, [&] { benchmark::DoNotOptimize(screen.Copy(kSquare)); });
}
BENCHMARK(BareSquareRead)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
namespace {
void TmpDrawOnly(benchmark::State& state) {
    if (!TheProgram(state)) return;
    TimeEach(state, [] { huewick::Form1->MagnifyAt(kPointer); });
    QCoreApplication::processEvents();
}
BENCHMARK(TmpDrawOnly)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
void TmpPaintOnly(benchmark::State& state) {
    if (!TheProgram(state)) return;
    QWidget* w = tk::QtBackend::WidgetOf(*huewick::Form1);
    TimeEach(state, [w] { w->update(QRect(456, 0, 94, 75)); QCoreApplication::processEvents(); });
}
BENCHMARK(TmpPaintOnly)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
void TmpReadPaint(benchmark::State& state) {
    if (!TheProgram(state)) return;
    QWidget* w = tk::QtBackend::WidgetOf(*huewick::Form1);
    const tk::Screen& screen = tk::App().GetScreen();
    TimeEach(state, [&] { benchmark::DoNotOptimize(screen.Copy(kSquare)); w->update(QRect(456, 0, 94, 75)); QCoreApplication::processEvents(); });
}
BENCHMARK(TmpReadPaint)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
void TmpEmptyProcess(benchmark::State& state) {
    if (!TheProgram(state)) return;
    TimeEach(state, [] { QCoreApplication::processEvents(); });
}
BENCHMARK(TmpEmptyProcess)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
}
