// One scroll-bar position change to every display refreshed, on the headless backend.

#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "designer/main_window.h"
#include "resources/resources.h"
#include "toolkit/dispatch.h"
#include "toolkit/headless/headless_backend.h"

namespace {

void ScrollBarChange(benchmark::State& state) {
    tk::HeadlessBackend backend;
    tk::Application app(backend, &huewick::resources::Find);
    huewick::CreateWindows(app);
    app.Run();
    tk::ScrollBar& bar = huewick::Form1->ScrollBar2;
    int position = 0;
    for (auto _ : state) {
        position = (position + 37) & 0xFF;
        tk::ScrollBarMoved(bar, position);
    }
    benchmark::DoNotOptimize(huewick::Form1->Edit1.Text());
}
BENCHMARK(ScrollBarChange);

}  // namespace
