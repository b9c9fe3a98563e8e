#pragma once

#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/screen/screen_source.h"

namespace tk {

// Logical pixels over monitors of their own scales, as the window system lays them: a monitor's
// logical rectangle starts at its first screen pixel and is its size over its ratio, so monitors of
// a dense desktop do not tile in logical pixels. A window's logical place is taken in the frame of
// the monitor it is on: the one holding its centre, else the one it was on, else the last it meets.
// Monitors come primary first.

// The monitor's logical rectangle.
[[nodiscard]] Rect LogicalGeometry(const Monitor& monitor);
// The monitor a window placed at `logical` is put on, when it was on `current`.
[[nodiscard]] int MonitorForWindow(const std::vector<Monitor>& monitors, const Rect& logical, int current);
// The screen pixels a window at `logical` covers when it is on monitor `on`.
[[nodiscard]] Rect WindowPixels(const std::vector<Monitor>& monitors, const Rect& logical, int on);
// The monitor a window covering the screen pixels `pixels` is seen on, when it was on `current`: the
// same rule as for logical places, in screen pixels.
[[nodiscard]] int MonitorForPixels(const std::vector<Monitor>& monitors, const Rect& pixels, int current);
// The logical place of a window covering the screen pixels `pixels` (one the window system moved or
// scaled), when it was on `current`: in the frame of the monitor it is then seen on. WindowPixels
// gives those pixels back, at any ratio of 1 or more.
[[nodiscard]] Rect LogicalPlace(const std::vector<Monitor>& monitors, const Rect& pixels, int current);

// A window that covers screen pixels one for one: its logical place, the pixels it covers (all of
// those asked for, perhaps a pixel more at an edge, when `whole`) and the ratio it is drawn at, its
// monitor's.
struct Cover {
    Rect logical;
    Rect pixels;
    double ratio = 1.0;
    bool whole = true;
    friend bool operator==(const Cover&, const Cover&) = default;
};
// The window covering `pixels` whole, in the frame of the first monitor (the primary first) where a
// place keeps it so whichever monitor it came from; its pixels are then one for one on every monitor,
// whatever their own scales. Where no place does (monitors whose frames cross), the primary alone.
[[nodiscard]] Cover CoverOf(const std::vector<Monitor>& monitors, const Rect& pixels);
// The first screen pixel of the cover's logical point `at`.
[[nodiscard]] Point FirstPixelInCover(const Cover& cover, Point at);
// The screen pixel under the hot spot at the cover's logical point `at`: the pointer's pixel while
// it lies in that logical pixel, else the logical pixel's first.
[[nodiscard]] Point PixelInCover(const Cover& cover, Point at, Point pointer);
// The cover's logical point over the screen pixel `pixel`.
[[nodiscard]] Point LogicalInCover(const Cover& cover, Point pixel);

}  // namespace tk
