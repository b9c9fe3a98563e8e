// One scroll-bar position change by the user to every display refreshed, through real Qt
// widgets on the offscreen platform (painting itself happens later, coalesced by Qt).

#include <benchmark/benchmark.h>

#include <QScrollBar>

#include "app/startup.h"
#include "designer/main_window.h"
#include "resources/resources.h"
#include "toolkit/qt/qt_backend.h"

namespace {

void QtScrollBarChange(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "qt_scroll_change_bench";
    char* argv[] = {name, nullptr};
    tk::QtBackend backend(argc, argv);
    tk::Application app(backend, &huewick::resources::Find);
    huewick::CreateWindows(app);
    huewick::Form1->Show();
    auto* bar = static_cast<QScrollBar*>(tk::QtBackend::WidgetOf(huewick::Form1->ScrollBar2));
    int position = 0;
    for (auto _ : state) {
        position = (position + 37) & 0xFF;
        bar->setValue(position);
    }
    benchmark::DoNotOptimize(huewick::Form1->Edit1.Text());
}
BENCHMARK(QtScrollBarChange);

}  // namespace
