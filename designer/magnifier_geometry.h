#pragma once

#include <array>

#include "toolkit/geometry.h"

namespace huewick {

// A 1-pixel line that covers `from` and stops one pixel before `to`.
struct MagnifierLine {
    tk::Point from;
    tk::Point to;
};

// Where one magnifier tick reads the screen and draws on the main window.
struct MagnifierGeometry {
    int frameBottom;                     // the window's last pixel row
    tk::Rect source;                     // screen pixels around the pointer
    tk::Rect destination;                // the enlarged copy, in window coordinates
    std::array<MagnifierLine, 3> frame;  // top, right and bottom edges; the left side has none
};

// The squares and frame of a tick for the pointer's hot spot on a screen pixel and a main window
// `windowHeight` high (75 compact, 152 expanded).
[[nodiscard]] MagnifierGeometry MagnifierFor(tk::Point pointer, int windowHeight);

}  // namespace huewick
