#pragma once

#include <memory>

#include "toolkit/screen_source.h"

namespace tk::qt {

// The live pixels and the pointer of a Wayland session whose windows are on Xwayland: by
// wlr-screencopy where the compositor offers it, else from a ScreenCast portal session. The reading
// opens at the first Read and closes when reads have stopped for a second (the magnifier switched
// off); once it has ended (the compositor stopped the cast) it reads black until reads pause and
// start again (the magnifier switched off and on).
// `xwayland` gives the monitors, and the pointer where the compositor does not tell it; its pixels
// are never read, since Xwayland sees none.
[[nodiscard]] std::unique_ptr<ScreenSource> MakeWaylandLiveSource(std::unique_ptr<ScreenSource> xwayland);

}  // namespace tk::qt
