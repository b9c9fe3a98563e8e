// The screen colour picker through the Qt backend on the platform set (xcb under Xvfb): an opening
// from the toolbar click until the snapshot covers the screen and the X server has drawn it,
// beside the bare whole-screen read (an MIT-SHM GetImage of the root on a connection of its own); one pointer
// move over the snapshot (pixel read and swatch repaint request); and the memory after 200 openings.

#include <QtGui/qguiapplication_platform.h>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "bench/x11_bare_reads.h"
#include "designer/main_window.h"
#include "picker/picker_window.h"
#include "resources/resources.h"
#include "toolkit/dispatch.h"
#include "toolkit/qt/qt_backend.h"

namespace {

constexpr tk::Point kButtonCentre{327 + 9, 2 + 9};  // "Get color from screen" on the main window's panel
constexpr int kOpenings = 200;

struct Program {
    Program() : backend(Args().argc, Args().argv), app(backend, &huewick::resources::Find) {
        huewick::CreateWindows(app);
        huewick::Form1->Show();
        QCoreApplication::processEvents();
    }
    struct Arguments {
        int argc = 1;
        char name[16] = "qt_picker_bench";
        char* argv[2] = {name, nullptr};
    };
    static Arguments& Args() {
        static Arguments arguments;
        return arguments;
    }
    tk::QtBackend backend;
    tk::Application app;
};

Program& TheProgram() {
    static Program program;
    return program;
}

// Returns once the X server has handled every request the program sent before.
void WaitForServer() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Counts the picker's paints: the first after an opening shows the snapshot.
struct PaintCounter final : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

PaintCounter& Paints() {
    static PaintCounter* const counter = [] {
        auto* made = new PaintCounter;
        tk::QtBackend::WidgetOf(*huewick::Form2)->installEventFilter(made);
        return made;
    }();
    return *counter;
}

// Until the snapshot is on the screen: painted as the X server's expose asks (once, as a user's
// opening paints it), and drawn by the X server.
void OpenPicker() {
    const int paints = Paints().count;
    tk::MouseDown(huewick::Form1->Panel4, tk::MouseButton::Left, tk::Shift::Left, kButtonCentre);
    tk::MouseUp(huewick::Form1->Panel4, tk::MouseButton::Left, {}, kButtonCentre);
    while (Paints().count == paints) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    WaitForServer();
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Openings and bare reads alternate, so that both meet the same load; medians of each.
void QtPickerOpeningBesideTheBareRead(benchmark::State& state) {
    TheProgram();
    bench::X11BareReads bare;
    if (!bare.Usable()) {
        state.SkipWithError("no MIT-SHM on $DISPLAY");
        return;
    }
    const tk::Rect whole = tk::App().GetScreen().DesktopPixels();
    std::vector<double> openings, reads;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bare.ShmGetImage(whole);
        reads.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        OpenPicker();
        openings.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        huewick::Form2->Close();
        QCoreApplication::processEvents();
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["opening_ms"] = median(openings);
    state.counters["read_ms"] = median(reads);
    state.counters["ratio"] = median(openings) / median(reads);
}
BENCHMARK(QtPickerOpeningBesideTheBareRead)->Iterations(60)->Unit(benchmark::kMillisecond);

void QtPointerMoveOverSnapshot(benchmark::State& state) {
    TheProgram();
    OpenPicker();
    bool left = false;
    for (auto _ : state) {
        left = !left;  // a pixel apart, so that the swatch changes whenever the screen does
        tk::MouseMove(*huewick::Form2, {}, left ? tk::Point{600, 500} : tk::Point{900, 700});
    }
    huewick::Form2->Close();
    QCoreApplication::processEvents();
}
BENCHMARK(QtPointerMoveOverSnapshot);

void QtMemoryAfterOpenings(benchmark::State& state) {
    TheProgram();
    for (auto _ : state) {
        OpenPicker();
        huewick::Form2->Close();
        const long first = ResidentKiB();
        for (int i = 1; i < kOpenings; ++i) {
            OpenPicker();
            huewick::Form2->Close();
        }
        QCoreApplication::processEvents();
        state.counters["rss_after_1_KiB"] = static_cast<double>(first);
        state.counters["rss_after_200_KiB"] = static_cast<double>(ResidentKiB());
    }
}
BENCHMARK(QtMemoryAfterOpenings)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
