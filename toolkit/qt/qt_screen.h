#pragma once

#include <memory>

#include "toolkit/geometry.h"
#include "toolkit/screen_source.h"

namespace tk::qt {

[[nodiscard]] Size PrimaryScreenSize();
// The primary screen's logical dots per inch, rounded.
[[nodiscard]] int PrimaryScreenPixelsPerInch();
[[nodiscard]] double PrimaryScreenPixelRatio();
// The screen source for where Qt runs: the compositor's in a Wayland session (the windows on Xwayland),
// the X server's own where there is one, else Qt's screens.
[[nodiscard]] std::unique_ptr<ScreenSource> MakeScreenSource();

}  // namespace tk::qt
