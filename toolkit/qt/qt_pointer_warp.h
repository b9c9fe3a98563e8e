#pragma once

#include "toolkit/geometry.h"

namespace tk::qt {

// Moves the pointer's hot spot to the screen pixel `pixel`; the window system reports the move to
// the window under it as any other.
void WarpPointer(Point pixel);

}  // namespace tk::qt
