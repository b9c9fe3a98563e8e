#pragma once

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"

namespace tk {

// A compositor's picture of the whole desktop, laid over the desktop's bounding box in screen pixels.
// The compositor may draw it at another density than the screen pixels the windows use (an output
// scaled by the compositor): its pixels then stand `Scale` to a screen pixel across and down.
class DesktopPicture {
public:
    DesktopPicture(Bitmap picture, const Rect& desktop);

    [[nodiscard]] double ScaleX() const { return scaleX_; }
    [[nodiscard]] double ScaleY() const { return scaleY_; }
    // The screen pixels `pixels` as the picture shows them, each taken from the picture's pixel under
    // its centre; black where the picture shows nothing.
    [[nodiscard]] Bitmap Cut(const Rect& pixels) const;

private:
    Bitmap picture_;
    Rect desktop_;
    double scaleX_;
    double scaleY_;
};

}  // namespace tk
