// One resize step of the horizontal ruler: a pointer move on its resize post, with the nested
// resize, create and readout handlers and the new window region, on the headless backend.

#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "resources/resources.h"
#include "rulers/horizontal_ruler.h"
#include "toolkit/dispatch.h"
#include "toolkit/headless/headless_backend.h"

namespace {

constexpr tk::Point kGrip{8, 8};
constexpr int kStep = 3;  // pixels per move, alternately out and back

void RulerResizeStep(benchmark::State& state) {
    tk::HeadlessBackend backend;
    tk::Application app(backend, &huewick::resources::Find);
    huewick::CreateWindows(app);
    app.Run();
    huewick::THorizontalni& ruler = *huewick::Horizontalni;
    ruler.Show();
    tk::MouseDown(ruler.Panel1, tk::MouseButton::Left, {}, kGrip);
    int dx = kStep;
    for (auto _ : state) {
        tk::MouseMove(ruler.Panel1, {}, {kGrip.x + dx, kGrip.y});
        dx = -dx;
    }
    tk::MouseUp(ruler.Panel1, tk::MouseButton::Left, {}, kGrip);
    benchmark::DoNotOptimize(ruler.Label1.Caption());
}
BENCHMARK(RulerResizeStep);

}  // namespace
