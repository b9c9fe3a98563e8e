#include "toolkit/screen/portal/portal_cast.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "toolkit/screen/desktop.h"
#include "toolkit/screen/wayland/pipewire_stream.h"

namespace tk::portal {

namespace {

// A compositor sends the screen as the stream starts: this long with none is a stream without pictures.
constexpr std::chrono::seconds kFirstPictureDue{3};
// The streams of a session end together, moments apart, when the session ends: one stream's end is
// told apart from the whole cast's once the others have had this long to follow.
constexpr std::chrono::milliseconds kEndGrace{300};
constexpr const char* kUntilSwitchedOn = "the magnifier shows black until it is switched on again";

std::unique_ptr<wayland::FrameReceiver> ByPipeWire(UniqueFd remote, std::uint32_t node, Point origin,
                                                   wayland::LatestFrame& frames) {
    return std::make_unique<wayland::PipeWireStream>(std::move(remote), node, origin, frames);
}

// The desktop pixels a stream shows: as many as the portal says; where it says none, all from its
// origin to the desktop's far corner, as a portal of one stream means.
[[nodiscard]] Rect AreaOf(const ScreenCastPortal::Stream& stream, const std::vector<Monitor>& monitors) {
    if (stream.size)
        return Rect::FromBounds(stream.origin.x, stream.origin.y, stream.size->width, stream.size->height);
    const Rect desktop = BoundingBox(monitors);
    return {stream.origin.x, stream.origin.y, std::max(desktop.right, stream.origin.x + 1),
            std::max(desktop.bottom, stream.origin.y + 1)};
}

// Why a stream ended, in a few words for the user.
[[nodiscard]] std::string ReasonOf(const wayland::LatestFrame& frames) {
    std::string why = frames.EndReason();
    return why.empty() ? "the screen cast ended" : why;
}

// Writes `piece`, a copy of the desktop pixels `part`, over the same pixels of `copy`, a copy of `area`.
void Paste(Bitmap& copy, const Rect& area, const Bitmap& piece, const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y)
        std::copy_n(piece.Row(y - part.top), part.Width(), copy.Row(y - area.top) + (part.left - area.left));
}

}  // namespace

PortalCast::PortalCast(Bus* bus, EventLoop& loop, std::vector<Monitor> monitors, Receive receive)
    : monitors_(std::move(monitors)),
      receive_(receive ? std::move(receive) : Receive(ByPipeWire)),
      noPicture_(loop.MakeTimer([this] {
          const bool pictured = std::any_of(parts_.begin(), parts_.end(),
                                            [](const auto& part) { return part->frames.Pictured(); });
          if (!pictured && !Ended())
              std::fprintf(stderr,
                           "huewick: the desktop's screen cast brings no picture of the screen; the "
                           "magnifier shows black until one comes\n");
      })),
      endGrace_(loop.MakeTimer([this] {
          graceRunning_ = false;
          SayEnds();
      })),
      portal_(std::make_unique<ScreenCastPortal>(
          bus, loop, [this](std::vector<ScreenCastPortal::Stream> streams) { Started(std::move(streams)); },
          [this](const std::string& why) {
              // Said once, by whoever saw the end first.
              if (!Ended()) std::fprintf(stderr, "huewick: %s; %s\n", why.c_str(), kUntilSwitchedOn);
              over_ = true;
              for (const auto& part : parts_) part->frames.End();
          })) {}

void PortalCast::Started(std::vector<ScreenCastPortal::Stream> streams) {
    for (ScreenCastPortal::Stream& stream : streams) {
        auto part = std::make_unique<Part>();
        part->area = AreaOf(stream, monitors_);
        part->receiver = receive_(std::move(stream.remote), stream.node, stream.origin, part->frames);
        parts_.push_back(std::move(part));
    }
    SayMissing();
    noPicture_->Start(kFirstPictureDue);
}

// The user shares what they choose in the dialog; a monitor left out stays black.
void PortalCast::SayMissing() const {
    for (const Monitor& monitor : monitors_) {
        if (!Shown(monitor))
            std::fprintf(stderr,
                         "huewick: the screen cast shows no picture of the monitor at %d,%d; the magnifier "
                         "shows black there\n",
                         monitor.pixels.left, monitor.pixels.top);
    }
}

void PortalCast::SayEnds() {
    if (over_) return;
    if (Ended()) {
        over_ = true;
        const auto first =
            std::find_if(parts_.begin(), parts_.end(), [](const auto& part) { return !part->said; });
        const std::string why = ReasonOf((first != parts_.end() ? *first : parts_.front())->frames);
        std::fprintf(stderr, "huewick: %s; %s\n", why.c_str(), kUntilSwitchedOn);
        return;
    }
    for (const auto& part : parts_) {
        if (part->said || !part->frames.Ended()) continue;
        part->said = true;
        std::fprintf(stderr,
                     "huewick: %s on the monitor at %d,%d; the magnifier shows black there until it "
                     "is switched on again\n",
                     ReasonOf(part->frames).c_str(), part->area.left, part->area.top);
    }
}

Bitmap PortalCast::Read(const Rect& pixels) {
    if (!over_ && std::any_of(parts_.begin(), parts_.end(),
                              [](const auto& part) { return !part->said && part->frames.Ended(); })) {
        if (Ended())
            SayEnds();
        else if (!std::exchange(graceRunning_, true))
            endGrace_->Start(kEndGrace);
    }
    return Compose(pixels);
}

std::optional<Point> PortalCast::Pointer() {
    std::optional<Point> newest;
    std::uint64_t serial = 0;
    bool allOff = !parts_.empty();
    for (const auto& part : parts_) {
        const std::optional<Point> pointer = part->frames.Pointer();
        allOff = allOff && !pointer && part->frames.PointerSerial() > 0;
        if (pointer && part->frames.PointerSerial() >= serial) {
            newest = pointer;
            serial = part->frames.PointerSerial();
        }
    }
    if (newest || !allOff) return newest;
    // Off every stream: on a monitor left out of the share, where the cast cannot tell; its middle shows
    // its black, rather than the cast's pixels at a place the pointer has left.
    for (const Monitor& monitor : monitors_)
        if (!Shown(monitor))
            return Point{(monitor.pixels.left + monitor.pixels.right) / 2,
                         (monitor.pixels.top + monitor.pixels.bottom) / 2};
    return std::nullopt;
}

bool PortalCast::Ended() {
    return over_ || (!parts_.empty() && std::all_of(parts_.begin(), parts_.end(),
                                                    [](const auto& part) { return part->frames.Ended(); }));
}

bool PortalCast::Shown(const Monitor& monitor) const {
    return std::any_of(parts_.begin(), parts_.end(), [&](const auto& part) {
        return monitor.pixels.Intersect(part->area) == monitor.pixels;
    });
}

// Each monitor's newest frame is the screen as the compositor last drew it: it sends a frame for every
// change.
std::optional<Bitmap> PortalCast::Frozen(const Rect& pixels) {
    if (Ended() || parts_.empty()) return std::nullopt;
    for (const Monitor& monitor : monitors_) {
        if (monitor.pixels.Intersect(pixels).Empty()) continue;
        const bool pictured = std::any_of(parts_.begin(), parts_.end(), [&](const auto& part) {
            return monitor.pixels.Intersect(part->area) == monitor.pixels &&
                   part->frames.WaitFor(monitor.pixels, std::chrono::milliseconds(0));
        });
        if (!pictured) return std::nullopt;
    }
    return Compose(pixels);
}

Bitmap PortalCast::Compose(const Rect& pixels) const {
    Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
    for (const auto& part : parts_) {
        const Rect shown = pixels.Intersect(part->area);
        if (!shown.Empty()) Paste(copy, pixels, part->frames.Cut(shown), shown);
    }
    return copy;
}

}  // namespace tk::portal
