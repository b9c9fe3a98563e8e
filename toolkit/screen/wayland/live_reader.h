#pragma once

#include <optional>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::wayland {

// A way of reading the live screen of a Wayland session, open from its making to its end: a
// screen cast, or the compositor's own copies. Once it has ended it reads black, never its last
// pixels.
class LiveReader {
public:
    virtual ~LiveReader() = default;
    // The live pixels of a small rectangle; black where the reader has none.
    [[nodiscard]] virtual Bitmap Read(const Rect& pixels) = 0;
    // The pointer's screen pixel, where the reader learns it.
    [[nodiscard]] virtual std::optional<Point> Pointer() = 0;
    // Whether its stream has ended (or could not start).
    [[nodiscard]] virtual bool Ended() = 0;
    // A frozen copy of `pixels` from what the reader holds of the screen now, when that is every
    // monitor's newest picture; nothing otherwise (the caller then asks the desktop itself).
    [[nodiscard]] virtual std::optional<Bitmap> Frozen(const Rect& pixels) {
        (void)pixels;
        return std::nullopt;
    }
};

}  // namespace tk::wayland
