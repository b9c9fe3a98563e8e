#pragma once

#include <memory>

#include "toolkit/screen/portal/portal_cast.h"
#include "toolkit/screen/screen_host.h"
#include "toolkit/screen/screen_source.h"

namespace tk {

// How a Wayland session's live pixels are read.
enum class LiveWay { ScreencopyElsePortal, Screencopy, Portal };

// The screen of a Wayland session, for windows on Xwayland: the monitors are the compositor's outputs
// as `xwayland` shows them; snapshots from wlr-screencopy where the compositor offers it and `live`
// is not the portals only, else from the desktop's Screenshot portal; the live pixels and the
// pointer from wlr-screencopy or a ScreenCast portal session, as `live` says, the pointer from
// Xwayland (which knows it only over our own windows) where those do not tell it, or saw it move last.
// While a cast runs and holds every monitor's picture, snapshots come from it. Xwayland's own pixels
// are never read: it sees none. A cast's streams are received by PipeWire, unless `receive` says
// otherwise (tests).
// The live reading opens at the first read and closes when reads have stopped for a second (the
// magnifier switched off); once it has ended (the compositor stopped the cast) it reads black until
// reads pause and start again (the magnifier switched off and on).
[[nodiscard]] std::unique_ptr<ScreenSource> MakeWaylandSessionSource(
    std::unique_ptr<ScreenSource> xwayland, LiveWay live, ScreenHost& host,
    portal::PortalCast::Receive receive = {});

}  // namespace tk
