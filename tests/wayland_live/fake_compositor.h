#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/colour.h"
#include "toolkit/geometry.h"

struct wl_display;

namespace tk::wayland {

// A compositor of our own for the screencopy tests, on a socket and a thread of its own: outputs at their
// logical places and scales (xdg-output), copied by wlr-screencopy at their device pixels, each device
// pixel of a colour of its own. An output may refuse every copy. The process's WAYLAND_DISPLAY and
// XDG_RUNTIME_DIR point to it while it lives.
class FakeCompositor {
public:
    struct Output {
        std::string name;
        Rect logical;
        int scale = 1;
        bool refuses = false;
    };

    explicit FakeCompositor(std::vector<Output> outputs);
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    // The colour that output `index` shows at its device pixel x, y.
    [[nodiscard]] static ColourValue DevicePixel(std::size_t index, int x, int y);

    struct State;

private:
    std::unique_ptr<State> state_;
    std::string runtimeDir_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tk::wayland
