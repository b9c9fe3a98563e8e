#pragma once

#include <string>
#include <vector>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"

namespace tk {

// One monitor of the desktop, in the screen's own pixels; `pixelRatio` of them per logical pixel.
struct Monitor {
    Rect pixels;
    double pixelRatio = 1.0;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// What the windows read from the screen. Each platform has its own way of reading it (its own
// source, owning whatever that needs), chosen by the backend; windows reach it through tk::Screen.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;

    // The desktop's monitors in screen pixels, the primary one first; never empty.
    [[nodiscard]] virtual std::vector<Monitor> Monitors() = 0;
    // The screen pixel under the pointer's hot spot.
    [[nodiscard]] virtual Point PointerPixel() = 0;
    // The same for a caller that asks again and again at a steady pace (a timer's tick). Where asking
    // means waiting for the window system, a source may answer with what it asked at the previous
    // call, while that is at most a few tens of milliseconds old, and ask for the next answer now.
    [[nodiscard]] virtual Point FollowPointerPixel() { return PointerPixel(); }
    // A frozen copy of `pixels` (up to the whole desktop), to read pixels from afterwards.
    // Pixels that no monitor shows are black. Empty when the platform would give none.
    [[nodiscard]] virtual Bitmap Snapshot(const Rect& pixels) = 0;
    // Where the platform can, `pixels` of the screen stop changing now, ahead of a snapshot of them and
    // of the window that shows it, until Thaw: a snapshot meanwhile holds them as they were now.
    virtual void Freeze(const Rect& pixels) { static_cast<void>(pixels); }
    virtual void Thaw() {}
    // Why the last snapshot came back empty, in a few words for the user; empty when it did not.
    [[nodiscard]] virtual std::string SnapshotFailure() const { return {}; }
    // The live pixels of a small rectangle, read afresh each time; those no monitor shows are black.
    [[nodiscard]] virtual Bitmap Read(const Rect& pixels) = 0;
};

}  // namespace tk
