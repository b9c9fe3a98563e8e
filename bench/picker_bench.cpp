// The screen colour picker on the headless backend: an opening from the toolbar click until the
// snapshot covers the screen, beside the bare whole-screen read it contains, and one pointer move.

#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "designer/main_window.h"
#include "picker/picker_window.h"
#include "resources/resources.h"
#include "toolkit/dispatch.h"
#include "toolkit/headless/headless_backend.h"

namespace {

constexpr tk::Point kButtonCentre{327 + 9, 2 + 9};  // "Get color from screen" on the main window's panel

// The program started on the headless backend's 1920 x 1080 screen.
struct Program {
    Program() : app(backend, &huewick::resources::Find) {
        huewick::CreateWindows(app);
        app.Run();
    }
    tk::HeadlessBackend backend;
    tk::Application app;
};

void PickerOpening(benchmark::State& state) {
    Program program;
    tk::WinControl& toolbar = huewick::Form1->Panel4;
    for (auto _ : state) {
        tk::MouseDown(toolbar, tk::MouseButton::Left, {}, kButtonCentre);
        tk::MouseUp(toolbar, tk::MouseButton::Left, {}, kButtonCentre);
        benchmark::DoNotOptimize(huewick::Form2->Image1.Picture().Pixel(0, 0));
        state.PauseTiming();
        huewick::Form2->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(PickerOpening)->Unit(benchmark::kMillisecond);

void WholeScreenRead(benchmark::State& state) {
    Program program;
    const tk::Screen& screen = tk::App().GetScreen();
    const tk::Rect whole{0, 0, screen.Width(), screen.Height()};
    for (auto _ : state) benchmark::DoNotOptimize(screen.Snapshot(whole));
}
BENCHMARK(WholeScreenRead)->Unit(benchmark::kMillisecond);

void PointerMoveOverSnapshot(benchmark::State& state) {
    Program program;
    program.backend.screen.SetPixel(600, 500, tk::Rgb(10, 20, 30));
    huewick::Form1->SpeedButton3Click();
    huewick::TForm2& picker = *huewick::Form2;
    bool onProbe = false;
    for (auto _ : state) {
        onProbe = !onProbe;  // alternate colours, so that every move repaints the swatch
        tk::MouseMove(picker, {}, onProbe ? tk::Point{600, 500} : tk::Point{601, 500});
    }
    benchmark::DoNotOptimize(picker.Shape1.BrushColour());
}
BENCHMARK(PointerMoveOverSnapshot);

}  // namespace
