// Whether magnifier ticks accumulate memory: 100,000 ticks of the real windows on the Qt backend
// (xcb when DISPLAY is set, offscreen otherwise), each the timer's handler and the event
// processing that paints its drawing. Prints the peak resident memory (VmHWM) after 1,000 ticks
// and after all of them, and reports an error if the two differ by more than 1 MiB.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "designer/main_window.h"
#include "resources/resources.h"
#include "toolkit/qt/qt_backend.h"

namespace {

constexpr long kWarmUpTicks = 1'000;
constexpr long kTicks = 100'000;
constexpr double kKibPerMib = 1024.0;
constexpr double kAllowedGrowthKib = kKibPerMib;

// A "Name:   value kB" field of /proc/self/status, in KiB; 0 when it is missing.
[[nodiscard]] long StatusKib(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == name + ":") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

void Tick() {
    huewick::Form1->Timer1Timer();
    QCoreApplication::processEvents();
}

void MagnifierMemory(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen");
    int argc = 1;
    char name[] = "magnifier_memory_bench";
    char* argv[] = {name, nullptr};
    tk::QtBackend backend(argc, argv);
    tk::Application app(backend, &huewick::resources::Find);
    huewick::CreateWindows(app);
    huewick::Form1->Show();
    huewick::Form1->SpeedButton1Click();
    huewick::Form1->Timer1.SetEnabled(false);  // the ticks below are the only ones
    for (auto _ : state) {
        for (long i = 0; i < kWarmUpTicks; ++i) Tick();
        const long warm = StatusKib("VmHWM");
        const long warmRss = StatusKib("VmRSS");
        for (long i = kWarmUpTicks; i < kTicks; ++i) Tick();
        const long done = StatusKib("VmHWM");
        const long doneRss = StatusKib("VmRSS");
        state.counters["hwm_1k_MiB"] = warm / kKibPerMib;
        state.counters["hwm_100k_MiB"] = done / kKibPerMib;
        state.counters["rss_1k_MiB"] = warmRss / kKibPerMib;
        state.counters["rss_100k_MiB"] = doneRss / kKibPerMib;
        if (warm == 0 || done - warm > kAllowedGrowthKib)
            state.SkipWithError("peak resident memory grew by more than 1 MiB over the ticks");
    }
}
BENCHMARK(MagnifierMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
