#pragma once

#include <optional>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/bitmap.h"

namespace tk {

// A picture on a window: drawn at its natural (logical) size from the top-left corner, centred, or
// stretched.
class Image : public GraphicControl {
public:
    [[nodiscard]] const Bitmap& Picture() const { return picture_; }
    // Takes a copy of `picture`.
    void SetPicture(Bitmap picture);
    // The picture to draw on, made at the control's size on first use.
    [[nodiscard]] Bitmap& Surface();
    // Call after drawing on Surface() so the control repaints.
    void SurfaceChanged() { Invalidate(); }

    void SetStretch(bool stretch);
    void SetCenter(bool center);
    // Pixels of this colour are not drawn.
    void SetTransparentColour(std::optional<ColourValue> colour);

    void Paint(Canvas& canvas) override;
    [[nodiscard]] Rect OpaqueArea() const override;

private:
    // Where the picture lands, in the control's coordinates.
    [[nodiscard]] Rect PictureArea() const;

    Bitmap picture_;
    bool stretch_ = false;
    bool center_ = false;
    std::optional<ColourValue> transparent_;
};

}  // namespace tk
