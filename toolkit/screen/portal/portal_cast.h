#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"
#include "toolkit/screen/portal/screencast_portal.h"
#include "toolkit/screen/screen_source.h"
#include "toolkit/screen/unique_fd.h"
#include "toolkit/screen/wayland/frame_receiver.h"
#include "toolkit/screen/wayland/latest_frame.h"
#include "toolkit/screen/wayland/live_reader.h"

namespace tk::portal {

// The live screen from a ScreenCast portal session, a stream a monitor, each stream's frames through
// PipeWire laid where the portal says the stream lies on the desktop. Black until a stream's first
// frame, and again once it has ended or could not start; a monitor that no stream shows is black.
// Each of these is said once; so is a cast that brings no picture for a while (headless KWin 5.27
// sends only the pointer).
class PortalCast final : public wayland::LiveReader {
public:
    // Receives the stream `node` of `remote` into `frames`, its frames beginning at `origin`.
    using Receive = std::function<std::unique_ptr<wayland::FrameReceiver>(
        UniqueFd remote, std::uint32_t node, Point origin, wayland::LatestFrame& frames)>;

    // Casts the desktop of `monitors`, as the windows see it, by PipeWire unless told otherwise.
    PortalCast(Bus* bus, EventLoop& loop, std::vector<Monitor> monitors, Receive receive = {});

    Bitmap Read(const Rect& pixels) override;
    std::optional<Point> Pointer() override;
    bool Ended() override;
    std::optional<Bitmap> Frozen(const Rect& pixels) override;

private:
    struct Part {
        Rect area;  // the desktop pixels its frames show
        wayland::LatestFrame frames;
        std::unique_ptr<wayland::FrameReceiver> receiver;
        bool said = false;  // its end
    };

    void Started(std::vector<ScreenCastPortal::Stream> streams);
    // Whether a stream shows all of `monitor`.
    [[nodiscard]] bool Shown(const Monitor& monitor) const;
    void SayMissing() const;
    // Says the ends that Read has seen since the last time: one line for the whole cast when every
    // stream has ended, else one for each monitor gone black.
    void SayEnds();
    [[nodiscard]] Bitmap Compose(const Rect& pixels) const;

    std::vector<Monitor> monitors_;
    Receive receive_;
    bool over_ = false;          // the whole cast ended, and said so
    bool graceRunning_ = false;  // an end seen, waiting whether the others follow
    std::unique_ptr<EventLoop::Timer> noPicture_;
    std::unique_ptr<EventLoop::Timer> endGrace_;
    // Destroyed in reverse: the streams leave PipeWire before the session closes.
    std::unique_ptr<ScreenCastPortal> portal_;
    std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace tk::portal
