#pragma once

#include <memory>

#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"
#include "toolkit/screen/portal/screencast_portal.h"
#include "toolkit/screen/wayland/latest_frame.h"
#include "toolkit/screen/wayland/live_reader.h"
#include "toolkit/screen/wayland/pipewire_stream.h"

namespace tk::portal {

// The live screen from a ScreenCast portal session, its frames through PipeWire: black until the
// first frame, and again once the session has ended or could not start. A stream that brings no
// picture for a while (headless KWin 5.27 sends only the pointer) is said once.
class PortalCast final : public wayland::LiveReader {
public:
    PortalCast(Bus* bus, EventLoop& loop);

    Bitmap Read(const Rect& pixels) override { return frames_.Cut(pixels); }
    std::optional<Point> Pointer() override { return frames_.Pointer(); }
    bool Ended() override { return frames_.Ended(); }

private:
    // Destroyed in reverse: the stream leaves PipeWire before the session closes.
    wayland::LatestFrame frames_;
    std::unique_ptr<EventLoop::Timer> noPicture_;
    std::unique_ptr<ScreenCastPortal> portal_;
    std::unique_ptr<wayland::PipeWireStream> stream_;
};

}  // namespace tk::portal
