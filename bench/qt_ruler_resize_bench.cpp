// One resize step of the horizontal ruler through the Qt backend: the pointer move on the resize
// post with its nested handlers, the new geometry, window mask and readout pushed to Qt, and the
// events that follow processed. Runs on the platform set (xcb under Xvfb), offscreen otherwise.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "app/startup.h"
#include "resources/resources.h"
#include "rulers/horizontal_ruler.h"
#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_backend.h"

namespace {

constexpr tk::Point kGrip{8, 8};
constexpr int kStep = 3;  // pixels per move, alternately out and back

void QtRulerResizeStep(benchmark::State& state) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "qt_ruler_resize_bench";
    char* argv[] = {name, nullptr};
    tk::QtBackend backend(argc, argv);
    tk::Application app(backend, &huewick::resources::Find);
    huewick::CreateWindows(app);
    huewick::THorizontalni& ruler = *huewick::Horizontalni;
    ruler.Show();
    QCoreApplication::processEvents();
    tk::MouseDown(ruler.Panel1, tk::MouseButton::Left, tk::Shift::Left, kGrip);
    int dx = kStep;
    for (auto _ : state) {
        tk::MouseMove(ruler.Panel1, tk::Shift::Left, {kGrip.x + dx, kGrip.y});
        QCoreApplication::processEvents();
        dx = -dx;
    }
    tk::MouseUp(ruler.Panel1, tk::MouseButton::Left, {}, kGrip);
    benchmark::DoNotOptimize(ruler.Label1.Caption());
}
BENCHMARK(QtRulerResizeStep);

}  // namespace
