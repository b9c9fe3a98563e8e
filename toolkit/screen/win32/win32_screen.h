#pragma once

#include <memory>

#include "toolkit/geometry.h"
#include "toolkit/screen/screen_source.h"

namespace tk::win32 {

[[nodiscard]] Size PrimaryScreenSize();
[[nodiscard]] int PrimaryScreenPixelsPerInch();
// The virtual screen: every monitor in one space, the primary's top-left at 0, 0, read from the
// screen's device context.
[[nodiscard]] std::unique_ptr<ScreenSource> MakeScreenSource();

}  // namespace tk::win32
