#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/screen_source.h"

namespace tk::qt {

[[nodiscard]] Size PrimaryScreenSize();
// The primary screen's logical dots per inch, rounded.
[[nodiscard]] int PrimaryScreenPixelsPerInch();
[[nodiscard]] double PrimaryScreenPixelRatio();
// The screens as Qt knows them, read by Qt's grabs: for platforms without an X server (Qt's offscreen
// platform), where they show only our own windows.
[[nodiscard]] std::unique_ptr<ScreenSource> MakeQtScreenSource();
// The picture in an image file's bytes by Qt's readers; empty when none reads it.
[[nodiscard]] Bitmap ReadPictureWithQt(std::span<const std::uint8_t> file);

}  // namespace tk::qt
