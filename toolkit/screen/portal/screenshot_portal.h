#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"

namespace tk::portal {

// What the desktop's Screenshot portal gave: the whole desktop, or why there is no picture.
struct PortalScreenshot {
    Bitmap picture;       // empty when there is none
    std::string failure;  // a few words for the user when there is none
};

// A general image reader, for kinds of picture that ours does not read; empty when it cannot.
using PictureReader = std::function<Bitmap(std::span<const std::uint8_t> file)>;

// The picture in a screenshot file's bytes: the portals' own kind of PNG by our fast reader, any other
// kind by `general`; empty when neither can, or when the picture would be larger than `largest`
// (checked before anything is inflated). Our reader writes over `canvas` when it has the picture's size.
[[nodiscard]] Bitmap DecodeScreenshot(std::span<const std::uint8_t> file, Size largest, Bitmap canvas,
                                      const PictureReader& general);

// The largest picture a portal may give of a desktop of `desktop` pixels: compositors draw an output
// at up to a few times the pixels that Xwayland shows of it.
[[nodiscard]] Size LargestScreenshot(Size desktop);

// Asks the Screenshot portal (org.freedesktop.portal.Screenshot, not interactive) for a picture of the
// whole desktop of `desktop` pixels and waits for its answer, at most the portals' time-out. The
// picture's file is read and removed. The loop runs meanwhile, user input too: whoever called this may
// be called again before it returns. It returns early when the program is ending. Without a bus it
// says so.
[[nodiscard]] PortalScreenshot TakePortalScreenshot(Bus* bus, EventLoop& loop, Size desktop,
                                                    const PictureReader& general);

}  // namespace tk::portal
