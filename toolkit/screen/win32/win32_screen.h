#pragma once

#include <memory>

#include "toolkit/geometry.h"
#include "toolkit/screen/screen_source.h"

namespace tk::win32 {

// The virtual screen: every monitor in one space of the screen's own pixels, the primary's top-left at
// 0, 0, read from the screen's device context; each monitor with the scale of its resolution.
[[nodiscard]] std::unique_ptr<ScreenSource> MakeScreenSource();

}  // namespace tk::win32
