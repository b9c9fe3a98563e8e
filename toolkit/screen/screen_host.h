#pragma once

#include <functional>
#include <memory>

#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"
#include "toolkit/screen/portal/screenshot_portal.h"
#include "toolkit/screen/screen_source.h"

struct xcb_connection_t;

namespace tk {

// What the screen sources need of the program around them, which the backend gives.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // The X server connection the windows use; nullptr where they use none.
    [[nodiscard]] virtual xcb_connection_t* X11Connection() = 0;
    // The screen pixels per logical pixel that the windows on the monitor showing `pixels` are scaled by.
    [[nodiscard]] virtual double PixelRatioOf(const Rect& pixels) = 0;
    [[nodiscard]] virtual EventLoop& Loop() = 0;
    // The session bus, connected at the first ask; nullptr when there is none.
    [[nodiscard]] virtual portal::Bus* SessionBus() = 0;
    // While it lives, `changed` runs whenever a monitor comes, goes, moves or changes its scale.
    class Watch {
    public:
        virtual ~Watch() = default;
    };
    [[nodiscard]] virtual std::unique_ptr<Watch> WatchMonitors(std::function<void()> changed) = 0;
    // A general image reader, for pictures that ours does not read.
    [[nodiscard]] virtual portal::PictureReader GeneralReader() = 0;
    // The screens as the backend itself knows them, where no source of ours can read them.
    [[nodiscard]] virtual std::unique_ptr<ScreenSource> BackendScreens() = 0;
};

}  // namespace tk
