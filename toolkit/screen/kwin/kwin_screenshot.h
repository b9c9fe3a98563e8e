#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"

namespace tk::kwin {

// What KWin's screenshot interface gave: the whole desktop, or whether it is worth asking again.
struct KWinScreenshot {
    Bitmap picture;        // empty when there is none
    bool offered = false;  // KWin offers the interface to this program (its desktop entry asks for it)
};

// How many bytes KWin writes for a capture whose answer was `info` (type "raw": width, height, stride and
// QImage's format); nothing unless it is a picture of a four-byte format KWin uses for a screen, with
// rows of its own width (and a little padding at most), no larger than `largest`.
[[nodiscard]] std::optional<std::size_t> PictureBytes(const portal::Dict& info, Size largest);

// The picture KWin wrote for a capture whose answer was `info`, its bytes `bytes`; empty unless
// PictureBytes accepts it and `bytes` hold that many.
[[nodiscard]] Bitmap RawPicture(const portal::Dict& info, std::span<const std::uint8_t> bytes, Size largest);

// Asks KWin (org.kde.KWin.ScreenShot2, CaptureWorkspace) for the whole desktop of `desktop` pixels
// without the pointer, and waits for it at most the portals' time-out. KWin lets only programs whose
// installed desktop entry lists the interface take them; for any other, or where KWin does not run,
// it answers at once and the picture is empty.
[[nodiscard]] KWinScreenshot TakeKWinScreenshot(portal::Bus* bus, EventLoop& loop, Size desktop);

}  // namespace tk::kwin
